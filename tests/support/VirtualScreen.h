#pragma once
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <csignal>
#include <sys/prctl.h>

// A virtual screen on an X display of its own (Xvfb), with openbox managing its windows when asked
// for; closed with this object, and with the test program if that is killed.
class VirtualScreen {
public:
    static QSize defaultSize() { return QSize(1600, 1000); }

    explicit VirtualScreen(bool windowManager, QSize size = defaultSize()) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || (windowManager && openbox.isEmpty())) {
            why = QStringLiteral("Xvfb or openbox is not installed");
            return;
        }
        // Neither outlives a test program that is killed.
        for (QProcess *p : {&server, &manager})
            p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // Xvfb picks a free display itself and tells its number once it takes connections.
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QString number;
        if (server.waitForStarted(10000))
            while (!number.contains(QLatin1Char('\n')) && server.waitForReadyRead(10000))
                number += QString::fromLatin1(server.readAllStandardOutput());
        if (number.trimmed().isEmpty()) {
            why = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server.readAllStandardError());
            return;
        }
        display = QLatin1Char(':') + number.trimmed();
        if (windowManager) {
            // Openbox runs the start command once it manages the screen.
            const QString ready = folder.filePath(QStringLiteral("ready"));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), display);
            env.insert(QStringLiteral("HOME"), folder.path());
            manager.setProcessEnvironment(env);
            manager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
            if (!manager.waitForStarted(10000) || !QTest::qWaitFor([&] { return QFile::exists(ready); }, 20000)) {
                why = QStringLiteral("openbox did not start");
                display.clear();
            }
        }
    }
    ~VirtualScreen() {
        for (QProcess *p : {&manager, &server})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    // This process's environment with the display set to this screen's, for a Qt program to show
    // its windows there.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }
    // A folder that lives as long as the screen.
    QString folderPath() const { return folder.path(); }

    QString display;  // empty when the screen could not be made
    QString why;

private:
    QTemporaryDir folder;
    QProcess server, manager;
};

#pragma once
#include <QDeadlineTimer>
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
// for; closed with this object, and with the test program if that is killed. The screen is made
// or `why` names what stopped it: a test needing it fails with that, never passes unrun.
class VirtualScreen {
public:
    static QSize defaultSize() { return QSize(1600, 1000); }

    explicit VirtualScreen(bool windowManager, QSize size = defaultSize()) {
        why = start(windowManager, size);
        if (why.isEmpty())
            return;
        display.clear();
        for (const char *name : {"xvfb-output.txt", "openbox-output.txt"}) {
            QFile f(folder.filePath(QLatin1String(name)));
            if (f.open(QIODevice::ReadOnly) && f.size() > 0)
                why += QStringLiteral("\n%1:\n%2").arg(QLatin1String(name), QString::fromLocal8Bit(f.readAll().right(4000)));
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
    // The window manager's process, for a test to hold it still (0 when there is none).
    qint64 windowManagerProcess() const { return manager.processId(); }

    QString display;  // empty when the screen could not be made
    QString why;

private:
    // Far beyond the slowest start seen on a loaded machine, and within the hang guard of ctest.
    static constexpr int kStartLimitMs = 240000;

    static bool ended(QProcess &p) { return p.state() == QProcess::NotRunning || p.waitForFinished(0); }

    // Starts the screen; what stopped it, or nothing.
    QString start(bool windowManager, QSize size) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed");
        if (windowManager && openbox.isEmpty())
            return QStringLiteral("openbox is not installed");
        // Neither outlives a test program that is killed.
        for (QProcess *p : {&server, &manager})
            p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // What they say goes to files, read for a failure: a pipe nobody empties could stop them.
        server.setStandardErrorFile(folder.filePath(QStringLiteral("xvfb-output.txt")));
        manager.setProcessChannelMode(QProcess::MergedChannels);
        manager.setStandardOutputFile(folder.filePath(QStringLiteral("openbox-output.txt")));
        // Xvfb picks a free display itself and writes its number once it takes connections. On a
        // loaded machine that may take long: the wait ends when it does, when Xvfb ends, or at
        // the limit, which only a server that hangs reaches.
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        const QDeadlineTimer deadline(kStartLimitMs);
        if (!server.waitForStarted(-1))
            return QStringLiteral("Xvfb could not be run: ") + server.errorString();
        QByteArray number;
        while (!number.contains('\n')) {
            if (server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                number += server.readAllStandardOutput();
            else if (ended(server))
                return QStringLiteral("Xvfb ended before it took connections, exit code %1").arg(server.exitCode());
            else if (deadline.hasExpired())
                return QStringLiteral("Xvfb took no connections in %1 s").arg(kStartLimitMs / 1000);
        }
        display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        if (!windowManager)
            return QString();
        // Openbox runs the start command once it manages the screen.
        const QString ready = folder.filePath(QStringLiteral("ready"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), folder.path());
        manager.setProcessEnvironment(env);
        manager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        if (!manager.waitForStarted(-1))
            return QStringLiteral("openbox could not be run: ") + manager.errorString();
        for (; !QFile::exists(ready); QTest::qWait(10)) {
            if (ended(manager))
                return QStringLiteral("openbox ended before it managed the screen, exit code %1").arg(manager.exitCode());
            if (ended(server))
                return QStringLiteral("Xvfb ended before openbox managed the screen, exit code %1").arg(server.exitCode());
            if (deadline.hasExpired())
                return QStringLiteral("openbox did not manage the screen in %1 s").arg(kStartLimitMs / 1000);
        }
        return QString();
    }

    QTemporaryDir folder;
    QProcess server, manager;
};

#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "platform/FileText.h"
#include "platform/SettingsStore.h"

// A write killed in a process of its own: this test program started again (a new process, not a
// fork, so it shares nothing with the test), running one test that only writes, over and over,
// while the test watches the folder and kills it (SIGKILL, which nothing catches) the moment a
// temporary file shows there. The child works in the test's own data and config folders.
namespace killedInNewProcess {
inline const char *const kMode = "PELORIN_KILLED_WRITER";

// In the child: the writing it was started for (empty in an ordinary run), with the test's
// folders taken back.
inline QByteArray childMode() {
    const QByteArray mode = qgetenv(kMode);
    if (!mode.isEmpty()) {
        qputenv("XDG_DATA_HOME", qgetenv("PELORIN_KILLED_WRITER_DATA"));
        qputenv("XDG_CONFIG_HOME", qgetenv("PELORIN_KILLED_WRITER_CONFIG"));
    }
    return mode;
}

// The child's part: saves a page ("page", eight megabytes) or a change of settings ("settings",
// a value of a megabyte) again and again until it is killed; gives up after half a minute.
inline void writeUntilKilled(const QByteArray &mode) {
    const QString argument = qEnvironmentVariable("PELORIN_KILLED_WRITER_ARGUMENT");
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < 30000; ++n) {
        const char fill = char('a' + n % 26);
        if (mode == "page")
            writeFileBytes(argument, QByteArray(8 << 20, fill));
        else if (mode == "settings")
            SettingsStore::save(QStringLiteral("Test"), QStringLiteral("value"), QString(1 << 20, QLatin1Char(fill)));
        else
            return;
    }
}

// Starts `childTest` with `mode` and `argument`, and kills it once a file whose name
// `isTemporary` takes shows in `folder`. True when it died of that kill while the file was still
// there, so a kill left one behind; the child is started again (up to a few times) when its
// write ended first.
template <typename Temporary>
bool killWhileWriting(const QString &childTest, const QByteArray &mode, const QString &argument, const QString &folder,
                      Temporary isTemporary) {
    const auto temporaries = [&] {
        QStringList names;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (isTemporary(name))
                names << name;
        return names;
    };
    const QStringList before = temporaries();
    // A killed child leaves its own private home behind: it goes with this folder.
    const QTemporaryDir childTemporaries;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), childTemporaries.path());
        env.insert(kMode, QString::fromUtf8(mode));
        env.insert(QStringLiteral("PELORIN_KILLED_WRITER_ARGUMENT"), argument);
        env.insert(QStringLiteral("PELORIN_KILLED_WRITER_DATA"), qEnvironmentVariable("XDG_DATA_HOME"));
        env.insert(QStringLiteral("PELORIN_KILLED_WRITER_CONFIG"), qEnvironmentVariable("XDG_CONFIG_HOME"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
        if (!child.waitForStarted())
            return false;
        QElapsedTimer clock;
        clock.start();
        bool killed = false;
        while (!killed && clock.elapsed() < 30000 && child.state() == QProcess::Running) {
            if (temporaries().size() > before.size()) {
                ::kill(pid_t(child.processId()), SIGKILL);
                killed = true;
            } else {
                QThread::usleep(200);
            }
        }
        if (!killed)
            child.kill();
        child.waitForFinished();
        if (killed && child.exitStatus() == QProcess::CrashExit && temporaries().size() > before.size())
            return true;
    }
    return false;
}
}  // namespace killedInNewProcess

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {
QByteArray procFile(qint64 pid, const char *name) {
    QFile file(QString("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool kernelGivesLargePagesOnRequest() {
    const QByteArray modes = [] {
        QFile f("/sys/kernel/mm/transparent_hugepage/enabled");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return modes.contains("[always]") || modes.contains("[madvise]");
}
}  // namespace

// A large page named on the command line makes the program start itself again with large memory
// pages; the restarted program keeps its own name in the process list (ps, pgrep, monitors).
TEST(LargePages, TheRestartedProgramKeepsItsName) {
    if (!kernelGivesLargePagesOnRequest())
        GTEST_SKIP() << "this kernel gives no large pages on request, so the program does not restart";
    const QString program = QCoreApplication::applicationDirPath() + "/pelorin";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QTemporaryDir dir;
    const QString page = dir.filePath("large page.html");
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>\r\n" + QByteArray("<p>Some words of a long page.</p>\r\n").repeated(130000) +
                   "</body></html>\r\n");
        ASSERT_GE(file.size(), 4 << 20);
    }
    // Its own home, so its first start writes nothing where this test's settings live.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(var, dir.filePath("home"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("GLIBC_TUNABLES");
    QProcess pelorin;
    pelorin.setProcessEnvironment(env);
    pelorin.start(program, {page});
    ASSERT_TRUE(pelorin.waitForStarted());
    const qint64 pid = pelorin.processId();
    // The restarted program's environment carries the mark the first one left for it.
    bool restarted = false;
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired() && !restarted; QThread::msleep(10))
        restarted = procFile(pid, "environ").contains("PELORIN_TUNABLES_BEFORE=");
    const QByteArray name = procFile(pid, "comm").trimmed();
    pelorin.kill();
    pelorin.waitForFinished();
    ASSERT_TRUE(restarted);
    EXPECT_EQ(name, "pelorin");
}

#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// A test that needs a second process as unlike this one as a user's next start is (a save or a
// run killed, then the program started again) starts this test program again to run one test of
// it: a new process, not a fork, so nothing of this process's memory goes along (Qt's per-process
// hash seed among it). The new process shares this one's home and data folders, and the test it
// runs reads what to do from childTask().

namespace child_test_process {
inline const char *const kTask = "PELORIN_CHILD_TASK";
// The folders each test program makes its own at start; the child takes its parent's.
inline const char *const kFolders[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
inline QByteArray parentVariable(const char *name) { return QByteArray("PELORIN_PARENT_") + name; }
}  // namespace child_test_process

// How the child ended.
struct ChildEnd {
    bool started = false;
    bool killed = false;  // by SIGKILL, which nothing catches
    int exitCode = -1;    // when it ended by itself
};

// `test` ("Suite.Name") of this program running in a new process with `task`. A child still
// running when this goes is killed.
class TestInNewProcess {
public:
    TestInNewProcess(const QString &test, const QByteArray &task) {
        using namespace child_test_process;
        // The child's task, and the private home its start makes, which a kill leaves behind: both
        // go with this folder.
        if (!temporaries.isValid())
            return;
        const QString taskPath = temporaries.filePath(QStringLiteral("task"));
        QFile taskFile(taskPath);
        if (!taskFile.open(QIODevice::WriteOnly) || taskFile.write(task) != task.size() || !taskFile.flush())
            return;
        QList<QByteArray> variables;
        for (char **e = environ; *e; ++e)
            if (!QByteArray(*e).startsWith(QByteArray(kTask) + '=') && !QByteArray(*e).startsWith("TMPDIR="))
                variables << QByteArray(*e);
        variables << QByteArray(kTask) + '=' + QFile::encodeName(taskPath);
        variables << "TMPDIR=" + QFile::encodeName(temporaries.path());
        for (const char *name : kFolders)
            variables << parentVariable(name) + '=' + qgetenv(name);
        const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
        const QByteArray filter = "--gtest_filter=" + test.toUtf8();
        char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(filter.constData()), nullptr};
        QList<char *> envp;
        for (QByteArray &v : variables)
            envp << v.data();
        envp << nullptr;
        // The child's own test report would only mix with this one's.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        end.started = pid > 0;
    }
    TestInNewProcess(const TestInNewProcess &) = delete;
    TestInNewProcess &operator=(const TestInNewProcess &) = delete;
    ~TestInNewProcess() {
        if (running())
            kill();
        wait();
    }

    bool started() const { return end.started; }
    // True while the child has not ended; once it has, wait() tells how.
    bool running() { return pid > 0 && !reaped && !reap(WNOHANG); }
    void kill() {
        if (pid > 0 && !reaped)
            ::kill(pid, SIGKILL);
    }
    ChildEnd wait() {
        if (pid > 0 && !reaped)
            reap(0);
        return end;
    }

private:
    // True once the child's end is known.
    bool reap(int options) {
        int status = 0;
        pid_t done;
        do
            done = ::waitpid(pid, &status, options);
        while (done < 0 && errno == EINTR);
        if (done == 0)
            return false;
        reaped = true;
        if (done == pid) {
            end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (WIFEXITED(status))
                end.exitCode = WEXITSTATUS(status);
        }
        return true;
    }

    QTemporaryDir temporaries;
    pid_t pid = -1;
    bool reaped = false;
    ChildEnd end;
};

// Runs `test` of this program in a new process with `task`, and waits for it.
inline ChildEnd runTestInNewProcess(const QString &test, const QByteArray &task) {
    return TestInNewProcess(test, task).wait();
}

// In a test run by TestInNewProcess: its task, once the parent's folders are this process's too.
// Empty in an ordinary run of the test program, where such a test has nothing to do.
inline QByteArray childTask() {
    using namespace child_test_process;
    QFile file(QFile::decodeName(qgetenv(kTask)));
    if (!qEnvironmentVariableIsSet(kTask) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const char *name : kFolders)
        qputenv(name, qgetenv(parentVariable(name).constData()));
    return file.readAll();
}

#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryFile>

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

// Runs `test` ("Suite.Name") of this program in a new process with `task`, and waits for it.
inline ChildEnd runTestInNewProcess(const QString &test, const QByteArray &task) {
    using namespace child_test_process;
    ChildEnd end;
    QTemporaryFile taskFile;
    if (!taskFile.open() || taskFile.write(task) != task.size() || !taskFile.flush())
        return end;
    QList<QByteArray> variables;
    for (char **e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith(QByteArray(kTask) + '='))
            variables << QByteArray(*e);
    variables << QByteArray(kTask) + '=' + QFile::encodeName(taskFile.fileName());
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
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return end;
    end.started = true;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return end;
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    return end;
}

// In a test run by runTestInNewProcess: its task, once the parent's folders are this process's
// too. Empty in an ordinary run of the test program, where such a test has nothing to do.
inline QByteArray childTask() {
    using namespace child_test_process;
    QFile file(QFile::decodeName(qgetenv(kTask)));
    if (!qEnvironmentVariableIsSet(kTask) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const char *name : kFolders)
        qputenv(name, qgetenv(parentVariable(name).constData()));
    return file.readAll();
}

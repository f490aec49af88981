#pragma once
#include <QByteArray>
#include <QString>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileText.h"
#include "platform/SafeWrite.h"

// Saves `bytes` to `path` in a child process that is killed (SIGKILL, which nothing catches) as
// soon as `killAt` bytes of an in-place write have reached the file, as a user's kill or a power
// cut stops a save. True when the child died of that kill.
inline bool killedDuringInPlaceWrite(const QString &path, const QByteArray &bytes, qint64 killAt) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        duringInPlaceWriteForTest([killAt](qint64 written) {
            if (written >= killAt)
                ::kill(::getpid(), SIGKILL);
        });
        writeFileBytes(path, bytes);
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

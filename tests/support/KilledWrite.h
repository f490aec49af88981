#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "support/ChildTestProcess.h"

// A save killed (SIGKILL, which nothing catches) part way through an in-place write, as a user's
// kill or a power cut stops one, in a new process as a user's own run of the program is. A test
// program that uses it names its part in that process once:
//     TEST(KilledWriteInAChild, SaveThatIsKilled) { saveThatIsKilled(); }

namespace killed_write {
inline const char *const kChildTest = "KilledWriteInAChild.SaveThatIsKilled";
}

// Saves `bytes` to `path` in a new process that is killed as soon as `killAt` bytes of an
// in-place write have reached the file. True when that kill ended it.
inline bool killedDuringInPlaceWrite(const QString &path, const QByteArray &bytes, qint64 killAt) {
    const QByteArray task = QFile::encodeName(path) + '\n' + QByteArray::number(killAt) + '\n' + bytes;
    return runTestInNewProcess(QString::fromLatin1(killed_write::kChildTest), task).killed;
}

// killedDuringInPlaceWrite's part in its new process; nothing in an ordinary run.
inline void saveThatIsKilled() {
    const QByteArray task = childTask();
    if (task.isEmpty())
        GTEST_SKIP() << "the part of a killed save, run only in a process of its own";
    const qsizetype pathEnd = task.indexOf('\n'), killAtEnd = task.indexOf('\n', pathEnd + 1);
    ASSERT_GT(pathEnd, 0);
    ASSERT_GT(killAtEnd, pathEnd);
    const qint64 killAt = task.mid(pathEnd + 1, killAtEnd - pathEnd - 1).toLongLong();
    duringInPlaceWriteForTest([killAt](qint64 written) {
        if (written >= killAt)
            ::kill(::getpid(), SIGKILL);
    });
    writeFileBytes(QFile::decodeName(task.left(pathEnd)), task.mid(killAtEnd + 1));
}

#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "platform/FileError.h"

// Many files written at once (a global replace), each as safely as platform/SafeWrite writes one.

// One file of a batch write: its path, its new bytes, and afterwards what went wrong (a failed
// file is left as it was).
struct FileWrite {
    QString path;
    QByteArray bytes;
    FileError error;
};
// What a batch write asks and tells its caller of each file, by the file's index in the batch.
struct FileWriteHooks {
    // Asked just before the new file takes the old one's place: an error leaves the old file as
    // it is and becomes the file's error. Called from several threads at once in a large batch.
    std::function<FileError(qsizetype index)> beforeReplacing;
    // Told once per file, in the batch's order, as soon as that file and every one before it
    // were written or failed; never two calls at once.
    std::function<void(qsizetype index)> finished;
};
// Writes many files as safely as writeFileBytes writes one (read-only files refused, and bytes no
// read here would take again, as a batch asks nothing; a temporary
// file beside each, named as platform/TemporaryFiles says, permissions kept, a rename over the old
// file), but syncs the new files to disk together before the renames instead of one file after
// another. Returns how many failed.
int writeFilesBytes(QList<FileWrite> &files, const FileWriteHooks &hooks = {});

#pragma once
#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <functional>

#include "platform/FileError.h"

// How the program puts bytes into a file without losing what was there. A new file beside the
// old one, renamed over it (platform/RenameWrite), leaves the old file whole if anything fails.
// Where a rename cannot serve, the file is written in place (platform/InPlaceWrite) behind a whole
// copy of the old bytes, which the next start offers back if the write never finished
// (platform/SaveRecovery). Many files at once go through platform/BatchWrite.

// Writes `bytes` to `path`: through a new file renamed over it, or in place where a rename would
// not do (the folder takes no new file, the file has other hard links, it belongs to another
// user while the program runs as root, or its group is one this user cannot give a new file).
// The file keeps its owner, group and permissions either way. What is no regular file, or a file
// whose permission bits forbid writing, is refused first; then `beforeWriting` may refuse with an
// error of its own. A symbolic link stays a link: the file it leads to is written.
bool writeFileSafely(const QString &path, const QByteArray &bytes, FileError *error = nullptr,
                     const std::function<FileError()> &beforeWriting = {});

// Writes a file of the program's own (a report) whole: always a new file renamed over the name,
// never into the file found there, so a name that is a symbolic link or a hard link to some other
// file of the user's leaves that file as it was.
bool replaceFileWhole(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// True, with the error set, for what no write may replace: a folder, a named pipe, socket or
// device (see platform/RegularFile), or a file behind its read-only flag (a rename would bypass it) or one this user may not write.
bool refusedForWriting(const QFileInfo &info, FileError *error);
// True for a file a rename cannot serve, which is written in place: its folder takes no new
// file, or a new file would break its other hard links or make this user its owner.
bool writtenInPlace(const QString &path);

#pragma once
#include <QString>

#include "platform/FileError.h"

// Only a regular file is read as a page or written as one. A named pipe, socket, device or folder
// is no page: a read of a pipe with no writer, or a write to one with no reader, waits for ever,
// and a device may never end.

// True when `path` names a regular file, or a symbolic link to one.
bool isRegularFile(const QString &path);
// True when something is at `path` (a symbolic link followed) but it is no regular file.
bool isNonRegularFile(const QString &path);
// What the user is told of a path that is no regular file, asked to open it as a page or to save
// a page to it.
QString notRegularFileNotice(const QString &path, bool saving = false);

// The error of a read or write refused because its path is no regular file (a folder or not).
FileError notRegularFileError(bool folder);
// True for such an error, whether the refusal or the system's own (EISDIR) gave it.
bool isNotRegularFileError(const FileError &error);

// What the user is told, before any read, of a path that can never be read as a page: no regular
// file (notRegularFileNotice), a file larger than the most read of one (kLargestFileRead), or a
// symbolic link that leads round in a loop. Empty for anything else, a missing file included.
QString noPageNotice(const QString &path);

// The error of a read refused for the file's length (`cause` kFileTooLarge or
// kFileLongerThanItsSize, see platform/FileWriteCalls), for a file that kept changing while it
// was read (kFileChangedWhileRead), or of a path that is a symbolic link leading round in a loop
// (ELOOP); any other errno gives fileErrorOf's error.
FileError refusedReadError(int cause, const QString &path);
// Why `error`'s path cannot be read, said of it: "is a folder", "is not a regular file", "is
// larger than 256 MB", "holds more than its size says", "kept changing while it was read", "is a
// symbolic link that leads round in a loop"; empty for any other failure.
QString unreadablePathCause(const FileError &error);
// "Can't open file: PATH", and on a line of its own why, where unreadablePathCause says it ("It
// is larger than 256 MB.").
QString cantOpenFileMessage(const QString &path, const FileError &error);
// What the user is told of a page that cannot be opened for one of those causes (a folder is
// "not a regular file" here, as notRegularFileNotice says); empty for any other failure.
QString unreadablePageNotice(const QString &path, const FileError &error);

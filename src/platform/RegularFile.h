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

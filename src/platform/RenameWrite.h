#pragma once
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include "platform/FileError.h"

class RunJournal;

// The safe way to replace a file: a new file beside it, named as platform/TemporaryFiles says and
// listed in a journal, written whole and synced, then renamed over the name. A failure at any
// point leaves the old file whole.

// Writes `bytes` to `path` through a new file and a rename. The name itself is replaced, whatever
// stands there (a link too). The new file has the old one's owner, group and permissions, and is
// the owner's alone until it has them: the old bytes may be private. With `cannotServe`, a file
// whose group the new one cannot take, or whose name leaves no room for the new one's, is left as
// it was and `cannotServe` set, for an in-place write; without it (a file of the program's own)
// the new file keeps what it could take.
bool writeThroughRename(const QString &path, const QByteArray &bytes, FileError *error, bool *cannotServe = nullptr);

// Gives a new file the owner and group of the file it replaces, so a page in a web server's group
// stays readable to it; false with errno set where the system refuses (a group this user is not
// in). Nothing is asked of a file that has them already.
bool takeOwnership(int fd, const struct stat &old);

// What a write that cannot list its temporary file in `journal` is told: nothing was written.
FileError unlistedError(const RunJournal &journal);

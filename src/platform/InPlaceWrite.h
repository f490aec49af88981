#pragma once
#include <QByteArray>
#include <QString>

#include "platform/FileError.h"

// The write over a file itself, where a rename cannot serve (see platform/SafeWrite). It cannot be
// atomic, so it is recoverable: a whole copy of the old bytes is kept first in the user's data
// folder, with a record that names the page (platform/SaveRecord), and both go once the page is
// whole again. A write that never finished leaves them for platform/SaveRecovery.

// Where a whole copy of a file goes before it is written in place: in the user's data folder. It
// is made by the first in-place write that needs it, private to this user (0700).
QString copiesBeforeSavingFolder();

// Writes `bytes` over the file at `path`. Only when the disk has room for what the file grows by,
// and a whole copy of the old bytes is kept with its record, does the write begin (else
// error->copyFolder names where the copy could not be kept). A failed write puts the old bytes
// back; when even that fails, error->copyPath names the copy, and the record stays so the next
// start offers the copy back.
bool writeInPlace(const QString &path, const QByteArray &bytes, FileError *error);

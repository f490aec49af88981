#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "platform/FileText.h"

// How the program puts bytes into a file without losing what was there. A new file beside the
// old one, renamed over it, leaves the old file whole if anything fails. Where a rename cannot
// serve, the file is written in place; that cannot be atomic, so a whole copy of the old bytes is
// kept first, with a record that names the page, and the next start offers the copy back if the
// write never finished.

// Writes `bytes` to `path`: through a new file renamed over it, or in place where a rename would
// not do (the folder takes no new file, the file has other hard links, it belongs to another
// user while the program runs as root, or its group is one this user cannot give a new file).
// The file keeps its owner, group and permissions either way. A folder, or a file whose
// permission bits forbid writing, is refused first; then `beforeWriting` may refuse with an
// error of its own. A symbolic link stays a link: the file it leads to is written.
bool writeFileSafely(const QString &path, const QByteArray &bytes, FileError *error = nullptr,
                     const std::function<FileError()> &beforeWriting = {});

// Writes a file of the program's own (a report) whole: always a new file renamed over the name,
// never into the file found there, so a name that is a symbolic link or a hard link to some other
// file of the user's leaves that file as it was.
bool replaceFileWhole(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// Makes `folder` and any folder above it that is missing; false with the real cause (a full disk
// is not a missing path) when one cannot be made.
bool makeFolder(const QString &folder, FileError *error = nullptr);

// Where a whole copy of a file goes before it is written in place: in the user's data folder. It
// is made by the first in-place write that needs it.
QString copiesBeforeSavingFolder();

// An in-place write that never finished (the program was killed, the machine lost power, or the
// old bytes could not be put back after a failure): the page may be part new and part old.
struct UnfinishedSave {
    QString page;    // the file that was being written
    QString copy;    // a whole copy of it from before that write
    QString record;  // what tells the write had not finished; gone once the save is settled
};
// The unfinished saves in the copies folder, of every page or of `page` only. Copies no longer
// needed go on the way: those whose write never began, and those whose page is whole (all old or
// all new). A write still running in another instance of the program is left alone.
QList<UnfinishedSave> unfinishedSaves(const QString &page = QString());
// Writes the copy back over the page, byte for byte, then removes the copy; on failure the copy
// and its record stay, to be offered again.
bool putBackCopy(const UnfinishedSave &save, FileError *error = nullptr);
// Keeps the page as it is and removes the copy.
void discardCopy(const UnfinishedSave &save);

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
// Writes many files as safely as writeFileBytes writes one (read-only files refused, a temporary
// file beside each, named as platform/TemporaryFiles says, permissions kept, a rename over the old
// file), but syncs the new files to disk together before the renames instead of one file after
// another. Returns how many failed.
int writeFilesBytes(QList<FileWrite> &files, const FileWriteHooks &hooks = {});

// Test seam: while `errorNumber` is not 0, the bytes of every write are held back and the write
// fails with that errno after the file was opened, and a folder a write must first make fails
// with it too (a full disk is ENOSPC, a read-only file system EROFS). 0 ends it. With `room`,
// writes go through until they have written that many bytes together, as on a disk with that
// much room left, and the write that reaches past it stops there; folders can then be made.
// With `once`, the seam ends as soon as one write has failed: the writes after it go through.
void failWritesForTest(int errorNumber, qint64 room = 0, bool once = false);
// Test seam: called during an in-place write each time another piece of the new bytes reached
// the file, with how many have; an empty function ends it.
void duringInPlaceWriteForTest(std::function<void(qint64 written)> step);

#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>

#include <cerrno>
#include <sys/types.h>

#include "platform/FileError.h"

struct stat;

// The system calls the safe writes (platform/SafeWrite) are made of, each giving the errno of its
// own failure, so a user is told the true cause; and the test seams that play a full disk, a
// read-only file system or a kill in them.

inline QByteArray nativeName(const QString &path) { return QFile::encodeName(path); }

// Writes all of `bytes` at `offset` of an open file; 0, or the errno of the failure. `written`
// gets how many bytes reached the file. `inPlace` tells the test seam of in-place writes of each
// piece. A failure played by the test seam lets through only the room it has left.
int writeAt(int fd, QByteArrayView bytes, qint64 offset, qint64 &written, bool inPlace = false);
// As writeAt, passing by a failure the test seam plays.
int writeAtPastSeam(int fd, QByteArrayView bytes, qint64 offset, qint64 &written);
// Opens `path` with `flags` (and `mode` for a file O_CREAT makes) when it is a plain file; -1
// otherwise, with errno set (EINVAL for a FIFO, a device, a folder or a socket). The one way a
// path a user names is opened to be read: such a path is never opened at all, and a plain file
// is opened non-blocking, so a FIFO put at the name meanwhile cannot hold the caller before it is
// told apart; a plain file reads and writes as ever. `st`, when given, gets what the file is, and
// on an EINVAL refusal what stood there instead (st_mode 0 when nothing was found).
int openPlainFile(const QString &path, int flags, struct stat *st = nullptr, mode_t mode = 0666);
// The most bytes read of any one file: 256 MB. Every read of a file a user or a page names stops
// there, so none runs on without end, whatever is at the path.
inline constexpr qint64 kLargestFileRead = qint64(256) << 20;
// What the user is told of that limit.
inline constexpr char kLargestFileReadText[] = "256 MB";
// The errno of a read refused for its length: a file larger than kLargestFileRead...
inline constexpr int kFileTooLarge = EFBIG;
// ...or one that holds more than its size says, as /proc/self/pagemap (size 0, 256 GiB of
// content) does.
inline constexpr int kFileLongerThanItsSize = EOVERFLOW;
// Reads at most `room` bytes of an open file at `at` into `into`, by the rule every read of a
// file here keeps: a read at or past `size` (what fstat said) that still finds bytes is refused
// with kFileLongerThanItsSize. The count read, or -1 with errno set.
qint64 readWithinSize(int fd, char *into, qint64 room, qint64 at, qint64 size);
// The whole content of an open file from its start, by that rule, and refused with
// kFileTooLarge when larger than kLargestFileRead; 0 or the errno. With `between`, the file is
// read kReadPart bytes at a time and `between` runs after each part; its false stops the read,
// which then gives kReadStopped.
// The bytes are the file as it was at one moment: `st` is what the file was when opened (one
// fstat of `fd`), and a file whose size or times moved during the read is read again from its
// start, up to kRereads times; one still changing then is refused with kFileChangedWhileRead.
// `st` gets what the file was when its bytes were read.
int readAll(int fd, struct stat &st, QByteArray &bytes, const std::function<bool()> &between = {});
// The same for a file not looked at yet.
int readAll(int fd, QByteArray &bytes, const std::function<bool()> &between = {});
// How many times a file that changes while it is read is read again before it is refused.
inline constexpr int kRereads = 3;
// The errno of a read refused because the file kept changing while it was read.
inline constexpr int kFileChangedWhileRead = EBUSY;
// How much of a file readAll reads between two calls of its `between`.
inline constexpr qint64 kReadPart = qint64(8) << 20;
// What a read in parts reads (and digests, and decodes) between two calls of its `between`:
// kReadPart, or the part a test set.
qint64 readPartBytes(qint64 own = kReadPart);
// Test seam: a read in parts goes `bytes` at a time in every step, so that a page of some
// megabytes is many parts; 0 gives each step its own part back.
void setReadPartForTest(qint64 bytes);
// The errno of a read stopped by its caller.
inline constexpr int kReadStopped = ECANCELED;
// The whole content of the plain file at `path`, as readAll reads it; false when it cannot be
// read or is no plain file.
bool readFile(const QString &path, QByteArray &bytes);
// Writes `bytes` over the start of an open file, cuts it to their length and syncs it; 0 or the
// errno. The new bytes go in before the file is cut, so it never stands empty.
int overwrite(int fd, QByteArrayView bytes, qint64 &written, bool inPlace);
// One folder, whose parent exists, with `mode`; false with errno set (ENOTDIR where a file
// stands at its name). One that is there already will do.
bool makeOneFolder(const QString &folder, mode_t mode);
// Makes the folder's changes (a file made, renamed or removed in it) last through a power cut.
void syncFolder(const QString &folder);

// Makes `folder` and any folder above it that is missing, with `mode`; 0, or the errno of the
// first that cannot be made (ENOTDIR where a file stands at its name), which `failed` names. No
// test seam plays a failure here.
int makeFolders(const QString &folder, mode_t mode, QString *failed = nullptr);
// Makes `folder` and any folder above it that is missing; false with the real cause (a full disk
// is not a missing path) when one cannot be made.
bool makeFolder(const QString &folder, FileError *error = nullptr);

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

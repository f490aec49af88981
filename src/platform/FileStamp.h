#pragma once
#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>
#include <ctime>

// What a file was when it was read or last written here, so that a later write can tell whether
// another program has changed it since. Every writer of a user's file (Save, Quick View, global
// replace) asks the one rule below:
// - a file that is gone, has another size or is another file (device and inode) has changed;
// - a file whose modification and change times are both as they were has not, unless the stamp
//   is unsure;
// - otherwise its content decides.
// The change time is what catches a program that puts the modification time back after writing
// (an in-place copy keeping times, a sync tool): no program can set the change time back.
struct FileStamp {
    bool known = false;  // false: nothing was read or written (a new file), so nothing to compare
    QString path;  // the file described: a save under another name has nothing to compare with
    qint64 size = 0;
    // Seconds and nanoseconds as the file system gives them: a time centuries away (kept by an
    // archive or a sync tool) has more nanoseconds since the epoch than 64 bits hold.
    timespec modified{};  // modification time
    timespec changed{};   // change time (of the content or the file's status)
    quint64 device = 0, inode = 0;
    // The file was changed so shortly before it was stamped that a further change within the same
    // tick of the file system's clock would keep its times: its content decides then.
    bool unsure = false;
    QByteArray digest;  // of the bytes
    // A file holding NUL bytes is no text, so its text cannot carry its bytes whole: they are kept
    // here, for a save of that text unchanged to give them back.
    QByteArray notTextBytes;
};

// The stamp of `bytes`, just read from or written to the file at `path`, whose status is `st`.
FileStamp stampOf(const QString &path, const struct stat &st, const QByteArray &bytes);
// The same with `between` run between parts of the digest (see readTextFile); empty when it
// returned false.
FileStamp stampOf(const QString &path, const struct stat &st, const QByteArray &bytes,
                  const std::function<bool()> &between);

// How the file at `path` stands against its stamp. A stamp that is not known has nothing to
// compare with, so the file counts as the same.
enum class FileStanding { Same, Changed, Gone };
FileStanding fileStandingSince(const QString &path, const FileStamp &stamp);
// True when the file at `path` is not the one `stamp` describes: other bytes, another file, or
// gone. Reads the file only when its size, times and identity cannot tell.
bool fileChangedSince(const QString &path, const FileStamp &stamp);

// The digest a stamp keeps of a file's bytes, for callers that must tell whether a file holds
// some bytes without keeping them. The same in every process, so it may be kept on disk for a
// later run to compare with.
QByteArray contentDigest(QByteArrayView bytes);
// The same, kReadPart bytes at a time with `between` run after each part; empty when it returned
// false.
QByteArray contentDigest(QByteArrayView bytes, const std::function<bool()> &between);

#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>
#include <functional>

#include "platform/FileStamp.h"
#include "platform/TextCoding.h"

// A failed file operation: a message and an error number, which the user sees as "Error# N".
struct FileError {
    FileError() = default;
    FileError(int number, QString message, bool notOpened = false, bool changedOnDisk = false)
        : number(number), message(std::move(message)), notOpened(notOpened), changedOnDisk(changedOnDisk) {}

    int number = 0;  // 0: no error
    QString message;  // the system's words for it
    bool notOpened = false;  // the file was never opened, so nothing was written to it
    // Nothing was written: the file is no longer what was read or last saved (another program
    // changed it), and the caller asks before writing over it.
    bool changedOnDisk = false;
    int cause = 0;  // the errno of the call that failed, where it is known
    // The file was left as it was because no copy of it could be kept in this folder first.
    QString copyFolder;
    // An in-place write failed and the old bytes could not be put back: a whole copy of the file
    // as it was is kept here.
    QString copyPath;
    explicit operator bool() const { return number != 0; }
};

// Reading and writing failures both come as numbers; 70 and 75 are the access errors that a
// read-only file gives.
bool isAccessError(const FileError &error);
// "Error# " + the number with a blank for its sign + ": " + the error's description.
QString fileErrorText(const FileError &error);
// What a save refused for access tells: the error, then that the file is read-only (or, on a
// read-only file system, that the file system is) and was not saved.
QString refusedSaveText(const FileError &error);

// What the user is told of a file whose lines end in more than one way, before a save makes them
// end alike in `style`.
QString mixedLineEndsNotice(const QString &path, TextFileFormat::LineEnd style);
// The question before text holding NUL bytes (no text at all) is saved over `path`.
QString nulBytesQuestion(const QString &path);
// The question before a save writes over a file another program changed since it was read or
// last saved here.
QString changedOnDiskQuestion(const QString &path);

// Error numbers the program reports for files.
namespace FileErrorNumber {
constexpr int BadFile = 52;  // a write to a file that could not be opened
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57;  // any other failure; its message says what happened
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
}

// Reads a whole file, decoded as decodeText decodes it (platform/TextCoding). The line ends are
// turned into CR LF and the file's style is reported in `format`.
// `stamp` gets what the file was when it was read.
bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error = nullptr,
                  FileStamp *stamp = nullptr);

// The line-end style of a text as a file holds it: the most common of CR LF, LF and CR (ties go
// to the one met first; CR LF when there is none). `mixed` tells whether more than one occurs.
TextFileFormat::LineEnd lineEndStyleOf(QStringView raw, bool *mixed = nullptr);

// Writes CR LF text in the given format through a temporary file and a rename, so a failed
// write leaves the old file whole. A file whose permission bits forbid writing is refused.
// Where a rename would not do (the folder takes no new file, the file has other hard links, or
// it belongs to another user while the program runs as root) the file is written in place:
// a whole copy of it goes to the user's data folder first, and a failed write puts the old
// bytes back, or names that copy in the error when it cannot.
// With a known `stamp` of `path`, a file that changed since is left alone
// (error->changedOnDisk); after a write `stamp` describes the file as written.
// Characters the encoding cannot hold are written as numeric character references
// ("&#8594;"); `references` gets how many there were.
bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format,
                   FileError *error = nullptr, int *references = nullptr, FileStamp *stamp = nullptr);
// The bytes writeTextFile writes for CR LF text.
QByteArray encodeText(const QString &text, const TextFileFormat &format, int *references = nullptr);

// Reads raw bytes (for files that are not page text); false when unreadable.
bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error = nullptr, FileStamp *stamp = nullptr);
// Writes raw bytes safely, as writeTextFile does (see platform/SafeWrite).
bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error = nullptr,
                    FileStamp *stamp = nullptr);

// Line-end helpers: any mixture of CR, LF and CR LF to CR LF, and CR LF to one style.
QString toCrLf(const QString &text);
QString fromCrLf(const QString &text, TextFileFormat::LineEnd style);

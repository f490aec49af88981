#pragma once
#include <QString>

// A failed file operation: a message and an error number, which the user sees as "Error# N".
struct FileError {
    FileError() = default;
    FileError(int number, QString message, bool notOpened = false, bool changedOnDisk = false)
        : number(number), message(std::move(message)), notOpened(notOpened), changedOnDisk(changedOnDisk) {}

    int number = 0;  // 0: no error
    QString message;  // the system's words for it
    // The file failed to open or was refused for access, so nothing was written to it. A write
    // that stopped before it came to the file (its temporary file could not be listed) is not this.
    bool notOpened = false;
    // Nothing was written: the file is no longer what was read or last saved (another program
    // changed it), and the caller asks before writing over it.
    bool changedOnDisk = false;
    // Nothing was written: this many bytes are more than any read here takes (kLargestFileRead),
    // so the file would be refused when opened again; the caller asks before writing them.
    qint64 beyondReadLimit = 0;
    int cause = 0;  // the errno of the call that failed, where it is known
    // The file was left as it was because no copy of it could be kept in this folder first.
    QString copyFolder;
    // An in-place write failed and the old bytes could not be put back: a whole copy of the file
    // as it was is kept here.
    QString copyPath;
    explicit operator bool() const { return number != 0; }
};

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

// The error of a call on `path` that failed with errno `code`, kept from the call itself rather
// than guessed afterwards from a message.
FileError fileErrorOf(int code, const QString &path, bool notOpened);
// Puts `e` in `*error` when the caller asked for it (`error` not null).
void setError(FileError *error, FileError e);

// Reading and writing failures both come as numbers; 70 and 75 are the access errors that a
// read-only file gives.
bool isAccessError(const FileError &error);
// "Error# " + the number with a blank for its sign + ": " + fileErrorCause.
QString fileErrorText(const FileError &error);
// The error's description in words, then what became of the file where a kept copy matters.
QString fileErrorCause(const FileError &error);
// What a save refused for access tells: the error, then that the file is read-only (or, on a
// read-only file system, that the file system is) and was not saved.
QString refusedSaveText(const FileError &error);

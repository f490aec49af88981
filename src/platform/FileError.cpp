/*
 * Turns a failed call's errno into the program's file error numbers and puts errors into words for
 * the user. fileErrorOf maps the errno. fileErrorText and refusedSaveText build on fileErrorCause,
 * which builds on the description that the number picks.
 */
#include "platform/FileError.h"

#include <QFileInfo>

#include <cerrno>

#include "platform/Conversions.h"

FileError fileErrorOf(int code, const QString &path, bool notOpened) {
    // Any errno not listed below stays DeviceIo, whose text is the system's message for the code.
    FileError e{FileErrorNumber::DeviceIo, qt_error_string(code), notOpened};
    e.cause = code;
    switch (code) {
    case ENOSPC:
    case EDQUOT: e.number = FileErrorNumber::DiskFull; break;
    case EACCES:
    case EPERM:
    case EROFS: e.number = FileErrorNumber::PermissionDenied; break;
    case EISDIR: e.number = FileErrorNumber::PathFileAccess; break;
    case ENOTDIR: e.number = FileErrorNumber::PathNotFound; break;
    case ENOENT:
        // For a missing name, the folder decides. When the folder exists, only the file is missing
        // (53); otherwise the path is (76). For /a/b.txt with no /a, the result is 76.
        e.number = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? FileErrorNumber::FileNotFound
                                                                      : FileErrorNumber::PathNotFound;
        break;
    default: break;
    }
    return e;
}

void setError(FileError *error, FileError e) {
    if (error)
        *error = std::move(e);
}

bool isAccessError(const FileError &e) {
    return e.number == FileErrorNumber::PermissionDenied || e.number == FileErrorNumber::PathFileAccess;
}

static QString errorDescription(const FileError &error) {
    switch (error.number) {
    case FileErrorNumber::BadFile: return QStringLiteral("Bad file name or number");
    case FileErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case FileErrorNumber::DeviceIo:
        // DeviceIo falls back to generic words only when no system message was kept.
        return error.message.isEmpty() ? QStringLiteral("Device I/O error") : error.message;
    case FileErrorNumber::DiskFull: return QStringLiteral("Disk full");
    case FileErrorNumber::PermissionDenied:
        // The number is 70 either way; the kept errno tells a read-only file system apart.
        return error.cause == EROFS ? QStringLiteral("Read-only file system") : QStringLiteral("Permission denied");
    case FileErrorNumber::PathFileAccess: return QStringLiteral("Path/File access error");
    case FileErrorNumber::PathNotFound: return QStringLiteral("Path not found");
    default: return QStringLiteral("File error");
    }
}

QString fileErrorText(const FileError &error) {
    return QStringLiteral("Error# ") + signedNumberText(error.number) + QStringLiteral(": ") + fileErrorCause(error);
}

QString fileErrorCause(const FileError &error) {
    QString text = errorDescription(error);
    // Each kept-copy note goes on its own CR LF line after the description.
    if (!error.copyPath.isEmpty())
        text += QStringLiteral("\r\nThe file could not be put back as it was. A copy of it from before this save is "
                               "kept at ") +
                error.copyPath;
    if (!error.copyFolder.isEmpty())
        text += QStringLiteral("\r\nThe file was not written, as a copy could not be kept in ") + error.copyFolder +
                QLatin1Char('.');
    return text;
}

QString refusedSaveText(const FileError &error) {
    // The read-only wording again splits on EROFS, as errorDescription does.
    return fileErrorText(error) + (error.cause == EROFS ? QStringLiteral("\r\nRead-only file system.  File not saved.")
                                                        : QStringLiteral("\r\nRead-only file.  File not saved."));
}

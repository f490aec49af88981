/*
 * Decides whether a path may be read or written as a page, and words why not. stat follows
 * symbolic links, so a link to a regular file counts as one. A path stat cannot reach, a missing
 * one included, is neither regular nor non-regular. A refusal is a FileError of PathFileAccess
 * with errno EISDIR or ENXIO, which isNotRegularFileError recognises. The message builders turn
 * that and the program's own read causes into the user's texts.
 */
#include "platform/RegularFile.h"

#include "platform/FileWriteCalls.h"
#include "platform/OpenedFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {
// The path is encoded as the system expects file names; true only when stat succeeds.
bool statOf(const QString &path, struct stat &st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }
}

bool isRegularFile(const QString &path) {
    struct stat st;
    return statOf(path, st) && S_ISREG(st.st_mode);
}

bool isNonRegularFile(const QString &path) {
    struct stat st;
    return statOf(path, st) && !S_ISREG(st.st_mode);
}

QString notRegularFileNotice(const QString &path, bool saving) {
    return path + (saving ? QStringLiteral(" is not a regular file.  A page cannot be saved to it.")
                          : QStringLiteral(" is not a regular file.  It cannot be opened as a page."));
}

QString noPageNotice(const QString &path) { return OpenedFile(path).noPageNotice(); }

FileError notRegularFileError(bool folder) {
    // The errno the system gives for such a path where it refuses it itself: EISDIR for a folder,
    // ENXIO for a pipe with no one at its other end or a socket.
    FileError e{FileErrorNumber::PathFileAccess,
                folder ? QStringLiteral("Is a folder") : QStringLiteral("Not a regular file"), true};
    // The cause is what isNotRegularFileError tests, so it must stay one of these two errnos.
    e.cause = folder ? EISDIR : ENXIO;
    return e;
}

// Matches such an error whoever built it, the system's own EISDIR included.
bool isNotRegularFileError(const FileError &error) {
    return error.number == FileErrorNumber::PathFileAccess && (error.cause == EISDIR || error.cause == ENXIO);
}

FileError refusedReadError(int cause, const QString &path) {
    // Any cause not named below keeps fileErrorOf's message.
    FileError e = fileErrorOf(cause, path, true);
    if (cause == kFileTooLarge)
        e.message = QStringLiteral("Larger than ") + QLatin1String(kLargestFileReadText);
    else if (cause == kFileLongerThanItsSize)
        e.message = QStringLiteral("Holds more than its size says");
    else if (cause == ELOOP)
        e.message = QStringLiteral("A symbolic link that leads round in a loop");
    else if (cause == kFileChangedWhileRead)
        e.message = QStringLiteral("Kept changing while it was read");
    return e;
}

QString unreadablePathCause(const FileError &error) {
    // Tested first, since EISDIR and ENXIO have no case in the switch.
    if (isNotRegularFileError(error))
        return error.cause == EISDIR ? QStringLiteral("is a folder") : QStringLiteral("is not a regular file");
    switch (error.cause) {
    case kFileTooLarge: return QStringLiteral("is larger than ") + QLatin1String(kLargestFileReadText);
    case kFileLongerThanItsSize: return QStringLiteral("holds more than its size says");
    case ELOOP: return QStringLiteral("is a symbolic link that leads round in a loop");
    case kFileChangedWhileRead: return QStringLiteral("kept changing while it was read");
    default: return QString();
    }
}

QString cantOpenFileMessage(const QString &path, const FileError &error) {
    const QString cause = unreadablePathCause(error);
    // With kFileTooLarge this gives "Can't open file: PATH", then "\r\nIt is larger than ",
    // kLargestFileReadText and a full stop; an unknown cause gives the first line alone.
    return QStringLiteral("Can't open file: ") + path +
           (cause.isEmpty() ? QString() : QStringLiteral("\r\nIt ") + cause + QLatin1Char('.'));
}

QString unreadablePageNotice(const QString &path, const FileError &error) {
    // A folder is told here as not a regular file, not as a folder.
    if (isNotRegularFileError(error))
        return notRegularFileNotice(path);
    const QString cause = unreadablePathCause(error);
    return cause.isEmpty() ? QString() : path + QLatin1Char(' ') + cause + QStringLiteral(".  It cannot be opened as a page.");
}

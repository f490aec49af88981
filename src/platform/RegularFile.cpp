#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {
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

FileError notRegularFileError(bool folder) {
    // The errno the system gives for such a path where it refuses it itself: EISDIR for a folder,
    // ENXIO for a pipe with no one at its other end or a socket.
    FileError e{FileErrorNumber::PathFileAccess,
                folder ? QStringLiteral("Is a folder") : QStringLiteral("Not a regular file"), true};
    e.cause = folder ? EISDIR : ENXIO;
    return e;
}

bool isNotRegularFileError(const FileError &error) {
    return error.number == FileErrorNumber::PathFileAccess && (error.cause == EISDIR || error.cause == ENXIO);
}

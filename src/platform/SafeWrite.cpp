#include "platform/SafeWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/InPlaceWrite.h"
#include "platform/RegularFile.h"
#include "platform/RenameWrite.h"
#include "platform/RunJournal.h"
#include "platform/SaveRecovery.h"
#include "platform/TemporaryFiles.h"

bool refusedForWriting(const QFileInfo &info, FileError *error) {
    // A folder is no file to write, nor is a named pipe, socket or device: opening a pipe to
    // write in place would wait for a reader for ever.
    if (info.isDir() || isNonRegularFile(info.filePath())) {
        setError(error, notRegularFileError(info.isDir()));
        return true;
    }
    const QFileDevice::Permissions mode = info.permissions();
    // A rename would replace the file behind its read-only flag, so refuse first. The owner's
    // write bit is that flag (root passes every access check); a file this user may not write
    // is refused as well, as rewriting it in place would be.
    if (info.exists() && !((mode & QFileDevice::WriteOwner) && (mode & QFileDevice::WriteUser))) {
        // A file on a read-only file system is refused by the system, not by its flag: say so.
        if (::access(nativeName(info.filePath()).constData(), W_OK) != 0 && errno == EROFS) {
            setError(error, fileErrorOf(EROFS, info.filePath(), true));
            return true;
        }
        setError(error, FileError{FileErrorNumber::PermissionDenied, QStringLiteral("Read-only file"), true});
        return true;
    }
    return false;
}

bool writtenInPlace(const QString &path) {
    struct stat st;
    if (::stat(nativeName(path).constData(), &st) != 0)
        return false;  // a new file
    if (st.st_nlink > 1 || st.st_uid != ::geteuid())
        return true;
    return ::faccessat(AT_FDCWD, nativeName(QFileInfo(path).absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) != 0;
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, FileError *error,
                     const std::function<FileError()> &beforeWriting) {
    const QFileInfo info(path);
    if (refusedForWriting(info, error))
        return false;
    if (beforeWriting) {
        FileError refusal = beforeWriting();
        if (refusal) {
            setError(error, std::move(refusal));
            return false;
        }
    }
    // What earlier writes cut short left beside a user's files goes first.
    if (!RunJournal::current())
        removeTemporaryFilesOfCutShortWrites();
    // A link stays a link: the file it leads to is written.
    const QString real = info.isSymLink() ? info.canonicalFilePath() : QString();
    const QString target = real.isEmpty() ? path : real;
    bool cannotServe = writtenInPlace(target);
    bool written = !cannotServe && writeThroughRename(target, bytes, error, &cannotServe);
    if (cannotServe)
        written = writeInPlace(target, bytes, error);
    // The page is whole now: a copy from an earlier save of it that never finished is no longer
    // needed.
    if (written)
        for (const UnfinishedSave &save : unfinishedSaves(target))
            discardCopy(save);
    return written;
}

bool replaceFileWhole(const QString &path, const QByteArray &bytes, FileError *error) {
    const QFileInfo info(path);
    if (!info.isSymLink() && refusedForWriting(info, error))
        return false;
    return writeThroughRename(path, bytes, error);
}

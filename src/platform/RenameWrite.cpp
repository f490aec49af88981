#include "platform/RenameWrite.h"

#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"

namespace {
// A new temporary file beside `target`, listed in the journal of the run going on, or else in
// `own`, a journal of this write's own that it keeps until the file is renamed or gone. Its
// descriptor, or -1 with the error set.
int createBeside(const QString &target, mode_t mode, QString &temporary, std::optional<RunJournal> &own,
                 FileError *error) {
    RunJournal *journal = RunJournal::current();
    if (!journal)
        journal = &own.emplace(writeJournalKind());
    bool unlisted = false;
    const int fd = createTemporaryFile(target, mode, *journal, temporary, &unlisted);
    if (fd < 0) {
        const int code = errno;  // the caller tells a name too long from other causes
        setError(error, unlisted ? unlistedError(*journal) : fileErrorOf(code, target, true));
        errno = code;
    }
    return fd;
}
}  // namespace

FileError unlistedError(const RunJournal &journal) {
    // The write stopped before it tried the file at all: no opening of it failed, so a save has
    // nothing more to tell of it than this.
    FileError e{FileErrorNumber::DeviceIo,
                QStringLiteral("The list of temporary files cannot be kept in %1 (%2). Nothing was written.")
                    .arg(QFileInfo(journal.path()).absolutePath(), qt_error_string(journal.cause()))};
    e.cause = journal.cause();
    return e;
}

bool takeOwnership(int fd, const struct stat &old) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool writeThroughRename(const QString &path, const QByteArray &bytes, FileError *error, bool *cannotServe) {
    struct stat old;
    const bool replacing = ::lstat(nativeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    QString temporary;
    std::optional<RunJournal> journal;
    FileError notMade;
    const int fd = createBeside(path, replacing ? 0600 : 0666, temporary, journal, &notMade);
    if (fd < 0) {
        if (cannotServe && replacing && errno == ENAMETOOLONG) {
            *cannotServe = true;
            return false;
        }
        setError(error, std::move(notMade));
        return false;
    }
    if (replacing && !takeOwnership(fd, old) && cannotServe) {
        ::close(fd);
        ::unlink(nativeName(temporary).constData());
        *cannotServe = true;
        return false;
    }
    qint64 written = 0;
    int code = writeAt(fd, bytes, 0, written);
    if (code == 0 && replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        code = errno;
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(nativeName(temporary).constData(), nativeName(path).constData()) != 0)
        code = errno;
    if (code == 0)
        return true;
    ::unlink(nativeName(temporary).constData());
    setError(error, fileErrorOf(code, path, false));
    return false;
}

#include "platform/InPlaceWrite.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/DateFormat.h"
#include "platform/FileWriteCalls.h"
#include "platform/ProgramFolder.h"
#include "platform/SaveRecord.h"

namespace {
bool fail(FileError *error, FileError e) {
    setError(error, std::move(e));
    return false;
}

// The folder for the copies, made when missing and kept private to this user (0700): a copy may
// hold another user's private file, which must not be readable there even for a moment.
bool privateCopiesFolder(const QString &folder, FileError *error) {
    if (!makeFolder(QFileInfo(folder).absolutePath(), error))
        return false;
    if (!QFileInfo(folder).isDir() && !makeOneFolder(folder, 0700))
        return fail(error, fileErrorOf(errno, folder, false));
    struct stat st;
    if (::lstat(nativeName(folder).constData(), &st) != 0)
        return fail(error, fileErrorOf(errno, folder, false));
    // A folder of someone else's, or a link, at that name would give the copies away.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return fail(error, fileErrorOf(EACCES, folder, false));
    if ((st.st_mode & 07777) != 0700 && ::chmod(nativeName(folder).constData(), 0700) != 0)
        return fail(error, fileErrorOf(errno, folder, false));
    return true;
}

// Writes a whole file of ours that no one else may read: made 0600 from the start, never there
// with other permissions. False with errno set; a file begun is removed again.
bool writePrivateFile(const QString &path, const QByteArray &bytes, int *keepOpen = nullptr, bool seam = true) {
    const int fd = ::open(nativeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A record is locked while its write runs, so another instance of the program leaves it be.
    int code = keepOpen && ::flock(fd, LOCK_EX) != 0 ? errno : 0;
    qint64 written = 0;
    if (code == 0)
        code = seam ? writeAt(fd, bytes, 0, written) : writeAtPastSeam(fd, bytes, 0, written);
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (code != 0 || !keepOpen) {
        ::close(fd);
        if (code != 0) {
            ::unlink(nativeName(path).constData());
            errno = code;
            return false;
        }
        return true;
    }
    *keepOpen = fd;
    return true;
}

// `name` cut at its end to at most `bytes` bytes as the file system stores it, in whole
// characters.
QString cutToFit(QString name, qsizetype bytes) {
    while (!name.isEmpty() && nativeName(name).size() > bytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() && name[name.size() - 2].isHighSurrogate() ? 2 : 1);
    return name;
}

// A whole copy of a file about to be written in place, and the record that names its page. The
// record is written first and the copy after it, so no copy of ours is ever there without one.
class KeptCopy {
public:
    ~KeptCopy() {
        if (RecordFd >= 0)
            ::close(RecordFd);
    }
    bool keep(const QString &page, const QByteArray &old, const QByteArray &bytes, FileError *error) {
        const QString folder = copiesBeforeSavingFolder();
        FileError cause;
        if (!privateCopiesFolder(folder, &cause) || !write(folder, page, old, bytes, cause)) {
            // The page itself was opened and read, and is as it was.
            cause.notOpened = false;
            cause.copyFolder = folder;
            setError(error, cause);
            return false;
        }
        return true;
    }
    // The write ended and the page is whole: the copy is no longer needed.
    void settle() { removeKeptCopy(Copy, RecordPath); }
    QString copy() const { return Copy; }

private:
    bool write(const QString &folder, const QString &page, const QByteArray &old, const QByteArray &bytes, FileError &cause) {
        const QString when = currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
        const QString name = QFileInfo(page).fileName();
        const QByteArray record = recordText({QFileInfo(page).absoluteFilePath(), old.size(), bytes.size(),
                                              recordDigest(old), recordDigest(bytes)});
        // The record's name is the copy's with more around it, and both must fit the folder's limit
        // for a name, whatever the page's name: a long one is cut short in the copy's name (the
        // record names the page whole).
        const long limit = ::pathconf(nativeName(folder).constData(), _PC_NAME_MAX);
        const qsizetype room = (limit > 0 ? limit : 255) - 1 - kRecordEnd.size();
        for (int n = 1;; ++n) {
            const QString copyName =
                cutToFit(when + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + QLatin1Char(' ') + name, room);
            Copy = folder + QLatin1Char('/') + copyName;
            RecordPath = folder + QStringLiteral("/.") + copyName + kRecordEnd;
            if (QFileInfo::exists(Copy))
                continue;
            // The record is a few bytes of the program's own: the test seam plays a full disk for
            // the copy, which needs the room.
            if (!writePrivateFile(RecordPath, record, &RecordFd, false)) {
                if (errno == EEXIST)
                    continue;
                cause = fileErrorOf(errno, RecordPath, false);
                return false;
            }
            if (writePrivateFile(Copy, old)) {
                syncFolder(folder);
                return true;
            }
            const int code = errno;
            ::unlink(nativeName(RecordPath).constData());
            ::close(std::exchange(RecordFd, -1));
            if (code != EEXIST) {
                cause = fileErrorOf(code, Copy, false);
                return false;
            }
        }
    }

    QString Copy, RecordPath;
    int RecordFd = -1;
};

}  // namespace

QString copiesBeforeSavingFolder() { return userDataFolderPath() + QStringLiteral("/Copies before saving"); }

bool writeInPlace(const QString &path, const QByteArray &bytes, FileError *error) {
    const int fd = ::open(nativeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        setError(error, fileErrorOf(errno, path, true));
        return false;
    }
    QByteArray old;
    int code = readAll(fd, old);
    struct statvfs fs;
    if (code == 0 && bytes.size() > old.size() && ::fstatvfs(fd, &fs) == 0) {
        const qint64 room = qint64(::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) * qint64(fs.f_frsize);
        if (room < bytes.size() - old.size())
            code = ENOSPC;
    }
    KeptCopy kept;
    if (code != 0 || !kept.keep(path, old, bytes, error)) {
        if (code != 0)
            setError(error, fileErrorOf(code, path, false));
        ::close(fd);
        return false;
    }
    qint64 written = 0;
    code = overwrite(fd, bytes, written, true);
    if (code == 0) {
        ::close(fd);
        kept.settle();
        return true;
    }
    FileError cause = fileErrorOf(code, path, false);
    // Nothing reached the file: it is whole as it was.
    struct stat st;
    bool whole = written == 0 && ::fstat(fd, &st) == 0 && st.st_size == old.size();
    qint64 ignored = 0;
    if (!whole)
        whole = overwrite(fd, old, ignored, false) == 0;
    ::close(fd);
    if (whole)
        kept.settle();
    else
        cause.copyPath = kept.copy();
    setError(error, cause);
    return false;
}

#include "platform/SafeWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/DateFormat.h"
#include "platform/ProgramFolder.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"

namespace {
int g_failErrno = 0;
qint64 g_failRoom = 0;
bool g_failOnce = false;
std::function<void(qint64)> g_inPlaceStep;

// An in-place write goes in pieces of this size, so a test can stop it part way as a kill would.
constexpr qint64 kPiece = 1 << 20;
constexpr qsizetype kRenameThreads = 8;

const QString kRecordEnd = QStringLiteral(".record");
const QByteArray kRecordHeading = "Pelorin in-place save\n";

QByteArray nativeName(const QString &path) { return QFile::encodeName(path); }

void setError(FileError *error, FileError e) {
    if (error)
        *error = std::move(e);
}

bool failed(FileError *error, FileError e) {
    setError(error, std::move(e));
    return false;
}

// The error of a call that failed with errno `code` on `path`, kept from the call itself rather
// than guessed afterwards from a message.
FileError causeOf(int code, const QString &path, bool notOpened) {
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
        e.number = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? FileErrorNumber::FileNotFound
                                                                      : FileErrorNumber::PathNotFound;
        break;
    default: break;
    }
    return e;
}

// Writes all of `bytes` at `offset` of an open file; 0, or the errno of the failure. `written`
// gets how many bytes reached the file. A failure played by the test seam lets through only the
// room it has left.
int writeAt(int fd, QByteArrayView bytes, qint64 offset, qint64 &written, bool inPlace = false) {
    written = 0;
    const int played = g_failErrno;
    const qint64 room = g_failRoom;
    qint64 allowed = bytes.size();
    if (played) {
        allowed = std::min(allowed, room);
        g_failRoom -= allowed;
    }
    while (written < allowed) {
        const qint64 piece = std::min(allowed - written, kPiece);
        const ssize_t n = ::pwrite(fd, bytes.data() + written, size_t(piece), offset + written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        written += n;
        if (inPlace && g_inPlaceStep)
            g_inPlaceStep(written);
    }
    if (played && (room == 0 || bytes.size() > room)) {
        if (g_failOnce)
            g_failErrno = 0;
        return played;
    }
    return 0;
}

// The whole content of an open file from its start; 0 or the errno.
int readAll(int fd, QByteArray &bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errno;
    bytes.clear();
    bytes.reserve(qsizetype(st.st_size));
    char buffer[1 << 16];
    for (qint64 at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        bytes.append(buffer, n);
        at += n;
    }
}

bool readFile(const QString &path, QByteArray &bytes) {
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool read = readAll(fd, bytes) == 0;
    ::close(fd);
    return read;
}

// Writes `bytes` over the start of an open file, cuts it to their length and syncs it; 0 or the
// errno. The new bytes go in before the file is cut, so it never stands empty.
int overwrite(int fd, QByteArrayView bytes, qint64 &written, bool inPlace) {
    int code = writeAt(fd, bytes, 0, written, inPlace);
    if (code == 0 && ::ftruncate(fd, bytes.size()) != 0)
        code = errno;
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    return code;
}

// One folder, whose parent exists; false with errno set.
bool makeOneFolder(const QString &folder, mode_t mode) {
    if (g_failErrno != 0 && g_failRoom == 0) {
        errno = g_failErrno;
        return false;
    }
    if (::mkdir(nativeName(folder).constData(), mode) == 0)
        return true;
    if (errno == EEXIST && !QFileInfo(folder).isDir())
        errno = ENOTDIR;  // a file stands where the folder should be
    return errno == EEXIST;
}

// What a write that cannot list its temporary file is told: nothing was written.
FileError unlistedError(const RunJournal &journal) {
    FileError e{FileErrorNumber::DeviceIo,
                QStringLiteral("The list of temporary files cannot be kept in %1 (%2). Nothing was written.")
                    .arg(QFileInfo(journal.path()).absolutePath(), qt_error_string(journal.cause())),
                true};
    e.cause = journal.cause();
    return e;
}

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
        setError(error, unlisted ? unlistedError(*journal) : causeOf(code, target, true));
        errno = code;
    }
    return fd;
}

// A folder, or a file behind its read-only flag, is refused before anything is written.
bool refusedForWriting(const QFileInfo &info, FileError *error) {
    if (info.isDir()) {
        setError(error, FileError{FileErrorNumber::PathFileAccess, QStringLiteral("Is a folder"), true});
        return true;
    }
    const QFileDevice::Permissions mode = info.permissions();
    // A rename would replace the file behind its read-only flag, so refuse first. The owner's
    // write bit is that flag (root passes every access check); a file this user may not write
    // is refused as well, as rewriting it in place would be.
    if (info.exists() && !((mode & QFileDevice::WriteOwner) && (mode & QFileDevice::WriteUser))) {
        // A file on a read-only file system is refused by the system, not by its flag: say so.
        if (::access(nativeName(info.filePath()).constData(), W_OK) != 0 && errno == EROFS) {
            setError(error, causeOf(EROFS, info.filePath(), true));
            return true;
        }
        setError(error, FileError{FileErrorNumber::PermissionDenied, QStringLiteral("Read-only file"), true});
        return true;
    }
    return false;
}

// A rename puts a new file under the name. That cannot serve where the folder takes no new file,
// and would break the file's other hard links or make this user its owner: such a file is
// written in place.
bool writtenInPlace(const QString &path) {
    struct stat st;
    if (::stat(nativeName(path).constData(), &st) != 0)
        return false;  // a new file
    if (st.st_nlink > 1 || st.st_uid != ::geteuid())
        return true;
    return ::faccessat(AT_FDCWD, nativeName(QFileInfo(path).absolutePath()).constData(), W_OK | X_OK, AT_EACCESS) != 0;
}

// Gives a new file the owner and group of the file it replaces, so a page in a web server's group
// stays readable to it; false with errno set where the system refuses (a group this user is not
// in). Nothing is asked of a file that has them already.
bool takeOwnership(int fd, const struct stat &old) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return false;
    return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Through a new file beside the name and a rename over it: a failure leaves the old file whole.
// The name itself is replaced, whatever stands there (a link too). The new file has the old
// one's owner, group and permissions, and is the owner's alone until it has them: the old bytes
// may be private. With `cannotServe`, a file whose group the new one cannot take, or whose name
// leaves no room for the new one's, is left as it was and `cannotServe` set, for an in-place
// write; without it (a file of the program's own) the new file keeps what it could take.
bool writeThroughRename(const QString &path, const QByteArray &bytes, FileError *error, bool *cannotServe = nullptr) {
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
    setError(error, causeOf(code, path, false));
    return false;
}

QByteArray digestOf(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// What a record holds: the page an in-place write was writing, and what its old and new bytes
// were, so that a later look can tell whether the page is whole.
struct Record {
    QString page;
    qint64 oldSize = 0, newSize = 0;
    QByteArray oldDigest, newDigest;
};

QByteArray recordText(const Record &r) {
    return kRecordHeading + "page " + QUrl::toPercentEncoding(r.page, "/") + "\nold " + QByteArray::number(r.oldSize) +
           ' ' + r.oldDigest + "\nnew " + QByteArray::number(r.newSize) + ' ' + r.newDigest + '\n';
}

bool parseRecord(const QByteArray &text, Record &r) {
    if (!text.startsWith(kRecordHeading) || !text.endsWith('\n'))
        return false;
    const QList<QByteArray> lines = text.mid(kRecordHeading.size()).chopped(1).split('\n');
    if (lines.size() != 3 || !lines[0].startsWith("page ") || !lines[1].startsWith("old ") || !lines[2].startsWith("new "))
        return false;
    r.page = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[0].mid(5)));
    const QList<QByteArray> old = lines[1].mid(4).split(' '), now = lines[2].mid(4).split(' ');
    bool sized = old.size() == 2 && now.size() == 2, oldOk = false, newOk = false;
    if (sized) {
        r.oldSize = old[0].toLongLong(&oldOk);
        r.newSize = now[0].toLongLong(&newOk);
        r.oldDigest = old[1];
        r.newDigest = now[1];
    }
    return sized && oldOk && newOk && !r.page.isEmpty();
}

// The folder for the copies, made when missing and kept private to this user (0700): a copy may
// hold another user's private file, which must not be readable there even for a moment.
bool privateCopiesFolder(const QString &folder, FileError *error) {
    if (!makeFolder(QFileInfo(folder).absolutePath(), error))
        return false;
    if (!QFileInfo(folder).isDir() && !makeOneFolder(folder, 0700))
        return failed(error, causeOf(errno, folder, false));
    struct stat st;
    if (::lstat(nativeName(folder).constData(), &st) != 0)
        return failed(error, causeOf(errno, folder, false));
    // A folder of someone else's, or a link, at that name would give the copies away.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return failed(error, causeOf(EACCES, folder, false));
    if ((st.st_mode & 07777) != 0700 && ::chmod(nativeName(folder).constData(), 0700) != 0)
        return failed(error, causeOf(errno, folder, false));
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
    if (code == 0) {
        if (seam) {
            code = writeAt(fd, bytes, 0, written);
        } else {
            const int played = std::exchange(g_failErrno, 0);
            code = writeAt(fd, bytes, 0, written);
            g_failErrno = played;
        }
    }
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

void syncFolder(const QString &folder) {
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    void settle() {
        ::unlink(nativeName(Copy).constData());
        ::unlink(nativeName(RecordPath).constData());
    }
    QString copy() const { return Copy; }

private:
    bool write(const QString &folder, const QString &page, const QByteArray &old, const QByteArray &bytes, FileError &cause) {
        const QString when = currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
        const QString name = QFileInfo(page).fileName();
        const QByteArray record = recordText({QFileInfo(page).absoluteFilePath(), old.size(), bytes.size(),
                                              digestOf(old), digestOf(bytes)});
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
                cause = causeOf(errno, RecordPath, false);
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
                cause = causeOf(code, Copy, false);
                return false;
            }
        }
    }

    QString Copy, RecordPath;
    int RecordFd = -1;
};

// Writes over the file itself. Only when the disk has room for what the file grows by, and a
// whole copy of the old bytes is kept with its record, does the write begin. A failed write puts
// the old bytes back; when even that fails, the error names the copy, and the record stays so the
// next start offers the copy back.
bool writeInPlace(const QString &path, const QByteArray &bytes, FileError *error) {
    const int fd = ::open(nativeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        setError(error, causeOf(errno, path, true));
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
            setError(error, causeOf(code, path, false));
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
    FileError cause = causeOf(code, path, false);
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

// The same file, by whatever name (a link, another hard link); by name when either is gone.
bool samePage(const QString &a, const QString &b) {
    struct stat sa, sb;
    if (::stat(nativeName(a).constData(), &sa) == 0 && ::stat(nativeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void removeCopy(const QString &copy, const QString &record) {
    ::unlink(nativeName(copy).constData());
    ::unlink(nativeName(record).constData());
}

// Opens and locks a record; -1 when it is gone or a write of another instance holds it.
int lockedRecord(const QString &record) {
    const int fd = ::open(nativeName(record).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

QString copiesBeforeSavingFolder() { return userDataFolderPath() + QStringLiteral("/Copies before saving"); }

bool makeFolder(const QString &folder, FileError *error) {
    QStringList missing;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo(f).isDir();) {
        missing.prepend(f);
        const QString parent = QFileInfo(f).absolutePath();
        if (parent == f)
            break;
        f = parent;
    }
    for (const QString &f : missing) {
        if (!makeOneFolder(f, 0777)) {
            setError(error, causeOf(errno, f, true));
            return false;
        }
    }
    return true;
}

QList<UnfinishedSave> unfinishedSaves(const QString &page) {
    QList<UnfinishedSave> found;
    const QString folder = copiesBeforeSavingFolder();
    const QStringList records = QDir(folder).entryList({QStringLiteral(".*") + kRecordEnd},
                                                       QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : records) {
        const QString record = folder + QLatin1Char('/') + name;
        const QString copy = folder + QLatin1Char('/') + name.mid(1, name.size() - 1 - kRecordEnd.size());
        const int fd = lockedRecord(record);
        if (fd < 0)
            continue;
        QByteArray text, copied, now;
        Record r;
        const bool readable = readAll(fd, text) == 0 && parseRecord(text, r);
        if (readable && !page.isEmpty() && !samePage(r.page, page)) {
            ::close(fd);
            continue;
        }
        // A record cut short, or a copy not whole: the write itself never began.
        if (!readable || !readFile(copy, copied) || copied.size() != r.oldSize || digestOf(copied) != r.oldDigest) {
            removeCopy(copy, record);
            ::close(fd);
            continue;
        }
        const bool present = readFile(r.page, now);
        if (present && (now == copied || (now.size() == r.newSize && digestOf(now) == r.newDigest))) {
            removeCopy(copy, record);  // the page is whole, old or new
        } else if (present || (!QFileInfo::exists(r.page) && QFileInfo(QFileInfo(r.page).absolutePath()).isDir())) {
            found.append({r.page, copy, record});
        }
        // A page that cannot be read now (its disk not there, say) waits for a later look.
        ::close(fd);
    }
    return found;
}

bool putBackCopy(const UnfinishedSave &save, FileError *error) {
    const int lock = lockedRecord(save.record);
    if (lock < 0) {
        setError(error, FileError{FileErrorNumber::DeviceIo, QStringLiteral("The copy is in use by another save"), true});
        return false;
    }
    QByteArray bytes;
    const int copyFd = ::open(nativeName(save.copy).constData(), O_RDONLY | O_CLOEXEC);
    int code = copyFd < 0 ? errno : readAll(copyFd, bytes);
    if (copyFd >= 0)
        ::close(copyFd);
    bool written = false;
    if (code != 0) {
        setError(error, causeOf(code, save.copy, true));
    } else if (!QFileInfo::exists(save.page)) {
        written = writeThroughRename(save.page, bytes, error);
    } else {
        // In place, as the save was: the page keeps its links and its owner.
        const int fd = ::open(nativeName(save.page).constData(), O_RDWR | O_CLOEXEC);
        qint64 ignored = 0;
        code = fd < 0 ? errno : overwrite(fd, bytes, ignored, false);
        if (fd >= 0)
            ::close(fd);
        written = code == 0;
        if (!written)
            setError(error, causeOf(code, save.page, fd < 0));
    }
    if (written)
        removeCopy(save.copy, save.record);
    ::close(lock);
    return written;
}

void discardCopy(const UnfinishedSave &save) {
    const int lock = lockedRecord(save.record);
    if (lock < 0)
        return;
    removeCopy(save.copy, save.record);
    ::close(lock);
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

int writeFilesBytes(QList<FileWrite> &files, const FileWriteHooks &hooks) {
    struct Staged {
        qsizetype index;
        QString temporary;
        QString target;  // the file the temporary one replaces
    };
    // Files end in any order (renames run side by side); the caller hears of them in list order.
    std::mutex finishing;
    int failed = 0;
    std::vector<char> done(size_t(files.size()), 0);
    qsizetype told = 0;
    const auto finish = [&](qsizetype index) {
        const std::lock_guard<std::mutex> lock(finishing);
        done[size_t(index)] = 1;
        for (; told < files.size() && done[size_t(told)]; ++told)
            if (hooks.finished)
                hooks.finished(told);
    };
    const auto stillWanted = [&](qsizetype index) {
        if (!hooks.beforeReplacing)
            return true;
        files[index].error = hooks.beforeReplacing(index);
        return !files[index].error;
    };
    // A file the batch's rename cannot serve goes the single write's way, which finds another
    // safe one or writes in place.
    const auto writeAlone = [&](qsizetype index) {
        FileWrite &w = files[index];
        if (!stillWanted(index) || !writeFileBytes(w.path, w.bytes, &w.error))
            ++failed;
        finish(index);
    };
    QList<Staged> staged;
    QSet<QString> folders;
    // The temporary files go into the journal of the run going on, or one of the batch's own.
    std::optional<RunJournal> own;
    RunJournal *journal = RunJournal::current();
    if (!journal)
        journal = &own.emplace(writeJournalKind());
    for (qsizetype index = 0; index < files.size(); ++index) {
        FileWrite &w = files[index];
        w.error = FileError{};
        const QFileInfo link(w.path);
        // A link stays a link: its target is what gets rewritten.
        const QFileInfo info(link.isSymLink() ? link.canonicalFilePath() : w.path);
        if (!journal->ok())
            w.error = unlistedError(*journal);  // a batch that cannot list its files writes none
        if (w.error || refusedForWriting(link, &w.error)) {
            ++failed;
            finish(index);
            continue;
        }
        // A file a rename cannot serve is written in place, as the single write does it.
        if (info.filePath().isEmpty() || writtenInPlace(info.filePath())) {
            writeAlone(index);
            continue;
        }
        // The new file keeps the old one's owner, group and permissions, as the single write does,
        // and is the owner's alone until it has them.
        struct stat old;
        const bool replacing = ::stat(nativeName(info.filePath()).constData(), &old) == 0;
        // The copy is listed in the run's journal as soon as it is made, so a run cut short
        // leaves nothing that clean-up must find by its name.
        QString temporary;
        bool unlisted = false;
        const int fd = createTemporaryFile(info.filePath(), 0600, *journal, temporary, &unlisted);
        if (unlisted) {
            w.error = unlistedError(*journal);
            ++failed;
            finish(index);
            continue;
        }
        // No copy could be made (a folder that takes no new file, say), or the new file cannot
        // take the old one's group: the single write keeps it another way.
        if (fd < 0) {
            writeAlone(index);
            continue;
        }
        if (replacing && !takeOwnership(fd, old)) {
            ::close(fd);
            ::unlink(nativeName(temporary).constData());
            writeAlone(index);
            continue;
        }
        qint64 written = 0;
        int code = writeAt(fd, w.bytes, 0, written);
        if (code == 0 && replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
            code = errno;
        ::close(fd);
        if (code != 0) {
            w.error = causeOf(code, w.path, false);
            ::unlink(nativeName(temporary).constData());
            ++failed;
            finish(index);
            continue;
        }
        staged.append({index, temporary, info.filePath()});
        folders.insert(info.absolutePath());
    }
    // One sync per file system for the whole batch: every new file is on disk before any old one
    // is replaced, without waiting for the disk once per file.
    bool synced = true;
    for (const QString &folder : folders) {
        const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        synced = synced && fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!synced) {
        for (const Staged &s : staged) {
            const int fd = ::open(nativeName(s.temporary).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
        }
    }
    // Replacing a file makes the file system free the old one, which takes a while each time;
    // several renames at once overlap that work. Each rename stays atomic on its own.
    std::atomic<int> next{0}, renameFailures{0};
    const auto renameStaged = [&] {
        for (int i; (i = next++) < staged.size();) {
            const Staged &s = staged[i];
            const QByteArray temporary = nativeName(s.temporary);
            const bool wanted = stillWanted(s.index);
            if (wanted && ::rename(temporary.constData(), nativeName(s.target).constData()) == 0) {
                finish(s.index);
                continue;
            }
            const int code = errno;
            FileWrite &w = files[s.index];
            if (wanted)
                w.error = causeOf(code, w.path, false);
            ::unlink(temporary.constData());
            ++renameFailures;
            finish(s.index);
        }
    };
    const int threads = int(std::min<qsizetype>(kRenameThreads, staged.size() / 64));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(renameStaged);
    renameStaged();
    for (std::thread &t : helpers)
        t.join();
    failed += renameFailures;
    return failed;
}

void failWritesForTest(int errorNumber, qint64 room, bool once) {
    g_failErrno = errorNumber;
    g_failRoom = room;
    g_failOnce = once;
}

void duringInPlaceWriteForTest(std::function<void(qint64 written)> step) { g_inPlaceStep = std::move(step); }

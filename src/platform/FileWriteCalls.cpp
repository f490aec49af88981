#include "platform/FileWriteCalls.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace {
int g_failErrno = 0;
qint64 g_failRoom = 0;
bool g_failOnce = false;
std::function<void(qint64)> g_inPlaceStep;
qint64 g_readPart = 0;

// An in-place write goes in pieces of this size, so a test can stop it part way as a kill would.
constexpr qint64 kPiece = 1 << 20;
}  // namespace

int writeAt(int fd, QByteArrayView bytes, qint64 offset, qint64 &written, bool inPlace) {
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

int writeAtPastSeam(int fd, QByteArrayView bytes, qint64 offset, qint64 &written) {
    const int played = std::exchange(g_failErrno, 0);
    const int code = writeAt(fd, bytes, offset, written);
    g_failErrno = played;
    return code;
}

qint64 readWithinSize(int fd, char *into, qint64 room, qint64 at, qint64 size) {
    for (;;) {
        // Past its size only a look is taken, to tell a file that ends there from one that goes
        // on; its size of bytes, divisible by 8, suits the files of /proc that take no other.
        const qint64 wanted = at < size ? std::min(room, size - at) : std::min<qint64>(room, 64);
        const ssize_t n = ::pread(fd, into, size_t(wanted), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n > 0 && at >= size) {
            errno = kFileLongerThanItsSize;
            return -1;
        }
        return n;
    }
}

qint64 readPartBytes(qint64 own) { return g_readPart > 0 ? g_readPart : own; }

void setReadPartForTest(qint64 bytes) { g_readPart = bytes; }

namespace {
bool sameTime(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// True when the file `now` describes is the one `was` did, unchanged: its size and its times.
bool unchangedSince(const struct stat &was, const struct stat &now) {
    return now.st_size == was.st_size && sameTime(now.st_mtim, was.st_mtim) && sameTime(now.st_ctim, was.st_ctim);
}

// A change in the same tick of the file system's clock as the file's last one keeps its times. A
// read that takes a while starts once that tick is over, so that a change during it moves them.
void waitPastLastChange(const struct stat &st) {
    for (int waited = 0; waited < 50; ++waited) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (st.st_ctim.tv_sec < now.tv_sec || (st.st_ctim.tv_sec == now.tv_sec && st.st_ctim.tv_nsec < now.tv_nsec))
            return;
        ::usleep(1000);
    }
}

// One reading of the whole file that `st` describes; kFileChangedWhileRead when it did not stay
// that file meanwhile, with `st` then what it is now.
int readOnce(int fd, struct stat &st, QByteArray &bytes, const std::function<bool()> &between) {
    if (st.st_size > kLargestFileRead)
        return kFileTooLarge;
    if (between)
        waitPastLastChange(st);
    // The bytes go straight into their place, with room for the look past the end.
    QByteArray read(qsizetype(st.st_size) + 64, Qt::Uninitialized);
    qint64 at = 0;
    int code = 0;
    for (;;) {
        const qint64 room = between ? std::min<qint64>(readPartBytes(), read.size() - at) : read.size() - at;
        const qint64 n = readWithinSize(fd, read.data() + at, room, at, st.st_size);
        if (n < 0) {
            code = errno;
            break;
        }
        if (n == 0)
            break;
        at += n;
        if (between && !between())
            return kReadStopped;
    }
    // A file cut shorter or written over meanwhile gave bytes of two moments, and one that grew
    // shows more than its size: its size or times have moved since it was looked at. (Bytes fewer
    // than its size alone tell nothing: a file of /sys says 4096 and holds less.)
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return errno;
    if (!unchangedSince(st, now)) {
        st = now;
        return kFileChangedWhileRead;
    }
    if (code != 0)
        return code;
    read.truncate(at);
    bytes = std::move(read);
    return 0;
}
}  // namespace

int readAll(int fd, struct stat &st, QByteArray &bytes, const std::function<bool()> &between) {
    bytes.clear();
    for (int reading = 0;; ++reading) {
        const int code = readOnce(fd, st, bytes, between);
        if (code != kFileChangedWhileRead || reading == kRereads)
            return code;
    }
}

int readAll(int fd, QByteArray &bytes, const std::function<bool()> &between) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errno;
    return readAll(fd, st, bytes, between);
}

int openPlainFile(const QString &path, int flags, struct stat *st, mode_t mode) {
    const QByteArray name = nativeName(path);
    struct stat found {};
    const auto refuse = [&](int code) {
        if (st)
            *st = found;
        errno = code;
        return -1;
    };
    // What stands at the name is asked first, so a device is not even opened (opening some has
    // effects of its own) and a socket, which no open takes, is told apart. A link is left to the
    // open, which follows it or, with O_NOFOLLOW, refuses it.
    const int looked = flags & O_NOFOLLOW ? ::lstat(name.constData(), &found) : ::stat(name.constData(), &found);
    if (looked == 0 && !S_ISREG(found.st_mode) && !S_ISLNK(found.st_mode))
        return refuse(EINVAL);
    found = {};
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    // Asked again of what was opened: the name may have been given to a pipe or a device since.
    const int code = ::fstat(fd, &found) != 0 ? errno : S_ISREG(found.st_mode) ? 0 : EINVAL;
    if (code != 0) {
        ::close(fd);
        return refuse(code);
    }
    if (st)
        *st = found;
    return fd;
}

bool readFile(const QString &path, QByteArray &bytes) {
    const int fd = openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return false;
    const bool read = readAll(fd, bytes) == 0;
    ::close(fd);
    return read;
}

int overwrite(int fd, QByteArrayView bytes, qint64 &written, bool inPlace) {
    int code = writeAt(fd, bytes, 0, written, inPlace);
    if (code == 0 && ::ftruncate(fd, bytes.size()) != 0)
        code = errno;
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    return code;
}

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

void syncFolder(const QString &folder) {
    const int fd = ::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int makeFolders(const QString &folder, mode_t mode, QString *failed) {
    QStringList missing;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo(f).isDir();) {
        missing.prepend(f);
        const QString parent = QFileInfo(f).absolutePath();
        if (parent == f)
            break;
        f = parent;
    }
    for (const QString &f : missing) {
        if (::mkdir(nativeName(f).constData(), mode) == 0 || (errno == EEXIST && QFileInfo(f).isDir()))
            continue;
        if (failed)
            *failed = f;
        return errno == EEXIST ? ENOTDIR : errno;
    }
    return 0;
}

bool makeFolder(const QString &folder, FileError *error) {
    QString failed = folder;
    const bool played = g_failErrno != 0 && g_failRoom == 0 && !QFileInfo(folder).isDir();
    const int code = played ? g_failErrno : makeFolders(folder, 0777, &failed);
    if (code != 0)
        setError(error, fileErrorOf(code, failed, true));
    return code == 0;
}

void failWritesForTest(int errorNumber, qint64 room, bool once) {
    g_failErrno = errorNumber;
    g_failRoom = room;
    g_failOnce = once;
}

void duringInPlaceWriteForTest(std::function<void(qint64 written)> step) { g_inPlaceStep = std::move(step); }

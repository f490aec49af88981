#pragma once
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <thread>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Paths that are there but are no regular file, as a user may meet them among pages.

// A named pipe that no program writes to, as a user may leave one lying about: an open of it for
// reading, or a read from it, would wait for ever. So that a test of a program that wrongly
// reads it ends all the same, a thread of the trap stands ready as the writer: each time the
// program opens the pipe it is let go at once (and reads an empty pipe), and `opened()` counts
// the times.
class PipeTrap {
public:
    explicit PipeTrap(const QString &path) : path_(path) {
        ok_ = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        if (ok_)
            writer_ = std::thread([this] { serve(); });
    }
    ~PipeTrap() {
        if (!ok_)
            return;
        stopping_ = true;
        // Lets the writer's waiting open go through, so its thread sees it is done.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0)
            ::close(fd);
    }
    PipeTrap(const PipeTrap &) = delete;
    PipeTrap &operator=(const PipeTrap &) = delete;

    bool ok() const { return ok_; }
    // How often the program opened the pipe to read it.
    int opened() const { return opened_; }

private:
    void serve() {
        for (;;) {
            const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CLOEXEC);
            if (stopping_) {
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            if (fd < 0)
                continue;
            ++opened_;
            ::close(fd);
            // The reader holds its end until it has read the end of the pipe: the next open would
            // count it twice.
            while (!stopping_ && readerStillThere())
                std::this_thread::yield();
        }
    }
    bool readerStillThere() const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;  // ENXIO: no reader
        ::close(fd);
        return true;
    }

    QString path_;
    bool ok_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<int> opened_{0};
    std::thread writer_;
};

// A Unix socket bound at `path`, as a program that serves one leaves it.
struct BoundSocket {
    explicit BoundSocket(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        ok = fd >= 0 && name.size() < qsizetype(sizeof address.sun_path);
        if (ok) {
            std::copy(name.begin(), name.end(), address.sun_path);
            ok = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        }
    }
    ~BoundSocket() {
        if (fd >= 0)
            ::close(fd);
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;
    int fd;
    bool ok = false;
};

// Files that are there and regular, but whose reading would never end or never fit, as a user or
// a page may name them.

// A file of /proc that says it holds nothing (size 0) but reads on for 256 GiB.
inline QString endlessFile() { return QStringLiteral("/proc/self/pagemap"); }
// One that says it holds nothing but reads a few hundred bytes.
inline QString sizelessFile() { return QStringLiteral("/proc/self/status"); }

// A sparse file of `size` bytes at `path`: it takes no room on the disk.
inline bool makeSparseFile(const QString &path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// A symbolic link at `path` that leads to itself.
inline bool makeLinkLoop(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    return ::symlink(name.constData(), name.constData()) == 0;
}

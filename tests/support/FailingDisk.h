#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

// One file on a disk that fails half way through it: a small ext2 file system on a loop device,
// mounted read-only, whose device is then cut short in the middle of the file's data. Reading the
// file goes well up to there and then fails with EIO, as on a disk with bad sectors, whatever the
// reader's powers, root's too. It needs mkfs.ext2, a loop device and the right to mount; `ok` is
// false where one is missing, and `why` says which, so a test can say so.
class FailingDisk {
public:
    FailingDisk(const QString &name, const QByteArray &bytes)
        : dir(QStringLiteral("/tmp/pelorin-eio-XXXXXX")), name_(name) {
        ok = make(bytes);
    }
    ~FailingDisk() {
        if (held_ >= 0)
            ::close(held_);
        if (mounted_)
            ::umount2(native(mountPoint()).constData(), MNT_DETACH);
        if (loop_ >= 0)
            ::close(loop_);  // the device frees itself once nothing holds it
    }
    FailingDisk(const FailingDisk &) = delete;
    FailingDisk &operator=(const FailingDisk &) = delete;

    QString path() const { return mountPoint() + QLatin1Char('/') + name_; }

    QTemporaryDir dir;
    bool ok = false;
    QString why;

private:
    static QByteArray native(const QString &path) { return QFile::encodeName(path); }
    QString mountPoint() const { return dir.filePath(QStringLiteral("disk")); }
    QString image() const { return dir.filePath(QStringLiteral("disk.img")); }

    bool fail(const QString &what) {
        why = what;
        return false;
    }
    bool failErrno(const QString &what) { return fail(what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno))); }

    bool make(const QByteArray &bytes) {
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("files")) ||
            !QDir(dir.path()).mkpath(QStringLiteral("disk")))
            return fail(QStringLiteral("no temporary folder"));
        QFile file(dir.filePath(QStringLiteral("files/")) + name_);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return fail(QStringLiteral("the file could not be written"));
        file.close();
        if (!makeFileSystem(bytes.size()) || !attachLoop())
            return false;
        const QByteArray device = "/dev/loop" + QByteArray::number(loopNumber_);
        if (::mount(device.constData(), native(mountPoint()).constData(), "ext2", MS_RDONLY, nullptr) != 0 &&
            ::mount(device.constData(), native(mountPoint()).constData(), "ext4", MS_RDONLY, nullptr) != 0)
            return failErrno(QStringLiteral("no file system can be mounted here"));
        mounted_ = true;
        // Held open, the file's entry stays read: only its data lies past the cut.
        held_ = ::open(native(path()).constData(), O_RDONLY | O_CLOEXEC);
        if (held_ < 0)
            return failErrno(QStringLiteral("the mounted file cannot be opened"));
        const qint64 cut = deviceOffsetOf(held_, bytes.size() / 2) / 4096 * 4096;
        if (cut <= 0)
            return fail(QStringLiteral("the file's place on the disk is unknown"));
        if (::truncate(native(image()).constData(), cut) != 0 || ::ioctl(loop_, LOOP_SET_CAPACITY, 0) != 0)
            return failErrno(QStringLiteral("the disk cannot be cut short"));
        return true;
    }

    // Room for the file twice over and the file system's own tables.
    bool makeFileSystem(qint64 fileSize) {
        QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.ext2"));
        if (mkfs.isEmpty())
            mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.ext2"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (mkfs.isEmpty())
            return fail(QStringLiteral("mkfs.ext2 is not installed"));
        QFile disk(image());
        if (!disk.open(QIODevice::WriteOnly) || !disk.resize((fileSize * 2 + (1 << 20)) / 1024 * 1024))
            return fail(QStringLiteral("no room for the disk image"));
        disk.close();
        QProcess process;
        process.start(mkfs, {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-b"), QStringLiteral("1024"),
                             QStringLiteral("-d"), dir.filePath(QStringLiteral("files")), image()});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return fail(QStringLiteral("mkfs.ext2 failed: ") + QString::fromLocal8Bit(process.readAllStandardError()));
        return true;
    }

    bool attachLoop() {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (control < 0)
            return failErrno(QStringLiteral("no loop devices here"));
        const int backing = ::open(native(image()).constData(), O_RDWR | O_CLOEXEC);
        // Another process may take the free device first; then the next one is asked for.
        for (int attempt = 0; attempt < 16 && loop_ < 0 && backing >= 0; ++attempt) {
            loopNumber_ = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (loopNumber_ < 0)
                break;
            const QByteArray device = "/dev/loop" + QByteArray::number(loopNumber_);
            const int fd = ::open(device.constData(), O_RDWR | O_CLOEXEC);
            if (fd < 0)
                break;
            if (::ioctl(fd, LOOP_SET_FD, backing) == 0)
                loop_ = fd;
            else
                ::close(fd);
        }
        const int cause = errno;
        if (backing >= 0)
            ::close(backing);
        ::close(control);
        if (loop_ < 0) {
            errno = cause;
            return failErrno(QStringLiteral("no loop device could be had"));
        }
        loop_info64 info{};
        if (::ioctl(loop_, LOOP_GET_STATUS64, &info) == 0) {
            info.lo_flags |= LO_FLAGS_AUTOCLEAR;
            ::ioctl(loop_, LOOP_SET_STATUS64, &info);
        }
        return true;
    }

    // Where the byte at `offset` of the open file lies on its device; -1 when that is unknown.
    static qint64 deviceOffsetOf(int fd, qint64 offset) {
        constexpr unsigned kExtents = 256;
        std::vector<std::uint64_t> buffer((sizeof(fiemap) + kExtents * sizeof(fiemap_extent)) / sizeof(std::uint64_t) + 1);
        auto *map = reinterpret_cast<fiemap *>(buffer.data());
        map->fm_length = FIEMAP_MAX_OFFSET;
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = kExtents;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0)
            return -1;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent &e = map->fm_extents[i];
            if (qint64(e.fe_logical) <= offset && offset < qint64(e.fe_logical + e.fe_length))
                return qint64(e.fe_physical) + offset - qint64(e.fe_logical);
        }
        return -1;
    }

    QString name_;
    int loop_ = -1;
    int loopNumber_ = -1;
    int held_ = -1;
    bool mounted_ = false;
};

#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "support/LoopDevice.h"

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
        loop_.reset();  // the device frees itself once nothing holds it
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
        const QByteArray device = loop_->path();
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
        if (::truncate(native(image()).constData(), cut) != 0 || ::ioctl(loop_->fd, LOOP_SET_CAPACITY, 0) != 0)
            return failErrno(QStringLiteral("the disk cannot be cut short"));
        return true;
    }

    // Room for the file twice over and the file system's own tables.
    bool makeFileSystem(qint64 fileSize) {
        QFile disk(image());
        if (!disk.open(QIODevice::WriteOnly) || !disk.resize((fileSize * 2 + (1 << 20)) / 1024 * 1024))
            return fail(QStringLiteral("no room for the disk image"));
        disk.close();
        return ::makeFileSystem(QStringLiteral("mkfs.ext2"),
                                {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-b"), QStringLiteral("1024"),
                                 QStringLiteral("-d"), dir.filePath(QStringLiteral("files")), image()},
                                why);
    }

    bool attachLoop() {
        loop_.emplace(image());
        why = loop_->why;
        return loop_->fd >= 0;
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
    std::optional<LoopDevice> loop_;
    int held_ = -1;
    bool mounted_ = false;
};

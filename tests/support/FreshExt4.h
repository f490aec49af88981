#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <sys/mount.h>

#include "support/LoopDevice.h"

// A fresh ext4 file system of its own, on a loop device, that nothing but the test writes in. Its
// every inode is known: a file made in it gets the lowest inode free, so one freed (a file that
// died unnamed with its process) goes to the next file made there. It needs mkfs.ext4, a loop
// device and the right to mount; `ok` is false where one is missing, and `why` says which.
class FreshExt4 {
public:
    FreshExt4() : dir(QStringLiteral("/tmp/pelorin-ext4-XXXXXX")) {
        const QString image = dir.filePath(QStringLiteral("disk.img"));
        QFile disk(image);
        if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("disk")) || !disk.open(QIODevice::WriteOnly) ||
            !disk.resize(8 << 20)) {
            why = QStringLiteral("no room for the disk image");
            return;
        }
        disk.close();
        // With a journal, as ext4 is made by default: then a freed inode is taken again at once.
        if (!makeFileSystem(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-O"),
                                                          QStringLiteral("has_journal"), image},
                            why))
            return;
        loop.emplace(image);
        why = loop->why;
        if (loop->fd < 0)
            return;
        if (::mount(loop->path().constData(), QFile::encodeName(path()).constData(), "ext4", 0, nullptr) != 0) {
            why = QStringLiteral("ext4 cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        ok = true;
    }
    ~FreshExt4() {
        if (ok)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    FreshExt4(const FreshExt4 &) = delete;
    FreshExt4 &operator=(const FreshExt4 &) = delete;

    // The file system's top folder.
    QString path() const { return dir.filePath(QStringLiteral("disk")); }

    QTemporaryDir dir;
    bool ok = false;
    QString why;

private:
    std::optional<LoopDevice> loop;
};

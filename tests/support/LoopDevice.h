#pragma once
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <unistd.h>

// A disk image attached to a free loop device, for a test that needs a file system of its own
// making (one that fails, or a fresh one whose every inode it knows). The device frees itself once
// nothing holds it: its file system unmounted and this gone. `fd` is -1 where the machine has no
// loop device or this process may not take one, and `why` says which.
class LoopDevice {
public:
    explicit LoopDevice(const QString &image) {
        const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (control < 0) {
            failed(QStringLiteral("no loop devices here"));
            return;
        }
        const int backing = ::open(QFile::encodeName(image).constData(), O_RDWR | O_CLOEXEC);
        // Another process may take the free device first; then the next one is asked for.
        for (int attempt = 0; attempt < 16 && fd < 0 && backing >= 0; ++attempt) {
            number = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (number < 0)
                break;
            const int device = ::open(path().constData(), O_RDWR | O_CLOEXEC);
            if (device < 0)
                break;
            if (::ioctl(device, LOOP_SET_FD, backing) == 0)
                fd = device;
            else
                ::close(device);
        }
        const int cause = errno;
        if (backing >= 0)
            ::close(backing);
        ::close(control);
        if (fd < 0) {
            errno = cause;
            failed(QStringLiteral("no loop device could be had"));
            return;
        }
        loop_info64 info{};
        if (::ioctl(fd, LOOP_GET_STATUS64, &info) == 0) {
            info.lo_flags |= LO_FLAGS_AUTOCLEAR;
            ::ioctl(fd, LOOP_SET_STATUS64, &info);
        }
    }
    ~LoopDevice() {
        if (fd >= 0)
            ::close(fd);
    }
    LoopDevice(const LoopDevice &) = delete;
    LoopDevice &operator=(const LoopDevice &) = delete;

    QByteArray path() const { return "/dev/loop" + QByteArray::number(number); }

    int fd = -1;
    int number = -1;
    QString why;

private:
    void failed(const QString &what) { why = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)); }
};

// Runs a file system's maker (mkfs.ext2, mkfs.ext4) with `arguments`; false with `why` set where
// it is not installed or fails.
inline bool makeFileSystem(const QString &maker, const QStringList &arguments, QString &why) {
    QString program = QStandardPaths::findExecutable(maker);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(maker, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (program.isEmpty()) {
        why = maker + QStringLiteral(" is not installed");
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        why = maker + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

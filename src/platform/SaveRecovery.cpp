#include "platform/SaveRecovery.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/InPlaceWrite.h"
#include "platform/RenameWrite.h"
#include "platform/SaveRecord.h"

namespace {
// The same file, by whatever name (a link, another hard link); by name when either is gone.
bool samePage(const QString &a, const QString &b) {
    struct stat sa, sb;
    if (::stat(nativeName(a).constData(), &sa) == 0 && ::stat(nativeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
}  // namespace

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
        SaveRecord r;
        const bool readable = readAll(fd, text) == 0 && parseRecord(text, r);
        if (readable && !page.isEmpty() && !samePage(r.page, page)) {
            ::close(fd);
            continue;
        }
        // A record cut short, or a copy not whole: the write itself never began.
        if (!readable || !readFile(copy, copied) || copied.size() != r.oldSize || recordDigest(copied) != r.oldDigest) {
            removeKeptCopy(copy, record);
            ::close(fd);
            continue;
        }
        const bool present = readFile(r.page, now);
        if (present && (now == copied || (now.size() == r.newSize && recordDigest(now) == r.newDigest))) {
            removeKeptCopy(copy, record);  // the page is whole, old or new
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
        setError(error, fileErrorOf(code, save.copy, true));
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
            setError(error, fileErrorOf(code, save.page, fd < 0));
    }
    if (written)
        removeKeptCopy(save.copy, save.record);
    ::close(lock);
    return written;
}

void discardCopy(const UnfinishedSave &save) {
    const int lock = lockedRecord(save.record);
    if (lock < 0)
        return;
    removeKeptCopy(save.copy, save.record);
    ::close(lock);
}

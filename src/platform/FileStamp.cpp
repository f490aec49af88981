#include "platform/FileStamp.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <ctime>

namespace {

constexpr size_t kDigestSeed = 0x9E3779B97F4A7C15u;

// File systems keep times in steps of up to two seconds (FAT), and a network share stamps them
// by a clock of its own that may run a little apart from ours: a file changed within this margin
// of the moment it was stamped may keep its times through a further change.
constexpr qint64 kUnsureNs = 3'000'000'000;

qint64 nanoseconds(const timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

size_t contentDigest(QByteArrayView bytes) { return qHashBits(bytes.data(), size_t(bytes.size()), kDigestSeed); }

FileStamp stampOf(const QString &path, const struct stat &st, const QByteArray &bytes) {
    FileStamp stamp;
    stamp.known = true;
    stamp.path = path;
    stamp.size = bytes.size();  // what was read: a file that grew during the read shows as changed
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp.unsure = std::max(stamp.modifiedNs, stamp.changedNs) > nanoseconds(now) - kUnsureNs;
    stamp.digest = contentDigest(bytes);
    if (bytes.contains('\0'))
        stamp.notTextBytes = bytes;
    return stamp;
}

FileStanding fileStandingSince(const QString &path, const FileStamp &stamp) {
    if (!stamp.known)
        return FileStanding::Same;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileStanding::Gone;
    // A file put in the stamped one's place is another file, whatever it holds.
    if (qint64(st.st_size) != stamp.size || quint64(st.st_dev) != stamp.device || quint64(st.st_ino) != stamp.inode)
        return FileStanding::Changed;
    if (!stamp.unsure && nanoseconds(st.st_mtim) == stamp.modifiedNs && nanoseconds(st.st_ctim) == stamp.changedNs)
        return FileStanding::Same;
    // A time moved (touched, or written with its modification time put back) or cannot be
    // trusted: the bytes decide.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileStanding::Changed;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileStanding::Changed;
    return bytes.size() == stamp.size && contentDigest(bytes) == stamp.digest ? FileStanding::Same
                                                                              : FileStanding::Changed;
}

bool fileChangedSince(const QString &path, const FileStamp &stamp) {
    return fileStandingSince(path, stamp) != FileStanding::Same;
}

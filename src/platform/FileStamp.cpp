#include "platform/FileStamp.h"

#include <QFile>

#include <openssl/evp.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"

namespace {

// File systems keep times in steps of up to two seconds (FAT), and a network share stamps them
// by a clock of its own that may run a little apart from ours: a file changed within this margin
// of the moment it was stamped may keep its times through a further change.
constexpr time_t kUnsureSeconds = 3;

bool operator==(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool operator<(const timespec &a, const timespec &b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The digest of an open file of `size` bytes, read a part at a time into one buffer; empty when
// it cannot be read or holds other than `size` bytes. The size is the stamp's, so no read limit
// applies: a page this program wrote past the limit (the user agreed) is compared as any other,
// and its bytes are never held whole.
QByteArray fileDigest(int fd, qint64 size) {
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    bool done = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    QByteArray part(qsizetype(std::min<qint64>(std::max<qint64>(size, 1), readPartBytes())), Qt::Uninitialized);
    qint64 at = 0;
    while (done) {
        const qint64 n = readWithinSize(fd, part.data(), part.size(), at, size);
        if (n <= 0) {
            done = n == 0 && at == size;
            break;
        }
        done = EVP_DigestUpdate(context, part.constData(), size_t(n)) == 1;
        at += n;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    done = done && EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    return done ? QByteArray(reinterpret_cast<const char *>(digest), int(length)) : QByteArray();
}

}  // namespace

// SHA-256, as digests kept on disk by earlier versions are. OpenSSL's runs on the processor's SHA
// instructions where there are some, several times as fast as Qt's on a page of megabytes.
QByteArray contentDigest(QByteArrayView bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), size_t(bytes.size()), digest, &size, EVP_sha256(), nullptr) != 1)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(digest), int(size));
}

QByteArray contentDigest(QByteArrayView bytes, const std::function<bool()> &between) {
    if (!between)
        return contentDigest(bytes);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    bool done = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    const qsizetype step = readPartBytes();
    for (qsizetype at = 0; done && at < bytes.size(); at += step) {
        const qsizetype part = std::min<qsizetype>(step, bytes.size() - at);
        done = EVP_DigestUpdate(context, bytes.data() + at, size_t(part)) == 1 && between();
    }
    done = done && EVP_DigestFinal_ex(context, digest, &size) == 1;
    EVP_MD_CTX_free(context);
    return done ? QByteArray(reinterpret_cast<const char *>(digest), int(size)) : QByteArray();
}

FileStamp stampOf(const QString &path, const struct stat &st, const QByteArray &bytes) {
    return stampOf(path, st, bytes, {});
}

FileStamp stampOf(const QString &path, const struct stat &st, const QByteArray &bytes,
                  const std::function<bool()> &between) {
    FileStamp stamp;
    stamp.known = true;
    stamp.path = path;
    stamp.size = bytes.size();  // what was read: a file that grew during the read shows as changed
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= kUnsureSeconds;
    stamp.unsure = now < stamp.modified || now < stamp.changed;
    stamp.digest = contentDigest(bytes, between);
    if (stamp.digest.isEmpty())
        return FileStamp{};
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
    if (!stamp.unsure && st.st_mtim == stamp.modified && st.st_ctim == stamp.changed)
        return FileStanding::Same;
    // A time moved (touched, or written with its modification time put back) or cannot be
    // trusted: the bytes decide.
    // A pipe put at the name is no file stamped, and is never read.
    const int fd = openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return FileStanding::Changed;
    const QByteArray digest = fileDigest(fd, stamp.size);
    ::close(fd);
    return !digest.isEmpty() && digest == stamp.digest ? FileStanding::Same : FileStanding::Changed;
}

bool fileChangedSince(const QString &path, const FileStamp &stamp) {
    return fileStandingSince(path, stamp) != FileStanding::Same;
}

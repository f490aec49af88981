/*
 * Reads a file's identity with statx and name_to_handle_at, by descriptor or by name within an
 * open folder, then compares it, turns it into text fields and reads it back. Both readers go
 * through identityOf. It leaves the handle and birth empty where the file system gives none, or
 * where the test seam asks for that. surelySameAs then trusts device and inode only when one of
 * them is held.
 */
#include "platform/FileIdentity.h"

#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
bool g_onlyInodes = false;

// The handle of `name` in `folder` (with `flags`) as "type:bytes in hex"; empty where the file
// system gives none.
QByteArray handleOf(int folder, const char *name, int flags) {
    if (g_onlyInodes)
        return QByteArray();
    // The union gives file_handle's trailing bytes room for the largest handle; handle_bytes tells
    // the kernel that room and comes back as the handle's length.
    union {
        file_handle handle;
        unsigned char room[sizeof(file_handle) + MAX_HANDLE_SZ];
    } h;
    h.handle.handle_bytes = MAX_HANDLE_SZ;
    int mount = 0;
    // A file system that gives no handle, or any other failure, leaves the handle empty rather
    // than failing the identity.
    if (::name_to_handle_at(folder, name, &h.handle, &mount, flags) != 0)
        return QByteArray();
    // For example, type 1 with bytes 0a 2b reads as "1:0a2b", in lower-case hex, as fromFields
    // expects.
    return QByteArray::number(h.handle.handle_type) + ':' +
           QByteArray(reinterpret_cast<const char *>(h.handle.f_handle), int(h.handle.handle_bytes)).toHex();
}

bool identityOf(int folder, const char *name, int statFlags, int handleFlags, FileIdentity &identity) {
    struct statx sx;
    if (::statx(folder, name, statFlags, STATX_INO | STATX_BTIME, &sx) != 0)
        return false;
    // Reset first, so nothing of an earlier identity stays in the fields read below.
    identity = FileIdentity{};
    identity.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    identity.inode = sx.stx_ino;
    identity.handle = handleOf(folder, name, handleFlags);
    if ((sx.stx_mask & STATX_BTIME) && !g_onlyInodes)
        identity.birth = timespec{time_t(sx.stx_btime.tv_sec), long(sx.stx_btime.tv_nsec)};
    return true;
}

QString birthText(const timespec &t) {
    // Nanoseconds pad to nine digits, so 5 s and 42 ns give "5.000000042", the form fromFields
    // reads back.
    return QStringLiteral("%1.%2").arg(qint64(t.tv_sec)).arg(qint64(t.tv_nsec), 9, 10, QLatin1Char('0'));
}
}  // namespace

bool FileIdentity::ofOpenFile(int fd, FileIdentity &identity) {
    // With AT_EMPTY_PATH and an empty name, both calls describe fd itself.
    return identityOf(fd, "", AT_EMPTY_PATH, AT_EMPTY_PATH, identity);
}

bool FileIdentity::at(int folder, const char *name, FileIdentity &identity) {
    return identityOf(folder, name, AT_SYMLINK_NOFOLLOW, 0, identity);
}

bool FileIdentity::surelySameAs(const FileIdentity &now) const {
    if ((handle.isEmpty() && !birth) || device != now.device || inode != now.inode)
        return false;
    if (!handle.isEmpty() && handle != now.handle)
        return false;
    return !birth || (now.birth && now.birth->tv_sec == birth->tv_sec && now.birth->tv_nsec == birth->tv_nsec);
}

QStringList FileIdentity::fields() const {
    return {QString::number(device), QString::number(inode), QString::fromLatin1(handle),
            birth ? birthText(*birth) : QString()};
}

std::optional<FileIdentity> FileIdentity::fromFields(const QStringList &fields) {
    static const QRegularExpression handlePattern(QStringLiteral("\\A(-?[0-9]+:([0-9a-f]{2})+)?\\z"));
    static const QRegularExpression birthPattern(QStringLiteral("\\A(?:(-?[0-9]{1,19})\\.([0-9]{9}))?\\z"));
    if (fields.size() != 4)
        return std::nullopt;
    FileIdentity identity;
    bool deviceOk = false, inodeOk = false;
    identity.device = fields[0].toULongLong(&deviceOk);
    identity.inode = fields[1].toULongLong(&inodeOk);
    const QRegularExpressionMatch born = birthPattern.match(fields[3]);
    if (!deviceOk || !inodeOk || !handlePattern.match(fields[2]).hasMatch() || !born.hasMatch())
        return std::nullopt;
    identity.handle = fields[2].toLatin1();
    if (!fields[3].isEmpty()) {
        bool secondsOk = false;
        // Nineteen digits can still exceed qint64, which toLongLong's ok flag catches.
        const qint64 seconds = born.captured(1).toLongLong(&secondsOk);
        if (!secondsOk)
            return std::nullopt;
        identity.birth = timespec{time_t(seconds), long(born.captured(2).toLong())};
    }
    return identity;
}

void tellOnlyInodesForTest(bool only) { g_onlyInodes = only; }

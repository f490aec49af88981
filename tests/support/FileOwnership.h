#pragma once
#include <QFile>
#include <QString>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

// A group the test's user is not in, as a web server's group is not the author's.
constexpr gid_t kServerGroup = 50;

// Who owns a file, its group and its permission bits.
struct FileOwnership {
    uid_t owner = uid_t(-1);
    gid_t group = gid_t(-1);
    mode_t mode = 0;
    bool operator==(const FileOwnership &o) const { return owner == o.owner && group == o.group && mode == o.mode; }
};

inline FileOwnership ownershipOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}

// Gives a file `group` and `mode`; false where this user may not give it that group (only root
// may give a group it is not in).
inline bool putInGroup(const QString &path, gid_t group, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), uid_t(-1), group) == 0 && ::chmod(name.constData(), mode) == 0;
}

inline std::ostream &operator<<(std::ostream &out, const FileOwnership &o) {
    return out << "owner " << o.owner << ", group " << o.group << ", mode 0" << std::oct << o.mode << std::dec;
}

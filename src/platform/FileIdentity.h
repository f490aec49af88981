#pragma once
#include <QByteArray>
#include <QStringList>

#include <ctime>
#include <optional>

// What tells a file from another that later takes its name, even one that got its inode: a file
// system frees an inode once no name and no process holds its file, and may give it to the next
// file made (ext4 does so at once, most of the time). So besides the device and inode, the
// identity keeps what the file system gives of the inode's life:
// - the file's handle, which holds the inode's generation, drawn anew each time the inode is
//   used again (read by name or descriptor, without opening the file, and given by tmpfs too,
//   which tells no generation otherwise);
// - the file's birth time.
struct FileIdentity {
    quint64 device = 0, inode = 0;
    QByteArray handle;              // the handle's type and bytes; empty where none is given
    std::optional<timespec> birth;  // where the file system tells it

    // The identity of the open file `fd`; false with errno set when it cannot be read.
    static bool ofOpenFile(int fd, FileIdentity &identity);
    // The identity of what is at `name` in the open folder `folder` (a link itself, not what it
    // leads to); false with errno set when it cannot be read.
    static bool at(int folder, const char *name, FileIdentity &identity);

    // True when `now` is surely the file this identity was read of: the same device and inode,
    // and the same handle and birth time wherever this one holds them. Never where it holds
    // neither: the device and inode alone cannot tell the file from one that got its inode later.
    bool surelySameAs(const FileIdentity &now) const;

    // As text fields (device, inode, handle, birth time; the last two empty where not given), and
    // back; nothing when the fields do not read as an identity.
    QStringList fields() const;
    static std::optional<FileIdentity> fromFields(const QStringList &fields);
};

// Test seam: with true, identities get neither a handle nor a birth time, as on a file system
// that gives neither.
void tellOnlyInodesForTest(bool only);

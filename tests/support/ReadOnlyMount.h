#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/mount.h>

// A small file system under /tmp holding one file (its name may hold folders), then mounted
// read-only: a write there fails with EROFS whatever the user's powers, root's too. `ok` is false
// where this process may not mount (a container without the right); a test then says so.
class ReadOnlyMount {
public:
    ReadOnlyMount(const QString &name, const QByteArray &bytes) : dir(QStringLiteral("/tmp/pelorin-ro-XXXXXX")) {
        if (!dir.isValid() || ::mount("pelorin-test", at().constData(), "tmpfs", 0, "size=1m,mode=0755") != 0)
            return;
        mounted = true;
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return;
        f.close();
        ok = ::mount("pelorin-test", at().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount() {
        if (mounted)
            ::umount2(at().constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    bool ok = false;

private:
    QByteArray at() const { return QFile::encodeName(dir.path()); }
    bool mounted = false;
};

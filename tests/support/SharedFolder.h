#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A folder that takes no new file (r-x for everyone) holding one file that everyone may write:
// a web folder shared between users, say. It lies under /tmp, which every user can reach (a
// TMPDIR may not be), so that UnprivilegedUser reaches it too.
class SharedFolder {
public:
    SharedFolder(const QString &fileName, const QByteArray &bytes) : dir(QStringLiteral("/tmp/pelorin-shared-XXXXXX")) {
        file = dir.filePath(fileName);
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        f.close();
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));      // rw-rw-rw-
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555));  // r-x r-x r-x
    }
    ~SharedFolder() { QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)); }  // so it can go
    SharedFolder(const SharedFolder &) = delete;
    SharedFolder &operator=(const SharedFolder &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString file;
};

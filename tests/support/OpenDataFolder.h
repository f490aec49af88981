#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Points the user's data folder at a folder under /tmp that every user may write, for the rest
// of a scope: a save run as UnprivilegedUser keeps its copies there, as a user's own data
// folder takes them (the test program's private home is closed to other users).
class OpenDataFolder {
public:
    OpenDataFolder() : dir(QStringLiteral("/tmp/pelorin-data-XXXXXX")), before(qgetenv("XDG_DATA_HOME")) {
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));  // rwxrwxrwx
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    }
    ~OpenDataFolder() { qputenv("XDG_DATA_HOME", before); }
    OpenDataFolder(const OpenDataFolder &) = delete;
    OpenDataFolder &operator=(const OpenDataFolder &) = delete;

    QTemporaryDir dir;

private:
    QByteArray before;
};

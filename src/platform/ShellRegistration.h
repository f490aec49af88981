#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The "Edit with Pelorin" shell command and the small registry-value procedures behind it.
//
// On this desktop the command is a per-user .desktop entry that lists the MIME types of the file
// classes registered so far; it only adds the program to "Open With" and never becomes the
// default handler (mimeapps.list is left alone).

// Registers the command for one file class ("htmlfile", "aspfile", "jsfile"; blanks around the
// name are ignored). An unknown class adds nothing. False when the entry could not be written.
bool registerEditWith(const QString &fileClass);
// The MIME types a file class stands for.
QStringList mimeTypesOfFileClass(const QString &fileClass);
// $XDG_DATA_HOME/applications/pelorin-edit-with.desktop
QString editWithDesktopEntryPath();
// The entry's whole text for the given program path and MIME types.
QString editWithDesktopEntry(const QString &programPath, const QStringList &mimeTypes);
// One argument of an Exec line: quoted when it holds a reserved character, with the escapes the
// Desktop Entry rules ask for ("%" doubled, and string-value backslash escaping).
QString desktopExecArgument(const QString &argument);

// Registry value types the procedures handle (others exist and are refused).
enum RegistryValueType : qint32 { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4, REG_MULTI_SZ = 7 };

// A registry of keys holding typed byte values, as the value procedures see it. Statuses are
// 0 for success and non-zero otherwise.
class RegistryKeys {
public:
    virtual ~RegistryKeys() = default;
    virtual qint32 createKey(const QString &path) = 0;
    // Opens a key; a failed open returns status non-zero and handle 0 (which every call refuses).
    virtual qint32 openKey(const QString &path, quintptr &handle) = 0;
    virtual void closeKey(quintptr handle) = 0;
    virtual qint32 setValue(quintptr handle, const QString &name, qint32 type, const QByteArray &data) = 0;
    // Without `data`, reports only the type and size.
    virtual qint32 queryValue(quintptr handle, const QString &name, qint32 &type, qint32 &size, QByteArray *data) = 0;
};

// Writes a text (REG_SZ, stored with one zero byte at the end) or a 32-bit number (REG_DWORD).
// Other types write nothing and give 0. Returns the write's status.
qint32 SetRegistryValue(RegistryKeys &registry, quintptr hKey, const QString &valueName, qint32 valueType,
                        const QVariant &value);
// Reads a REG_SZ (without its zero byte) or REG_DWORD value into `value`. A failed first query
// leaves `value` alone; a failed read of a text empties it; another type gives -1.
qint32 QueryRegistryValue(RegistryKeys &registry, quintptr hKey, const QString &valueName, QVariant &value);

// An in-memory registry: keys by path (case-insensitive, "\" separated), values by name.
class MemoryRegistryKeys : public RegistryKeys {
public:
    qint32 createKey(const QString &path) override;
    qint32 openKey(const QString &path, quintptr &handle) override;
    void closeKey(quintptr handle) override;
    qint32 setValue(quintptr handle, const QString &name, qint32 type, const QByteArray &data) override;
    qint32 queryValue(quintptr handle, const QString &name, qint32 &type, qint32 &size, QByteArray *data) override;

    struct Value { qint32 type = REG_NONE; QByteArray data; };
    bool hasKey(const QString &path) const { return keys.contains(path.toLower()); }
    Value value(const QString &path, const QString &name) const { return keys.value(path.toLower()).value(name.toLower()); }
    int openHandles() const { return int(handles.size()); }
    // Makes the next read of a value's data fail (after the size query succeeded).
    bool failNextRead = false;

private:
    QHash<QString, QHash<QString, Value>> keys;
    QHash<quintptr, QString> handles;
    quintptr nextHandle = 1;
};

/*
 * Builds the per-user desktop entry that adds the program to "Open With" for the MIME types of
 * each registered file class, and reads and writes typed registry values through the RegistryKeys
 * interface. registerEditWith reads the MimeType line of any existing entry, merges in the class's
 * types, and rewrites the whole entry in one save, so classes registered earlier are kept.
 * QueryRegistryValue first asks only for a value's type and size, then reads its data.
 * MemoryRegistryKeys holds lowercased key paths and value names and hands out numbered handles
 * that map to a key path.
 */
#include "platform/ShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/ProgramFolder.h"

namespace {
const QString kEntryName = QStringLiteral("Edit with Pelorin");

// The MimeType list of an existing entry, so each registered class adds to it.
QStringList mimeTypesInEntry(const QString &path) {
    QFile file(path);
    // A missing or unreadable entry gives no types, so the first registration starts from an empty
    // list.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}
}

QStringList mimeTypesOfFileClass(const QString &fileClass) {
    // Trimming and lowercasing lets " HTMLFile " match "htmlfile".
    const QString c = fileClass.trimmed().toLower();
    if (c == QLatin1String("htmlfile"))
        return {QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml")};
    if (c == QLatin1String("aspfile"))
        return {QStringLiteral("application/x-asp")};
    if (c == QLatin1String("jsfile"))
        return {QStringLiteral("application/javascript"), QStringLiteral("text/javascript")};
    return {};
}

QString editWithDesktopEntryPath() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The fallback is used when the variable is unset or empty.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/applications/pelorin-edit-with.desktop");
}

QString desktopExecArgument(const QString &argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted as "" so that it still counts as an argument.
    bool needsQuotes = argument.isEmpty();
    for (const QChar ch : argument)
        needsQuotes = needsQuotes || reserved.contains(ch);
    QString quoted;
    if (needsQuotes) {
        quoted = QStringLiteral("\"");
        for (const QChar ch : argument) {
            // Inside double quotes these four characters take a backslash. For example, /x$y
            // becomes "/x\$y" here, and then "/x\\$y" after the backslash doubling below.
            if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += ch;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = argument;
    }
    // A lone "%" would be read as a field code, so "50%" becomes "50%%".
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    // The file's string-value escaping comes on top of the Exec quoting.
    return quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

QString editWithDesktopEntry(const QString &programPath, const QStringList &mimeTypes) {
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + kEntryName + QLatin1Char('\n');
    // The launcher puts one file path in place of %f.
    text += QStringLiteral("Exec=") + desktopExecArgument(programPath) + QStringLiteral(" %f\n");
    // The trailing ";" ends the list; mimeTypesInEntry reads it back on the next registration.
    text += QStringLiteral("MimeType=") + mimeTypes.join(QLatin1Char(';')) + QStringLiteral(";\n");
    text += QStringLiteral("NoDisplay=true\n");
    text += QStringLiteral("Terminal=false\n");
    return text;
}

bool registerEditWith(const QString &fileClass) {
    const QString path = editWithDesktopEntryPath();
    QStringList types = mimeTypesInEntry(path);
    for (const QString &type : mimeTypesOfFileClass(fileClass))
        if (!types.contains(type))
            types << type;
    // An unknown class with no existing entry leaves nothing to list, so no file is written.
    if (types.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // previous entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(editWithDesktopEntry(programFilePath(), types).toUtf8());
    return file.commit();
}

// ---- Registry values ----

qint32 SetRegistryValue(RegistryKeys &registry, quintptr hKey, const QString &valueName, qint32 valueType,
                        const QVariant &value) {
    if (valueType == REG_SZ) {
        // The text goes out in the local 8-bit encoding with one zero byte appended.
        QByteArray data = value.toString().toLocal8Bit();
        data.append('\0');
        return registry.setValue(hKey, valueName, REG_SZ, data);
    }
    if (valueType == REG_DWORD) {
        const qint32 number = value.toInt();
        // The four bytes of the number are copied in the host's byte order.
        QByteArray data(reinterpret_cast<const char *>(&number), 4);
        return registry.setValue(hKey, valueName, REG_DWORD, data);
    }
    return 0;
}

qint32 QueryRegistryValue(RegistryKeys &registry, quintptr hKey, const QString &valueName, QVariant &value) {
    qint32 type = REG_NONE;
    qint32 size = 0;
    // A null data pointer asks for the type and size only.
    qint32 status = registry.queryValue(hKey, valueName, type, size, nullptr);
    if (status != 0)
        return status;
    QByteArray data;
    if (type == REG_SZ) {
        status = registry.queryValue(hKey, valueName, type, size, &data);
        if (status != 0) {
            value = QVariant();
            return status;
        }
        // The data is cut to the reported size, and one trailing zero byte is dropped, so "abc\0"
        // reads back as "abc".
        data.truncate(size);
        if (data.endsWith('\0'))
            data.chop(1);
        value = QString::fromLocal8Bit(data);
        return status;
    }
    if (type == REG_DWORD) {
        status = registry.queryValue(hKey, valueName, type, size, &data);
        // Only the first four bytes are read into the number.
        if (status == 0 && data.size() >= 4) {
            qint32 number;
            memcpy(&number, data.constData(), 4);
            value = number;
        }
        return status;
    }
    return -1;
}

// ---- In-memory registry ----

namespace {
constexpr qint32 kFileNotFound = 2;
constexpr qint32 kInvalidHandle = 6;
}

qint32 MemoryRegistryKeys::createKey(const QString &path) {
    // Every missing key along the path is made too.
    const QStringList parts = path.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString sofar;
    for (const QString &part : parts) {
        sofar += (sofar.isEmpty() ? QString() : QStringLiteral("\\")) + part;
        // Keys that already exist keep their values.
        if (!keys.contains(sofar))
            keys.insert(sofar, {});
    }
    return 0;
}

qint32 MemoryRegistryKeys::openKey(const QString &path, quintptr &handle) {
    // The handle is cleared before the check, so a failed open leaves 0.
    handle = 0;
    if (!keys.contains(path.toLower()))
        return kFileNotFound;
    // Handles count up from 1 and are never reused, so each open of the same path gets a new one.
    // closeKey removes it, and openHandles counts the ones still open.
    handle = nextHandle++;
    handles.insert(handle, path.toLower());
    return 0;
}

void MemoryRegistryKeys::closeKey(quintptr handle) { handles.remove(handle); }

qint32 MemoryRegistryKeys::setValue(quintptr handle, const QString &name, qint32 type, const QByteArray &data) {
    if (!handles.contains(handle))
        return kInvalidHandle;
    // Value names are lowercased, and a value of the same name is replaced.
    keys[handles.value(handle)].insert(name.toLower(), Value{type, data});
    return 0;
}

qint32 MemoryRegistryKeys::queryValue(quintptr handle, const QString &name, qint32 &type, qint32 &size, QByteArray *data) {
    if (!handles.contains(handle))
        return kInvalidHandle;
    const QHash<QString, Value> &values = keys[handles.value(handle)];
    const auto it = values.constFind(name.toLower());
    if (it == values.constEnd())
        return kFileNotFound;
    type = it->type;
    // Type and size are set before the data check, so a size-only query reports them.
    size = it->data.size();
    if (data) {
        // Only a data read uses up the flag, so the size query before it still succeeds.
        if (failNextRead) {
            failNextRead = false;
            return kFileNotFound;
        }
        *data = it->data;
    }
    return 0;
}

#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

#include "platform/FileText.h"
#include "platform/SafeWrite.h"

namespace {
QString storeFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Pelorin/Pelorin.conf";
}

// The file is read through QSettings' INI reader, but never written by it: its writer can take a
// short write without noticing and put a cut-off file in place of a whole one, and it writes by
// itself, key by key, whenever the event loop comes round.
QSettings &reader() {
    static QSettings s(storeFile(), QSettings::IniFormat);
    return s;
}

// Values the file does not hold yet, by "section/key": those of the open change and those of
// writes that failed. An empty optional is a removal.
using Values = QMap<QString, std::optional<QString>>;
Values &unsaved() {
    static Values v;
    return v;
}
int g_openChanges = 0;

SettingsStore::FailureNotice &failureNotice() {
    static SettingsStore::FailureNotice notice;
    return notice;
}

QString path(const QString &section, const QString &key) { return section + '/' + key; }

// A stored value as the store hands it out: a list (a value with commas written by hand) reads
// back joined as it was written.
QString textOf(const QVariant &v) {
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}

// ---- The INI writer, in the form QSettings' reader takes back unchanged ----

// Letters, digits, "_", "-" and "." stand as they are; "/" becomes "\"; anything else is
// written %XX, or %UXXXX beyond Latin-1.
QByteArray escapedName(const QString &name) {
    QByteArray out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '/')
            out += '\\';
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
                 u == '-' || u == '.')
            out += char(u);
        else if (u <= 0xFF)
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

bool isHexDigit(char16_t u) { return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'); }

// One value: control characters, quotes and backslashes escaped, and the whole in quotes when it
// holds a separator or starts or ends with a blank. Other characters go in as UTF-8.
QByteArray escapedText(const QString &text) {
    QString out;
    bool quotes = false;
    bool escapeHexDigit = false;  // after a \x or \0 escape, which would swallow a following hex digit
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            quotes = true;
        if (escapeHexDigit && isHexDigit(u)) {
            out += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (u) {
        case 0: out += QStringLiteral("\\0"); escapeHexDigit = true; break;
        case '\a': out += QStringLiteral("\\a"); break;
        case '\b': out += QStringLiteral("\\b"); break;
        case '\f': out += QStringLiteral("\\f"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\v': out += QStringLiteral("\\v"); break;
        case '"':
        case '\\':
            out += QLatin1Char('\\');
            out += c;
            break;
        default:
            if (u <= 0x1F) {
                out += QStringLiteral("\\x") + QString::number(u, 16);
                escapeHexDigit = true;
            } else {
                out += c;
            }
        }
    }
    if (quotes || out.startsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char(' ')))
        out = QLatin1Char('"') + out + QLatin1Char('"');
    return out.toUtf8();
}

// A text value; one that starts with "@" is doubled, as "@" marks the reader's own forms.
QByteArray escapedString(const QString &text) {
    if (text.contains(QChar::Null))
        return escapedText(QStringLiteral("@String(") + text + QLatin1Char(')'));
    return escapedText(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
}

// A value read from the file goes back in the form it was read in.
QByteArray escapedValue(const QVariant &v) {
    if (v.userType() == QMetaType::QStringList) {
        const QStringList items = v.toStringList();
        if (items.isEmpty())
            return "@Invalid()";
        QByteArray out;
        for (const QString &item : items)
            out += (out.isEmpty() ? "" : ", ") + escapedString(item);
        return out;
    }
    if (!v.isValid())
        return "@Invalid()";
    return escapedString(v.toString());
}

QByteArray iniBytes(const QMap<QString, QVariant> &values) {
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : it.key().left(slash)][it.key().mid(slash + 1)] = it.value();
    }
    QByteArray out;
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        if (!out.isEmpty())
            out += '\n';
        // A section named "General" is told apart from the keys that have none.
        if (s.key().isEmpty())
            out += "[General]\n";
        else if (s.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += "[%General]\n";
        else
            out += '[' + escapedName(s.key()) + "]\n";
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k)
            out += escapedName(k.key()) + '=' + escapedValue(k.value()) + '\n';
    }
    return out;
}

// ---- Writing ----

void tell(const FileError &error) {
    const QString text = QStringLiteral("The settings could not be saved to ") + storeFile() + QStringLiteral(".\r\n") +
                         fileErrorText(error) + QStringLiteral("\r\nThe changes hold only until Pelorin closes.");
    if (failureNotice())
        failureNotice()(text);
    else
        qWarning().noquote() << text;
}

// Writes the whole file: what it holds now (another instance may have written it meanwhile) with
// the unsaved values applied, through a temporary file and a rename. Then reads it back.
bool writeStore(bool clear = false) {
    QSettings &r = reader();
    const QString file = storeFile();
    r.sync();  // only reads: this object is never given a value
    QMap<QString, QVariant> content;
    if (!clear) {
        for (const QString &k : r.allKeys())
            content.insert(k, r.value(k));
    }
    const Values changes = unsaved();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value())
            content.insert(it.key(), *it.value());
        else
            content.remove(it.key());
    }

    const QFileInfo before(file);
    const bool existed = before.exists();
    const qint64 sizeBefore = before.size();
    const QDateTime timeBefore = before.lastModified();
    FileError error;
    // The folder is made on the first save; a full disk then is told as one, not as a missing path.
    if (!makeFolder(before.absolutePath(), &error) || !writeFileBytes(file, iniBytes(content), &error)) {
        tell(error);
        return false;
    }
    // The reader parses the file again only when its size or time changed; a rewrite of the same
    // size within the same millisecond must not look unchanged to it.
    const QFileInfo after(file);
    if (existed && after.size() == sizeBefore && after.lastModified() <= timeBefore) {
        // Only the time is set: opening for reading is enough for the file's owner.
        QFile written(file);
        if (written.open(QIODevice::ReadOnly))
            written.setFileTime(timeBefore.addMSecs(1), QFileDevice::FileModificationTime);
    }
    r.sync();
    for (auto it = content.cbegin(); it != content.cend(); ++it) {
        if (!r.contains(it.key()) || textOf(r.value(it.key())) != textOf(it.value())) {
            tell(FileError{FileErrorNumber::DeviceIo, QStringLiteral("The file does not read back as written.")});
            return false;
        }
    }
    unsaved().clear();
    return true;
}

bool change(const QString &section, const QString &key, const std::optional<QString> &value) {
    unsaved().insert(path(section, key), value);
    return g_openChanges > 0 || writeStore();
}
}  // namespace

QString SettingsStore::get(const QString &section, const QString &key, const QString &defaultValue) {
    const QString p = path(section, key);
    const Values &waiting = unsaved();
    if (waiting.contains(p))
        return waiting.value(p).value_or(defaultValue);
    QSettings &s = reader();
    return s.contains(p) ? textOf(s.value(p)) : defaultValue;
}

bool SettingsStore::save(const QString &section, const QString &key, const QString &value) {
    return change(section, key, value);
}

bool SettingsStore::remove(const QString &section, const QString &key) {
    return change(section, key, std::nullopt);
}

bool SettingsStore::contains(const QString &section, const QString &key) {
    const QString p = path(section, key);
    const Values &waiting = unsaved();
    if (waiting.contains(p))
        return waiting.value(p).has_value();
    return reader().contains(p);
}

QString SettingsStore::fileName() { return storeFile(); }

void SettingsStore::clearAll() {
    unsaved().clear();
    writeStore(true);
}

void SettingsStore::setFailureNotice(FailureNotice notice) { failureNotice() = std::move(notice); }

SettingsChange::SettingsChange() { ++g_openChanges; }

SettingsChange::~SettingsChange() { commit(); }

bool SettingsChange::commit() {
    if (!open)
        return true;
    open = false;
    if (--g_openChanges > 0 || unsaved().isEmpty())
        return true;
    return writeStore();
}

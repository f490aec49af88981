#include "platform/SettingsStore.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <optional>

#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"

namespace {
QString storeFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Pelorin/Pelorin.conf";
}

// Values by "section/key" ("key" alone for those without a section).
using Stored = QMap<QString, QString>;

// What the file held when it was last read or written. The store reads and writes the file itself:
// QSettings' writer can take a short write without noticing, and its reader keeps a parsed copy
// that a rewrite of the same size within the same moment does not renew.
Stored &fileValues() {
    static Stored v;
    return v;
}
bool g_fileRead = false;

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

void notify(const QString &text) {
    if (failureNotice())
        failureNotice()(text);
    else
        qWarning().noquote() << text;
}

QString path(const QString &section, const QString &key) { return section.isEmpty() ? key : section + '/' + key; }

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
// holds a separator or starts or ends with a blank of any kind. Other characters go in as UTF-8.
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
    // The reader trims every kind of blank (U+00A0, U+3000, U+2028 too) that is not quoted.
    if (quotes || (!out.isEmpty() && (out.front().isSpace() || out.back().isSpace())))
        out = QLatin1Char('"') + out + QLatin1Char('"');
    return out.toUtf8();
}

// A text value; one that starts with "@" is doubled, as "@" marks the reader's own forms.
QByteArray escapedString(const QString &text) {
    if (text.contains(QChar::Null))
        return escapedText(QStringLiteral("@String(") + text + QLatin1Char(')'));
    return escapedText(text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text);
}

QByteArray iniBytes(const Stored &values) {
    QMap<QString, QMap<QString, QString>> sections;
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
            out += escapedName(k.key()) + '=' + escapedString(k.value()) + '\n';
    }
    return out;
}

// ---- The INI reader: the writer's forms, and what people write by hand ----

int hexValue(char16_t u) {
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The value of `digits` hex digits at `at`, or nothing.
std::optional<char16_t> hexAt(const QString &text, qsizetype at, int digits) {
    if (at + digits > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hexValue(text.at(at + i).unicode());
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return char16_t(value);
}

// A section or key name: "\" is "/", %XX and %UXXXX are characters; anything else stands.
QString unescapedName(const QString &name) {
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('\\')) {
            out += QLatin1Char('/');
        } else if (c == QLatin1Char('%') && i + 1 < name.size() && name.at(i + 1) == QLatin1Char('U') &&
                   hexAt(name, i + 2, 4)) {
            out += QChar(*hexAt(name, i + 2, 4));
            i += 5;
        } else if (c == QLatin1Char('%') && hexAt(name, i + 1, 2)) {
            out += QChar(*hexAt(name, i + 1, 2));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// A value's text: quotes gone, escapes read; blanks around it go unless quoted. Commas and
// semicolons stand as they were written.
QString unescapedValue(const QString &raw) {
    QString out;
    qsizetype keep = 0;  // the end of the last character that was quoted or escaped
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            keep = out.size();
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += c;
            if (quoted)
                keep = out.size();
            continue;
        }
        const char16_t e = raw.at(++i).unicode();
        switch (e) {
        case 'a': out += QLatin1Char('\a'); break;
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'v': out += QLatin1Char('\v'); break;
        case 'x': {
            int value = 0;
            while (i + 1 < raw.size() && hexValue(raw.at(i + 1).unicode()) >= 0)
                value = (value * 16 + hexValue(raw.at(++i).unicode())) & 0xFFFF;
            out += QChar(char16_t(value));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                for (int n = 0; n < 2 && i + 1 < raw.size() && raw.at(i + 1) >= QLatin1Char('0') &&
                                raw.at(i + 1) <= QLatin1Char('7');
                     ++n)
                    value = value * 8 + (raw.at(++i).unicode() - '0');
                out += QChar(char16_t(value));
            } else {
                out += QChar(e);  // \" \\ \' \? \; \, and any other character stand for themselves
            }
        }
        keep = out.size();
    }
    qsizetype end = out.size();
    while (end > keep && out.at(end - 1).isSpace())
        --end;
    out.truncate(end);
    return out;
}

// The text a value stands for, or nothing for the forms that hold no text (@Invalid(),
// @Variant(...), @ByteArray(...) and the like).
std::optional<QString> textOfValue(const QString &value) {
    if (!value.startsWith(QLatin1Char('@')))
        return value;
    if (value.startsWith(QLatin1String("@@")))
        return value.mid(1);
    if (value.startsWith(QLatin1String("@String(")) && value.endsWith(QLatin1Char(')')))
        return value.mid(8, value.size() - 9);
    static const char *const kOtherForms[] = {"@Invalid(", "@Variant(", "@ByteArray(", "@DateTime(",
                                              "@Rect(",    "@Size(",    "@Point("};
    for (const char *form : kOtherForms)
        if (value.startsWith(QLatin1String(form)) && value.endsWith(QLatin1Char(')')))
            return std::nullopt;
    return value;
}

struct Reading {
    Stored values;
    QStringList dropped;  // lines the store cannot hold, as written
};

Reading readIni(const QByteArray &bytes) {
    Reading r;
    QString section;
    // Keys under a header the store cannot hold go with it: they belong to no section it knows,
    // and must not land in the one before.
    bool sectionHeld = true;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(line);
        const QString trimmed = decoded.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const bool header = trimmed.startsWith(QLatin1Char('['));
        if (utf8.hasError() || (header && !trimmed.endsWith(QLatin1Char(']')))) {
            r.dropped << decoded;
            if (header)
                sectionHeld = false;
            continue;
        }
        if (header) {
            sectionHeld = true;
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            if (name.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                section = QStringLiteral("General");
            else
                section = unescapedName(name);
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? QString() : unescapedName(trimmed.left(equals).trimmed());
        const std::optional<QString> value =
            equals < 0 ? std::nullopt : textOfValue(unescapedValue(trimmed.mid(equals + 1).trimmed()));
        // A lone surrogate is no text: the file could not take such a value back.
        if (!sectionHeld || key.isEmpty() || !value || !value->isValidUtf16()) {
            r.dropped << decoded;
            continue;
        }
        r.values.insert(path(section, key), *value);
    }
    return r;
}

// ---- Reading and writing the file ----

// The file's values; lines it holds that the store cannot are left out, and told once a run.
Stored readStore() {
    QByteArray bytes;
    const QString file = storeFile();
    if (QFileInfo::exists(file) && !readFileBytes(file, bytes))
        return fileValues();  // unreadable now: what it held when last read
    Reading r = readIni(bytes);
    static QSet<QString> told;
    QStringList news;
    for (const QString &line : std::as_const(r.dropped)) {
        if (!told.contains(line))
            news << line;
        told.insert(line);
    }
    if (!news.isEmpty())
        notify(QStringLiteral("Some lines of the settings file ") + file +
               QStringLiteral(" cannot be read and are left out:\r\n") + news.join(QStringLiteral("\r\n")) +
               QStringLiteral("\r\nThey leave the file with the next change of settings."));
    return r.values;
}

const Stored &stored() {
    if (!g_fileRead) {
        fileValues() = readStore();
        g_fileRead = true;
    }
    return fileValues();
}

void tell(const FileError &error) {
    notify(QStringLiteral("The settings could not be saved to ") + storeFile() + QStringLiteral(".\r\n") +
           fileErrorText(error) + QStringLiteral("\r\nThe changes hold only until Pelorin closes."));
}

// Writes the whole file: what it holds now (another instance may have written it meanwhile) with
// the unsaved values applied, through a temporary file and a rename, unless that changes no value.
// Then reads it back.
bool writeStore(bool clear = false) {
    const QString file = storeFile();
    const Stored onDisk = clear ? Stored() : readStore();
    Stored content = onDisk;
    const Values changes = unsaved();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value())
            content.insert(it.key(), *it.value());
        else
            content.remove(it.key());
    }
    const QFileInfo before(file);
    // Values saved as they already were change nothing: the file is left as it is.
    if (!clear && content == onDisk && before.exists()) {
        fileValues() = content;
        g_fileRead = true;
        unsaved().clear();
        return true;
    }
    FileError error;
    // The folder is made on the first save; a full disk then is told as one, not as a missing path.
    if (!makeFolder(before.absolutePath(), &error) || !writeFileBytes(file, iniBytes(content), &error)) {
        tell(error);
        return false;
    }
    // The bytes on the disk, read afresh, must give every value back.
    QByteArray written;
    if (!readFileBytes(file, written, &error)) {
        tell(error);
        return false;
    }
    if (readIni(written).values != content) {
        tell(FileError{FileErrorNumber::DeviceIo, QStringLiteral("The file does not read back as written.")});
        return false;
    }
    fileValues() = content;
    g_fileRead = true;
    unsaved().clear();
    return true;
}

// Whether the file can hold this value under this name: written and read back, it is the same.
bool holds(const QString &p, const QString &value) {
    const Stored one{{p, value}};
    return readIni(iniBytes(one)).values == one;
}

bool change(const QString &section, const QString &key, const std::optional<QString> &value) {
    const QString p = path(section, key);
    if (value && !holds(p, *value)) {
        notify(QStringLiteral("The settings file ") + storeFile() + QStringLiteral(" cannot hold the value given for ") +
               section + QLatin1Char('/') + key +
               QStringLiteral(": it has a character that cannot be written there. The setting keeps its value."));
        return false;
    }
    unsaved().insert(p, value);
    return g_openChanges > 0 || writeStore();
}
}  // namespace

QString SettingsStore::get(const QString &section, const QString &key, const QString &defaultValue) {
    const QString p = path(section, key);
    const Values &waiting = unsaved();
    if (waiting.contains(p))
        return waiting.value(p).value_or(defaultValue);
    return stored().value(p, defaultValue);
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
    return stored().contains(p);
}

QString SettingsStore::fileName() { return storeFile(); }

void SettingsStore::readFile() {
    fileValues() = readStore();
    g_fileRead = true;
}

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

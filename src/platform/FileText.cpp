#include "platform/FileText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "platform/Conversions.h"
#include "platform/SafeWrite.h"

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned bytes.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct ByteOrderMark {
    QByteArrayView bytes;
    TextFileFormat::Encoding encoding;
};
// UTF-32 LE comes before UTF-16 LE: its mark starts with the same two bytes.
const ByteOrderMark kMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), TextFileFormat::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), TextFileFormat::Utf32BE},
    {QByteArrayView("\xEF\xBB\xBF", 3), TextFileFormat::Utf8},
    {QByteArrayView("\xFF\xFE", 2), TextFileFormat::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), TextFileFormat::Utf16BE},
};

QStringConverter::Encoding converterFor(TextFileFormat::Encoding e) {
    switch (e) {
    case TextFileFormat::Utf16LE: return QStringConverter::Utf16LE;
    case TextFileFormat::Utf16BE: return QStringConverter::Utf16BE;
    case TextFileFormat::Utf32LE: return QStringConverter::Utf32LE;
    case TextFileFormat::Utf32BE: return QStringConverter::Utf32BE;
    default: return QStringConverter::Utf8;
    }
}

QByteArrayView markFor(TextFileFormat::Encoding e) {
    for (const ByteOrderMark &m : kMarks)
        if (m.encoding == e)
            return m.bytes;
    return {};
}

// Unicode text without a byte-order mark. A leading U+FEFF is a character of the text, not a
// mark to drop (a file may start with two marks).
QByteArray encodeUnicode(const QString &text, TextFileFormat::Encoding e) {
    QStringEncoder encoder(converterFor(e), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Decodes Unicode bytes; false unless encoding the text again gives back the very same bytes,
// so nothing a save writes can differ from what was read.
bool decodeExactly(QByteArrayView bytes, TextFileFormat::Encoding e, QString &text) {
    QStringDecoder decoder(converterFor(e),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError() && QByteArrayView(encodeUnicode(text, e)) == bytes;
}

// The errno a Qt error text stands for (Qt words them with qt_error_string); 0 when none.
int errnoOf(const QString &systemText) {
    for (int e : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR})
        if (systemText == qt_error_string(e))
            return e;
    return 0;
}

FileError errorOf(QFileDevice::FileError kind, const QString &systemText, const QString &path, bool writing) {
    FileError e{FileErrorNumber::DeviceIo, systemText, kind == QFileDevice::OpenError};
    switch (errnoOf(systemText)) {
    case ENOSPC:
    case EDQUOT: e.number = FileErrorNumber::DiskFull; return e;
    case EACCES:
    case EPERM:
    case EROFS: e.number = FileErrorNumber::PermissionDenied; return e;
    default: break;
    }
    switch (kind) {
    case QFileDevice::OpenError:
        // A save that cannot create its file in an existing folder is refused, not "not found".
        e.number = !QFileInfo(QFileInfo(path).absolutePath()).isDir() ? FileErrorNumber::PathNotFound
                   : QFileInfo::exists(path) || writing               ? FileErrorNumber::PermissionDenied
                                                                      : FileErrorNumber::FileNotFound;
        break;
    case QFileDevice::PermissionsError: e.number = FileErrorNumber::PermissionDenied; break;
    case QFileDevice::ResourceError:
        if (writing)
            e.number = FileErrorNumber::DiskFull;  // Qt's word for ENOSPC
        break;
    default: break;
    }
    return e;
}

void setError(FileError *error, FileError e) {
    if (error)
        *error = std::move(e);
}

constexpr size_t kDigestSeed = 0x9E3779B97F4A7C15u;
// A file system's clock may move in steps of up to two seconds (FAT): a file changed within a step
// of the moment it was stamped may keep its time.
constexpr qint64 kClockStepNs = 2'000'000'000;

size_t digestOf(QByteArrayView bytes) { return qHashBits(bytes.data(), size_t(bytes.size()), kDigestSeed); }

qint64 nanoseconds(const timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool statOf(const QString &path, struct stat &st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

FileStamp stampOf(const QString &path, const struct stat &st, const QByteArray &bytes) {
    FileStamp stamp;
    stamp.known = true;
    stamp.path = path;
    stamp.size = bytes.size();  // what was read: a file that grew during the read shows as changed
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    stamp.unsure = stamp.modifiedNs > nanoseconds(now) - kClockStepNs;
    stamp.digest = digestOf(bytes);
    if (bytes.contains('\0'))
        stamp.notTextBytes = bytes;
    return stamp;
}

int windows1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u < 0xA0)  // a C1 code: only the unassigned bytes carry one (see decodeWindows1252)
        return kHigh[u - 0x80] ? -1 : u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

// Counts the line ends of a text as it is decoded: the most common names the file's style, ties
// going to the one met first.
class LineEndTally {
public:
    void note(int style) {
        if (counts_[style]++ == 0)
            firstMet_[style] = met_++;
    }
    void report(TextFileFormat &format) const {
        int best = TextFileFormat::CrLf;
        for (int style : {TextFileFormat::Lf, TextFileFormat::Cr})
            if (counts_[style] > counts_[best] || (counts_[style] == counts_[best] && firstMet_[style] < firstMet_[best]))
                best = style;
        format.lineEnd = TextFileFormat::LineEnd(best);
        format.mixedLineEnds = met_ > 1;
    }

private:
    qsizetype counts_[3] = {0, 0, 0};  // CrLf, Lf, Cr
    int firstMet_[3] = {3, 3, 3};
    int met_ = 0;
};

// Writes a line end met at s (a CR or an LF) as CR LF and returns the byte or character after
// it; a CR LF is one line end.
template <typename Unit>
const Unit *lineEndToCrLf(const Unit *s, const Unit *end, QChar *&o, LineEndTally &tally) {
    int style = TextFileFormat::Lf;
    if (*s == '\r') {
        style = s + 1 < end && s[1] == '\n' ? TextFileFormat::CrLf : TextFileFormat::Cr;
        s += style == TextFileFormat::CrLf;
    }
    tally.note(style);
    *o++ = QLatin1Char('\r');
    *o++ = QLatin1Char('\n');
    return s + 1;
}

// The most characters decoding `bytes` into CR LF text can give: one per byte, and one more
// per line end.
qsizetype crLfRoom(QByteArrayView bytes) {
    return bytes.size() + std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r');
}

// Decodes strict UTF-8 (exactly what encoding the text again gives back byte for byte: no
// overlong forms, no surrogates, nothing past U+10FFFF) into CR LF text, in one pass. False at
// the first byte that is not such UTF-8. `ascii` tells whether every byte was ASCII.
bool decodeUtf8WithCrLf(QByteArrayView bytes, QString &out, LineEndTally &tally, bool &ascii) {
    ascii = true;
    out = QString(crLfRoom(bytes), Qt::Uninitialized);
    QChar *o = out.data();
    const auto *s = reinterpret_cast<const uchar *>(bytes.data()), *end = s + bytes.size();
    while (s < end) {
        const uchar b = *s;
        if (b < 0x80) {
            if (b == '\r' || b == '\n')
                s = lineEndToCrLf(s, end, o, tally);
            else
                *o++ = QChar(b), ++s;
            continue;
        }
        ascii = false;
        // The lead byte fixes the length and the range of the second byte.
        int more;
        uchar low = 0x80, high = 0xBF;
        char32_t code;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1, code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2, code = b & 0x0F;
            low = b == 0xE0 ? 0xA0 : 0x80;
            high = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3, code = b & 0x07;
            low = b == 0xF0 ? 0x90 : 0x80;
            high = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - s <= more || s[1] < low || s[1] > high)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((s[k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[k] & 0x3F);
        }
        s += more + 1;
        if (QChar::requiresSurrogates(code)) {
            *o++ = QChar(QChar::highSurrogate(code));
            *o++ = QChar(QChar::lowSurrogate(code));
        } else {
            *o++ = QChar(char16_t(code));
        }
    }
    out.truncate(o - out.constData());
    return true;
}

QString decode1252WithCrLf(QByteArrayView bytes, LineEndTally &tally) {
    QString out(crLfRoom(bytes), Qt::Uninitialized);
    QChar *o = out.data();
    const auto *s = reinterpret_cast<const uchar *>(bytes.data()), *end = s + bytes.size();
    while (s < end) {
        const uchar b = *s;
        if (b == '\r' || b == '\n') {
            s = lineEndToCrLf(s, end, o, tally);
            continue;
        }
        // The unassigned bytes keep their C1 code point so they survive a round trip.
        *o++ = (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80]) ? QChar(kHigh[b - 0x80]) : QChar(b);
        ++s;
    }
    out.truncate(o - out.constData());
    return out;
}

// Decoded text (UTF-16 or UTF-32) with its line ends as CR LF.
QString crLfOfDecoded(const QString &raw, LineEndTally &tally) {
    QString out(raw.size() + raw.count(QLatin1Char('\n')) + raw.count(QLatin1Char('\r')), Qt::Uninitialized);
    QChar *o = out.data();
    const char16_t *s = reinterpret_cast<const char16_t *>(raw.utf16()), *end = s + raw.size();
    while (s < end) {
        if (*s == u'\r' || *s == u'\n')
            s = lineEndToCrLf(s, end, o, tally);
        else
            *o++ = QChar(*s++);
    }
    out.truncate(o - out.constData());
    return out;
}

// What readTextFile gives for a file's bytes: decoded as decodeText decodes them, with every
// line end as CR LF, in a single pass over the bytes for UTF-8 and Windows-1252.
QString decodeWithCrLf(const QByteArray &bytes, TextFileFormat &format) {
    LineEndTally tally;
    QString text;
    const QByteArrayView utf8Mark = markFor(TextFileFormat::Utf8);
    const bool wideMark = std::any_of(std::begin(kMarks), std::end(kMarks), [&](const ByteOrderMark &m) {
        return m.encoding != TextFileFormat::Utf8 && bytes.startsWith(m.bytes);
    });
    if (wideMark) {
        text = crLfOfDecoded(decodeText(bytes, format), tally);
    } else {
        format = TextFileFormat{};
        const bool marked = bytes.startsWith(utf8Mark);
        bool ascii = false;
        if (decodeUtf8WithCrLf(QByteArrayView(bytes).sliced(marked ? utf8Mark.size() : 0), text, tally, ascii)) {
            format.encoding = ascii && !marked ? asciiEncodingDeclaredIn(bytes) : TextFileFormat::Utf8;
            format.bom = marked;
        } else {
            tally = LineEndTally();
            text = decode1252WithCrLf(bytes, tally);
        }
    }
    tally.report(format);
    return text;
}
}

namespace {
// How browsers read a page's declaration: names compared without regard to case, after ASCII
// white space is trimmed.
bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

bool equalsNoCase(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool startsWithNoCase(QByteArrayView s, qsizetype at, QByteArrayView word) {
    return at + word.size() <= s.size() && equalsNoCase(s.sliced(at, word.size()), word);
}

QByteArrayView trimmed(QByteArrayView s) {
    while (!s.isEmpty() && isAsciiSpace(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isAsciiSpace(s.back()))
        s.chop(1);
    return s;
}

// The names browsers take for UTF-8 and for Windows-1252 (ISO-8859-1 and US-ASCII among them).
const char *const kUtf8Names[] = {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                                  "x-unicode20utf8"};
const char *const kWindows1252Names[] = {"windows-1252", "iso-8859-1", "us-ascii", "ascii", "latin1", "l1",
                                         "cp1252", "x-cp1252", "cp819", "ibm819", "csisolatin1", "iso-ir-100",
                                         "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "ansi_x3.4-1968"};

TextFileFormat::Encoding encodingNamed(QByteArrayView name) {
    name = trimmed(name);
    for (const char *n : kUtf8Names)
        if (equalsNoCase(name, n))
            return TextFileFormat::Utf8;
    for (const char *n : kWindows1252Names)
        if (equalsNoCase(name, n))
            return TextFileFormat::Windows1252;
    return TextFileFormat::Ascii;
}

// One attribute of a tag from `at`, which moves past it; false at the tag's end (`at` then on
// its ">", or at the end of the bytes).
bool nextAttribute(QByteArrayView s, qsizetype &at, QByteArrayView &name, QByteArrayView &value) {
    while (at < s.size() && (isAsciiSpace(s[at]) || s[at] == '/'))
        ++at;
    if (at >= s.size() || s[at] == '>')
        return false;
    const qsizetype nameStart = at;
    while (at < s.size() && !isAsciiSpace(s[at]) && s[at] != '/' && s[at] != '>' && (s[at] != '=' || at == nameStart))
        ++at;
    name = s.sliced(nameStart, at - nameStart);
    value = {};
    qsizetype p = at;
    while (p < s.size() && isAsciiSpace(s[p]))
        ++p;
    if (p >= s.size() || s[p] != '=')
        return true;
    ++p;
    while (p < s.size() && isAsciiSpace(s[p]))
        ++p;
    if (p < s.size() && (s[p] == '"' || s[p] == '\'')) {
        const qsizetype close = s.indexOf(s[p], p + 1);
        const qsizetype end = close < 0 ? s.size() : close;
        value = s.sliced(p + 1, end - p - 1);
        at = close < 0 ? s.size() : close + 1;
        return true;
    }
    const qsizetype valueStart = p;
    while (p < s.size() && !isAsciiSpace(s[p]) && s[p] != '>')
        ++p;
    value = s.sliced(valueStart, p - valueStart);
    at = p;
    return true;
}

// The encoding named by "charset=" in a Content-Type value, as browsers find it; empty when none.
QByteArrayView charsetInContentType(QByteArrayView content) {
    qsizetype at = 0;
    while (true) {
        qsizetype found = -1;
        for (qsizetype i = at; i + 7 <= content.size(); ++i)
            if (startsWithNoCase(content, i, "charset")) {
                found = i;
                break;
            }
        if (found < 0)
            return {};
        qsizetype p = found + 7;
        while (p < content.size() && isAsciiSpace(content[p]))
            ++p;
        if (p >= content.size() || content[p] != '=') {
            at = found + 7;
            continue;
        }
        ++p;
        while (p < content.size() && isAsciiSpace(content[p]))
            ++p;
        if (p < content.size() && (content[p] == '"' || content[p] == '\'')) {
            const qsizetype close = content.indexOf(content[p], p + 1);
            return close < 0 ? QByteArrayView() : content.sliced(p + 1, close - p - 1);
        }
        const qsizetype start = p;
        while (p < content.size() && !isAsciiSpace(content[p]) && content[p] != ';')
            ++p;
        return content.sliced(start, p - start);
    }
}

// The encoding named by the first META that names one (its charset, or an http-equiv
// Content-Type's), before the page's BODY; empty when none does. Comments are skipped.
QByteArrayView charsetOfMeta(QByteArrayView s) {
    for (qsizetype at = s.indexOf('<'); at >= 0; at = s.indexOf('<', at + 1)) {
        if (startsWithNoCase(s, at, "<!--")) {
            const qsizetype end = s.indexOf("-->", at + 2);
            if (end < 0)
                return {};
            at = end + 2;
            continue;
        }
        if (startsWithNoCase(s, at, "<body") &&
            (at + 5 == s.size() || isAsciiSpace(s[at + 5]) || s[at + 5] == '>' || s[at + 5] == '/'))
            return {};
        if (!startsWithNoCase(s, at, "<meta") || at + 5 >= s.size() || !(isAsciiSpace(s[at + 5]) || s[at + 5] == '/'))
            continue;
        qsizetype p = at + 5;
        QByteArrayView name, value, charset, httpEquiv, content;
        while (nextAttribute(s, p, name, value)) {
            if (equalsNoCase(name, "charset"))
                charset = value;
            else if (equalsNoCase(name, "http-equiv"))
                httpEquiv = value;
            else if (equalsNoCase(name, "content"))
                content = value;
        }
        if (!trimmed(charset).isEmpty())
            return charset;
        if (equalsNoCase(trimmed(httpEquiv), "content-type")) {
            const QByteArrayView named = charsetInContentType(content);
            if (!trimmed(named).isEmpty())
                return named;
        }
        at = p;
    }
    return {};
}
}

TextFileFormat::Encoding asciiEncodingDeclaredIn(QByteArrayView bytes) {
    const QByteArrayView meta = charsetOfMeta(bytes);
    if (!meta.isEmpty())
        return encodingNamed(meta);
    // An XML declaration at the very start: its encoding, or UTF-8, which XML reads a file as
    // when the declaration names none.
    if (bytes.startsWith("<?xml") && bytes.size() > 5 && isAsciiSpace(bytes[5])) {
        const qsizetype end = bytes.indexOf("?>");
        const QByteArrayView declaration = bytes.sliced(5, (end < 0 ? bytes.size() : end) - 5);
        qsizetype p = 0;
        QByteArrayView name, value;
        while (nextAttribute(declaration, p, name, value))
            if (name == "encoding" && !trimmed(value).isEmpty())
                return encodingNamed(value);
        return TextFileFormat::Utf8;
    }
    return TextFileFormat::Windows1252;
}

QString decodeWindows1252(const QByteArray &bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // The unassigned bytes keep their C1 code point so they survive a round trip.
        *d++ = (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80]) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

namespace {
// Text in a one-byte encoding: `byteOf` gives a character's byte, or -1 for a character the
// encoding has no byte for, which becomes a numeric character reference.
QByteArray encodeWithReferences(const QString &text, int (*byteOf)(char16_t), int *references) {
    QByteArray out;
    out.reserve(text.size());
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const int byte = byteOf(u);
        if (byte >= 0) {
            out += char(byte);
            continue;
        }
        // A character outside the code page is written as a reference to it; a surrogate pair
        // is one character.
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(u, text[++i].unicode());
        out += "&#" + QByteArray::number(uint(code)) + ';';
        ++count;
    }
    if (references)
        *references = count;
    return out;
}

int asciiByte(char16_t u) { return u < 0x80 ? int(u) : -1; }
}

QByteArray encodeWindows1252(const QString &text, int *references) {
    return encodeWithReferences(text, windows1252Byte, references);
}

QString decodeText(const QByteArray &bytes, TextFileFormat &format) {
    format = TextFileFormat{};
    QString text;
    for (const ByteOrderMark &m : kMarks) {
        if (bytes.startsWith(m.bytes) && decodeExactly(QByteArrayView(bytes).sliced(m.bytes.size()), m.encoding, text)) {
            format.encoding = m.encoding;
            format.bom = true;
            return text;
        }
    }
    if (decodeExactly(bytes, TextFileFormat::Utf8, text)) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        format.encoding = ascii ? asciiEncodingDeclaredIn(bytes) : TextFileFormat::Utf8;
        return text;
    }
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString &text, const TextFileFormat &format, int *references) {
    const QString body = fromCrLf(text, format.lineEnd);
    if (references)
        *references = 0;
    if (format.encoding == TextFileFormat::Windows1252)
        return encodeWindows1252(body, references);
    if (format.encoding == TextFileFormat::Ascii)
        return encodeWithReferences(body, asciiByte, references);
    QByteArray bytes;
    if (format.bom || format.encoding != TextFileFormat::Utf8)
        bytes = markFor(format.encoding).toByteArray();
    return bytes + encodeUnicode(body, format.encoding);
}

QString toCrLf(const QString &text) {
    const qsizetype breaks = text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'));
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            *o++ = QLatin1Char('\r');
            *o++ = QLatin1Char('\n');
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            *o++ = c;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

QString fromCrLf(const QString &text, TextFileFormat::LineEnd style) {
    if (style == TextFileFormat::CrLf)
        return text;
    // One pass: QString::replace moves the rest of the text for every batch of matches, which
    // takes seconds on a page of some ten megabytes.
    const QChar lineEnd = style == TextFileFormat::Lf ? QLatin1Char('\n') : QLatin1Char('\r');
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            *o++ = lineEnd;
            ++i;
        } else {
            *o++ = text[i];
        }
    }
    out.truncate(o - out.constData());
    return out;
}

bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error, FileStamp *stamp) {
    if (QFileInfo(path).isDir()) {
        setError(error, FileError{FileErrorNumber::PathFileAccess, QStringLiteral("Is a folder"), true});
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, errorOf(f.error(), f.errorString(), path, false));
        return false;
    }
    QByteArray read = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        setError(error, errorOf(f.error(), f.errorString(), path, false));
        return false;
    }
    if (stamp) {
        struct stat st;
        *stamp = ::fstat(f.handle(), &st) == 0 ? stampOf(path, st, read) : FileStamp{};
    }
    bytes = std::move(read);
    return true;
}

TextFileFormat::LineEnd lineEndStyleOf(QStringView raw, bool *mixed) {
    LineEndTally tally;
    const QChar *s = raw.data(), *end = s + raw.size();
    for (const QChar *p = s; p < end; ++p) {
        if (*p == QLatin1Char('\n')) {
            tally.note(TextFileFormat::Lf);
        } else if (*p == QLatin1Char('\r')) {
            const bool crLf = p + 1 < end && p[1] == QLatin1Char('\n');
            tally.note(crLf ? TextFileFormat::CrLf : TextFileFormat::Cr);
            p += crLf;
        }
    }
    TextFileFormat format;
    tally.report(format);
    if (mixed)
        *mixed = format.mixedLineEnds;
    return format.lineEnd;
}

bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error, FileStamp *stamp) {
    QByteArray bytes;
    if (!readFileBytes(path, bytes, error, stamp))
        return false;
    text = decodeWithCrLf(bytes, format);
    return true;
}

bool fileChangedSince(const QString &path, const FileStamp &stamp) {
    if (!stamp.known)
        return false;
    struct stat st;
    if (!statOf(path, st))
        return true;  // gone
    if (qint64(st.st_size) != stamp.size)
        return true;
    if (!stamp.unsure && nanoseconds(st.st_mtim) == stamp.modifiedNs && quint64(st.st_dev) == stamp.device &&
        quint64(st.st_ino) == stamp.inode)
        return false;
    // The time or the file's identity moved, or cannot be trusted: the bytes decide.
    QByteArray bytes;
    if (!readFileBytes(path, bytes))
        return true;
    return bytes.size() != stamp.size || digestOf(bytes) != stamp.digest;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error, FileStamp *stamp) {
    // Another program's change is not written over unasked. A file that is gone is written
    // again: nothing of anyone's is lost by that.
    const auto unchangedSince = [&] {
        if (stamp && stamp->known && stamp->path == path && QFileInfo::exists(path) && fileChangedSince(path, *stamp))
            return FileError{FileErrorNumber::DeviceIo, QStringLiteral("The file was changed by another program"), true,
                             true};
        return FileError{};
    };
    FileError failure;
    const bool written = writeFileSafely(path, bytes, &failure, unchangedSince);
    if (stamp && (written || !failure.copyPath.isEmpty())) {
        // The file is now what this write made of it, whole or cut short by its own failure: no
        // other program's change.
        QByteArray now = bytes;
        struct stat st;
        *stamp = (written || readFileBytes(path, now)) && statOf(path, st) ? stampOf(path, st, now) : FileStamp{};
    }
    if (!written)
        setError(error, failure);
    return written;
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format, FileError *error,
                   int *references, FileStamp *stamp) {
    return writeFileBytes(path, encodeText(text, format, references), error, stamp);
}

bool isAccessError(const FileError &e) {
    return e.number == FileErrorNumber::PermissionDenied || e.number == FileErrorNumber::PathFileAccess;
}

static QString errorDescription(const FileError &error) {
    switch (error.number) {
    case FileErrorNumber::BadFile: return QStringLiteral("Bad file name or number");
    case FileErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case FileErrorNumber::DeviceIo:
        return error.message.isEmpty() ? QStringLiteral("Device I/O error") : error.message;
    case FileErrorNumber::DiskFull: return QStringLiteral("Disk full");
    case FileErrorNumber::PermissionDenied:
        return error.cause == EROFS ? QStringLiteral("Read-only file system") : QStringLiteral("Permission denied");
    case FileErrorNumber::PathFileAccess: return QStringLiteral("Path/File access error");
    case FileErrorNumber::PathNotFound: return QStringLiteral("Path not found");
    default: return QStringLiteral("File error");
    }
}

QString fileErrorText(const FileError &error) {
    QString text = QStringLiteral("Error# ") + signedNumberText(error.number) + QStringLiteral(": ") + errorDescription(error);
    if (!error.copyPath.isEmpty())
        text += QStringLiteral("\r\nThe file could not be put back as it was. A copy of it from before this save is "
                               "kept at ") +
                error.copyPath;
    if (!error.copyFolder.isEmpty())
        text += QStringLiteral("\r\nThe file was not written, as a copy could not be kept in ") + error.copyFolder +
                QLatin1Char('.');
    return text;
}

QString mixedLineEndsNotice(const QString &path, TextFileFormat::LineEnd style) {
    static const QString names[] = {QStringLiteral("CR LF"), QStringLiteral("LF"), QStringLiteral("CR")};
    return path + QStringLiteral("\r\nThe lines of this file end in more than one way (CR LF, LF or CR). Saving it will "
                                 "end every line with ") +
           names[style] + QStringLiteral(", as most of them end now.");
}

QString nulBytesQuestion(const QString &path) {
    return QStringLiteral("This page holds NUL bytes: it is not text, and saving it as a page may change its bytes.\r\n"
                          "Save it to ") +
           path + QStringLiteral(" all the same?");
}

QString changedOnDiskQuestion(const QString &path) {
    return path + QStringLiteral("\r\nAnother program has changed this file since it was opened or last saved here. "
                                 "Saving now replaces its changes with this text.\r\nSave over it all the same?");
}

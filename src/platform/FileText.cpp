#include "platform/FileText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <QDir>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Conversions.h"
#include "platform/TemporaryFiles.h"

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

QFileDevice::FileError g_playedError = QFileDevice::NoError;
QString g_playedText;

// QFileDevice may take a short write without an error; the next attempt then reports why.
bool writeAll(QFileDevice &f, const QByteArray &bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return f.flush();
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
// the first byte that is not such UTF-8.
bool decodeUtf8WithCrLf(QByteArrayView bytes, QString &out, LineEndTally &tally) {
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
        if (decodeUtf8WithCrLf(QByteArrayView(bytes).sliced(marked ? utf8Mark.size() : 0), text, tally)) {
            format.encoding = TextFileFormat::Utf8;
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

QByteArray encodeWindows1252(const QString &text, int *references) {
    QByteArray out;
    out.reserve(text.size());
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const int byte = windows1252Byte(u);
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
        format.encoding = TextFileFormat::Utf8;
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

bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error) {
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

bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error) {
    QByteArray bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    text = decodeWithCrLf(bytes, format);
    return true;
}

void failWritesForTest(QFileDevice::FileError error, const QString &systemText) {
    g_playedError = error;
    g_playedText = systemText;
}

namespace {
// A folder, or a file behind its read-only flag, is refused before anything is written.
bool refusedForWriting(const QFileInfo &info, FileError *error) {
    if (info.isDir()) {
        setError(error, FileError{FileErrorNumber::PathFileAccess, QStringLiteral("Is a folder"), true});
        return true;
    }
    const QFileDevice::Permissions mode = info.permissions();
    // A rename would replace the file behind its read-only flag, so refuse first. The owner's
    // write bit is that flag (root passes every access check); a file this user may not write
    // is refused as well, as rewriting it in place would be.
    if (info.exists() && !((mode & QFileDevice::WriteOwner) && (mode & QFileDevice::WriteUser))) {
        setError(error, FileError{FileErrorNumber::PermissionDenied, QStringLiteral("Read-only file"), true});
        return true;
    }
    return false;
}
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error) {
    if (refusedForWriting(QFileInfo(path), error))
        return false;
    QSaveFile f(path);
    // A file the user may write in a folder that takes no new file (a shared web folder, say) is
    // written in place: a failure then can leave it cut short, but refusing would leave no way
    // to save it at all.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, errorOf(f.error(), f.errorString(), path, true));
        return false;
    }
    const bool played = g_playedError != QFileDevice::NoError;
    if (played || !writeAll(f, bytes) || !f.commit()) {
        setError(error, played ? errorOf(g_playedError, g_playedText, path, true)
                               : errorOf(f.error(), f.errorString(), path, true));
        f.cancelWriting();
        return false;
    }
    return true;
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format, FileError *error,
                   int *references) {
    return writeFileBytes(path, encodeText(text, format, references), error);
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
    case FileErrorNumber::PermissionDenied: return QStringLiteral("Permission denied");
    case FileErrorNumber::PathFileAccess: return QStringLiteral("Path/File access error");
    case FileErrorNumber::PathNotFound: return QStringLiteral("Path not found");
    default: return QStringLiteral("File error");
    }
}

QString fileErrorText(const FileError &error) {
    return QStringLiteral("Error# ") + signedNumberText(error.number) + QStringLiteral(": ") + errorDescription(error);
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

namespace {
constexpr qsizetype kRenameThreads = 8;
}

int writeFilesBytes(QList<FileWrite> &files, const FileWriteHooks &hooks) {
    struct Staged {
        qsizetype index;
        QString temporary;
        QString target;  // the file the temporary one replaces
    };
    // Files end in any order (renames run side by side); the caller hears of them in list order.
    std::mutex finishing;
    std::vector<char> done(size_t(files.size()), 0);
    qsizetype told = 0;
    const auto finish = [&](qsizetype index) {
        const std::lock_guard<std::mutex> lock(finishing);
        done[size_t(index)] = 1;
        for (; told < files.size() && done[size_t(told)]; ++told)
            if (hooks.finished)
                hooks.finished(told);
    };
    const auto stillWanted = [&](qsizetype index) {
        if (!hooks.beforeReplacing)
            return true;
        files[index].error = hooks.beforeReplacing(index);
        return !files[index].error;
    };
    QList<Staged> staged;
    QSet<QString> folders;
    int failed = 0;
    for (qsizetype index = 0; index < files.size(); ++index) {
        FileWrite &w = files[index];
        w.error = FileError{};
        const QFileInfo link(w.path);
        // A link stays a link: its target is what gets rewritten.
        const QFileInfo info(link.isSymLink() ? link.canonicalFilePath() : w.path);
        if (refusedForWriting(link, &w.error)) {
            ++failed;
            finish(index);
            continue;
        }
        if (info.filePath().isEmpty()) {
            if (!stillWanted(index) || !writeFileBytes(w.path, w.bytes, &w.error))
                ++failed;
            finish(index);
            continue;
        }
        QTemporaryFile temporary(temporaryFileTemplate(info.filePath()));
        temporary.setAutoRemove(false);
        if (!temporary.open()) {
            // A folder that takes no new file: the single write knows how to write in place.
            if (!stillWanted(index) || !writeFileBytes(w.path, w.bytes, &w.error))
                ++failed;
            finish(index);
            continue;
        }
        // The new file keeps the old one's permissions, as the single write does.
        if (info.exists())
            temporary.setPermissions(info.permissions());
        const bool played = g_playedError != QFileDevice::NoError;
        if (played || !writeAll(temporary, w.bytes)) {
            w.error = played ? errorOf(g_playedError, g_playedText, w.path, true)
                             : errorOf(temporary.error(), temporary.errorString(), w.path, true);
            temporary.close();
            temporary.remove();
            ++failed;
            finish(index);
            continue;
        }
        temporary.close();
        staged.append({index, temporary.fileName(), info.filePath()});
        folders.insert(info.absolutePath());
    }
    // One sync per file system for the whole batch: every new file is on disk before any old one
    // is replaced, without waiting for the disk once per file.
    bool synced = true;
    for (const QString &folder : folders) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        synced = synced && fd >= 0 && ::syncfs(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!synced) {
        for (const Staged &s : staged) {
            const int fd = ::open(QFile::encodeName(s.temporary).constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
        }
    }
    // Replacing a file makes the file system free the old one, which takes a while each time;
    // several renames at once overlap that work. Each rename stays atomic on its own.
    std::atomic<int> next{0}, renameFailures{0};
    const auto renameStaged = [&] {
        for (int i; (i = next++) < staged.size();) {
            const Staged &s = staged[i];
            const QByteArray temporary = QFile::encodeName(s.temporary);
            const bool wanted = stillWanted(s.index);
            if (wanted && ::rename(temporary.constData(), QFile::encodeName(s.target).constData()) == 0) {
                finish(s.index);
                continue;
            }
            const int code = errno;
            FileWrite &w = files[s.index];
            if (wanted)
                w.error = errorOf(QFileDevice::RenameError, qt_error_string(code), w.path, true);
            ::unlink(temporary.constData());
            ++renameFailures;
            finish(s.index);
        }
    };
    const int threads = int(std::min<qsizetype>(kRenameThreads, staged.size() / 64));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(renameStaged);
    renameStaged();
    for (std::thread &t : helpers)
        t.join();
    failed += renameFailures;
    return failed;
}

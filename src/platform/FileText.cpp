#include "platform/FileText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned bytes.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool isValidUtf8(const QByteArray &bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = dec.decode(bytes);
    return !dec.hasError();
}

FileError makeError(const QFileDevice &f, const QString &path, bool writing = false) {
    int number = FileErrorNumber::PathFileAccess;
    switch (f.error()) {
    case QFileDevice::OpenError:
        // A save that cannot create its file in an existing folder is refused, not "not found".
        number = !QFileInfo(QFileInfo(path).absolutePath()).isDir() ? FileErrorNumber::PathNotFound
                 : QFileInfo::exists(path) || writing               ? FileErrorNumber::PermissionDenied
                                                                    : FileErrorNumber::FileNotFound;
        break;
    case QFileDevice::PermissionsError: number = FileErrorNumber::PermissionDenied; break;
    default: break;
    }
    return FileError{number, f.errorString()};
}

void setError(FileError *error, FileError e) {
    if (error)
        *error = std::move(e);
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

QByteArray encodeWindows1252(const QString &text, bool *lossless) {
    QByteArray out(text.size(), Qt::Uninitialized);
    bool ok = true;
    char *d = out.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u < 0xA0 && !kHigh[u - 0x80])) {
            *d++ = static_cast<char>(u);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u)
                found = i;
        if (found >= 0) {
            *d++ = static_cast<char>(0x80 + found);
        } else {
            *d++ = '?';
            ok = false;
        }
    }
    if (lossless)
        *lossless = ok;
    return out;
}

bool fitsWindows1252(const QString &text) {
    bool ok = true;
    encodeWindows1252(text, &ok);
    return ok;
}

TextFileFormat formatForNewText(const QString &text) {
    TextFileFormat f;
    f.encoding = fitsWindows1252(text) ? TextFileFormat::Windows1252 : TextFileFormat::Utf8;
    return f;
}

QString toCrLf(const QString &text) {
    QString out;
    out.reserve(text.size() + text.size() / 32);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r') {
            out += QLatin1String("\r\n");
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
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
    QFile f(path);
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
        setError(error, QFileInfo(path).isDir() ? FileError{FileErrorNumber::PathFileAccess, "Is a folder"}
                                                : makeError(f, path));
        return false;
    }
    bytes = f.readAll();
    return true;
}

bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error) {
    QByteArray bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    format = TextFileFormat{};
    if (bytes.startsWith("\xEF\xBB\xBF") && isValidUtf8(bytes)) {
        format.encoding = TextFileFormat::Utf8;
        format.utf8Bom = true;
        bytes.remove(0, 3);
    } else if (isValidUtf8(bytes)) {
        format.encoding = TextFileFormat::Utf8;
    }
    const QString raw = format.encoding == TextFileFormat::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
    // The first line break found names the file's style.
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n') {
            format.lineEnd = TextFileFormat::Lf;
            break;
        }
        if (raw[i] == '\r') {
            format.lineEnd = (i + 1 < raw.size() && raw[i + 1] == '\n') ? TextFileFormat::CrLf : TextFileFormat::Cr;
            break;
        }
    }
    text = format.lineEnd == TextFileFormat::CrLf && !raw.contains(QRegularExpression("\r(?!\n)|(?<!\r)\n"))
               ? raw
               : toCrLf(raw);
    return true;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error) {
    const QFileInfo info(path);
    const QFileDevice::Permissions mode = info.permissions();
    // A rename would replace the file behind its read-only flag, so refuse first. The owner's
    // write bit is that flag (root passes every access check); a file this user may not write
    // is refused as well, as rewriting it in place would be.
    if (info.exists() && !info.isDir() && !((mode & QFileDevice::WriteOwner) && (mode & QFileDevice::WriteUser))) {
        setError(error, FileError{FileErrorNumber::PermissionDenied, "Read-only file"});
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        setError(error, makeError(f, path, true));
        return false;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        setError(error, makeError(f, path, true));
        f.cancelWriting();
        return false;
    }
    return true;
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format, FileError *error) {
    const QString body = fromCrLf(text, format.lineEnd);
    QByteArray bytes;
    if (format.encoding == TextFileFormat::Utf8) {
        if (format.utf8Bom)
            bytes = "\xEF\xBB\xBF";
        bytes += body.toUtf8();
    } else {
        bool lossless = true;
        bytes = encodeWindows1252(body, &lossless);
        // Never write after a lossy conversion: characters outside the code page go out as UTF-8.
        if (!lossless)
            bytes = body.toUtf8();
    }
    return writeFileBytes(path, bytes, error);
}

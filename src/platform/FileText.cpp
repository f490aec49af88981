#include "platform/FileText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/OpenedFile.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

namespace {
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

bool statOf(const QString &path, struct stat &st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

FileError stoppedReadError() {
    FileError e{FileErrorNumber::DeviceIo, QStringLiteral("Stopped")};
    e.cause = kReadStopped;
    return e;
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
// The same from `o` on, with room enough there; `o` ends after the last character written.
bool decodeUtf8Into(QByteArrayView bytes, QChar *&o, LineEndTally &tally, bool &ascii);

bool decodeUtf8WithCrLf(QByteArrayView bytes, QString &out, LineEndTally &tally, bool &ascii) {
    out = QString(crLfRoom(bytes), Qt::Uninitialized);
    QChar *o = out.data();
    const bool decoded = decodeUtf8Into(bytes, o, tally, ascii);
    out.truncate(o - out.constData());
    return decoded;
}

bool decodeUtf8Into(QByteArrayView bytes, QChar *&o, LineEndTally &tally, bool &ascii) {
    ascii = true;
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
        *o++ = QChar(windows1252Char(b));
        ++s;
    }
    out.truncate(o - out.constData());
    return out;
}

// Decoded text (UTF-16, UTF-32 or a declared charset), taken a piece at a time, with its line
// ends as CR LF. A CR that ends one piece and an LF that starts the next are one line end.
class CrLfText {
public:
    // `room`: the characters the text is expected to take at most, made room for once; what
    // `out` already holds serves when it is as large (a failed reading's, given back only
    // later, so that the C library does not keep a page's worth of freed memory for itself).
    CrLfText(QString &out, qsizetype room, LineEndTally &tally) : out_(out), tally_(tally) {
        if (out_.size() < room)
            out_ = QString(room, Qt::Uninitialized);
        o_ = out_.data();
    }
    void append(QStringView piece) {
        // Two characters for each of the piece's, should a piece ever exceed what was expected.
        const qsizetype used = o_ - out_.constData();
        if (out_.size() - used < 2 * piece.size() + 2) {
            out_.resize(std::max(2 * out_.size(), used + 2 * piece.size() + 2));
            o_ = out_.data() + used;
        }
        const QChar *s = piece.data(), *end = s + piece.size();
        while (s < end) {
            if (pendingCr_) {
                pendingCr_ = false;
                const bool crLf = *s == QLatin1Char('\n');
                lineEnd(crLf ? TextFileFormat::CrLf : TextFileFormat::Cr);
                s += crLf;
                continue;
            }
            const QChar *stop =
                std::find_if(s, end, [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
            o_ = std::copy(s, stop, o_);
            if (stop == end)
                break;
            if (*stop == QLatin1Char('\r'))
                pendingCr_ = true;
            else
                lineEnd(TextFileFormat::Lf);
            s = stop + 1;
        }
    }
    void clear() {
        o_ = out_.data();
        pendingCr_ = false;
        tally_ = LineEndTally();
    }
    void finish() {
        if (pendingCr_)
            lineEnd(TextFileFormat::Cr);
        pendingCr_ = false;
        out_.truncate(o_ - out_.constData());
    }
    // Hands what was written since the last hand-over to `to` and writes on from the start of
    // the room; a CR that may yet be met by an LF stays held.
    void handOver(const std::function<void(QStringView)> &to) {
        to(QStringView(out_.constData(), o_ - out_.constData()));
        o_ = out_.data();
    }

private:
    void lineEnd(int style) {
        tally_.note(style);
        *o_++ = QLatin1Char('\r');
        *o_++ = QLatin1Char('\n');
    }
    QString &out_;
    LineEndTally &tally_;
    QChar *o_ = nullptr;
    bool pendingCr_ = false;
};

// The steps by which decodeWithCrLf chooses a file's decoding, over the ways the text is put
// out: `Out` decodes bytes with a byte-order mark for a wide encoding (wide), bytes of the
// page's declared charset (declared, false when they do not fit it), UTF-8 (utf8, false at its
// first byte that is not) and Windows-1252 (windows1252), with CR LF line ends, and voids what it
// put out so far when the steps start again (restart).
template <typename Out>
void decodeStepsWithCrLf(const QByteArray &bytes, TextFileFormat &format, Out &out) {
    LineEndTally tally;
    const QByteArrayView utf8Mark = utf8ByteOrderMark();
    if (!wideByteOrderMarkOf(bytes).isEmpty()) {
        out.wide(bytes, format, tally);
        tally.report(format);
        return;
    }
    format = TextFileFormat{};
    const auto restart = [&] {
        tally = LineEndTally();
        out.restart();
    };
    const bool marked = bytes.startsWith(utf8Mark);
    // A page in the charset that switches with escapes (ISO-2022-JP) is all ASCII bytes and
    // would be read as UTF-8 first: read it in its charset straight away, and only once.
    // Every step below asks the one search for the page's declaration.
    PageDeclaration declared(bytes);
    const bool escapes = !marked && asciiReadInDeclaredCharset(declared);
    QByteArray unfitCharset;
    CharsetMisfit misfit;
    if (escapes) {
        if (!declared.leavesWindows1252() && out.declared(declared, format, tally)) {
            tally.report(format);
            return;
        }
        unfitCharset = format.unfitCharset;
        misfit = format.misfit;
        format = TextFileFormat{};
        restart();
    }
    bool ascii = false;
    if (out.utf8(QByteArrayView(bytes).sliced(marked ? utf8Mark.size() : 0), tally, ascii) &&
        (!ascii || marked || !escapes)) {
        format.encoding = ascii && !marked ? asciiEncodingDeclaredIn(declared) : TextFileFormat::Utf8;
        format.bom = marked;
    } else {
        restart();
        format.unfitCharset = unfitCharset;
        format.misfit = misfit;
        if (escapes || declared.leavesWindows1252() || !out.declared(declared, format, tally)) {
            restart();
            out.windows1252(bytes, tally);
        }
    }
    tally.report(format);
}

// The decoding steps handing the text out a piece at a time, from about this many bytes each:
// the text of a large file is never held whole.
constexpr qsizetype kPieceBytes = 1 << 18;

// The place before which `bytes` may be cut into pieces near `at`: not inside a character of
// `unit` bytes, a UTF-8 sequence (`utf8`) or a CR LF.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype at, qsizetype unit, bool utf8) {
    if (at >= bytes.size())
        return bytes.size();
    at -= at % unit;
    // A character takes four bytes at most; more bytes that carry on one are no UTF-8 anyway.
    for (int k = 0; utf8 && k < 3 && (uchar(bytes[at]) & 0xC0) == 0x80; ++k)
        --at;
    if (at > 0 && bytes[at - 1] == '\r' && at < bytes.size())
        at = at > unit ? at - unit : at + unit;
    return at;
}

// The decoding steps into one whole text, in a single pass over the bytes for UTF-8 and
// Windows-1252, and a piece at a time for a declared charset.
// How much of a file's bytes a decoding that can be stopped decodes between two calls of its
// `between`: fresh memory for the text makes this the slowest part of a read.
constexpr qsizetype kDecodePart = qsizetype(2) << 20;

struct WholeText {
    QString &text;
    // Runs between two parts of a UTF-8 decoding; its false stops the decoding, and every step after.
    const std::function<bool()> &between;
    bool stopped = false;
    void wide(const QByteArray &bytes, TextFileFormat &format, LineEndTally &tally) {
        const QString decoded = decodeText(bytes, format);
        CrLfText out(text, decoded.size() + decoded.count(QLatin1Char('\n')) + decoded.count(QLatin1Char('\r')), tally);
        out.append(decoded);
        out.finish();
    }
    bool declared(PageDeclaration &page, TextFileFormat &format, LineEndTally &tally) {
        if (stopped)
            return false;
        CrLfText out(text, crLfRoom(page.bytes()), tally);
        if (!decodeInDeclaredCharset(page, {[&](QStringView piece) { out.append(piece); }, [&] { out.clear(); }},
                                     format))
            return false;
        out.finish();
        return true;
    }
    bool utf8(QByteArrayView bytes, LineEndTally &tally, bool &ascii) {
        if (!between)
            return decodeUtf8WithCrLf(bytes, text, tally, ascii);
        // A part at a time into the one text, never cut inside a character or a CR LF.
        text = QString(crLfRoom(bytes), Qt::Uninitialized);
        QChar *o = text.data();
        ascii = true;
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype end = pieceEnd(bytes, at + readPartBytes(kDecodePart), 1, true);
            bool asciiPart = false;
            if (!decodeUtf8Into(bytes.sliced(at, end - at), o, tally, asciiPart))
                return false;
            ascii = ascii && asciiPart;
            at = end;
            if (at < bytes.size() && !between()) {
                stopped = true;
                return false;
            }
        }
        text.truncate(o - text.constData());
        return true;
    }
    void windows1252(QByteArrayView bytes, LineEndTally &tally) {
        if (!stopped)
            text = decode1252WithCrLf(bytes, tally);
    }
    void restart() {}
};

struct TextInPieces {
    const DecodedPieces &pieces;
    QString room;
    void wide(const QByteArray &bytes, TextFileFormat &format, LineEndTally &tally) {
        // Each piece is decoded as the whole file would be: its byte-order mark, then its bytes.
        const QByteArrayView mark = wideByteOrderMarkOf(bytes);
        const qsizetype unit = mark.size() == 4 ? 4 : 2;
        CrLfText out(room, 0, tally);
        QByteArray piece;
        for (qsizetype at = mark.size(); at < bytes.size();) {
            qsizetype end = std::min(bytes.size(), at + kPieceBytes);
            end = end < bytes.size() ? end - (end - mark.size()) % unit : end;
            piece = mark.toByteArray();
            piece += QByteArrayView(bytes).sliced(at, end - at);
            out.append(decodeText(piece, format));
            out.handOver(pieces.append);
            at = end;
        }
        if (bytes.size() == mark.size())
            decodeText(bytes, format);
        out.finish();
        out.handOver(pieces.append);
    }
    bool declared(PageDeclaration &page, TextFileFormat &format, LineEndTally &tally) {
        CrLfText out(room, 0, tally);
        if (!decodeInDeclaredCharset(page,
                                     {[&](QStringView piece) {
                                          out.append(piece);
                                          out.handOver(pieces.append);
                                      },
                                      [&] {
                                          out.clear();
                                          pieces.clear();
                                      }},
                                     format))
            return false;
        out.finish();
        out.handOver(pieces.append);
        return true;
    }
    bool utf8(QByteArrayView bytes, LineEndTally &tally, bool &ascii) {
        ascii = true;
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype end = pieceEnd(bytes, at + kPieceBytes, 1, true);
            bool asciiPiece = false;
            if (!decodeUtf8WithCrLf(bytes.sliced(at, end - at), room, tally, asciiPiece))
                return false;
            ascii = ascii && asciiPiece;
            pieces.append(room);
            at = end;
        }
        return true;
    }
    void windows1252(QByteArrayView bytes, LineEndTally &tally) {
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype end = pieceEnd(bytes, at + kPieceBytes, 1, false);
            pieces.append(decode1252WithCrLf(bytes.sliced(at, end - at), tally));
            at = end;
        }
    }
    void restart() { pieces.clear(); }
};

// What readTextFile gives for a file's bytes: decoded as decodeText decodes them, with every
// line end as CR LF. False when `between` stopped it.
bool decodeWithCrLf(const QByteArray &bytes, TextFileFormat &format, QString &text,
                    const std::function<bool()> &between) {
    WholeText out{text, between};
    decodeStepsWithCrLf(bytes, format, out);
    return !out.stopped;
}
}

QByteArray encodeText(const QString &text, const TextFileFormat &format, WrittenReferences *references) {
    QByteArray bytes;
    encodeTextInto(bytes, text, format, references);
    return bytes;
}

void encodeTextInto(QByteArray &bytes, const QString &text, const TextFileFormat &format,
                    WrittenReferences *references) {
    encodeInFormatInto(bytes, fromCrLf(text, format.lineEnd), format, references);
    // A write's own room is at most about four times its bytes (two bytes a character for
    // ISO-2022-JP, the allocator rounding up to a power of two); much more is what a larger page
    // left, which a buffer kept from save to save would otherwise hold for good. A megabyte or so
    // is not worth giving back.
    constexpr qsizetype kAlwaysKept = 1 << 20, kMuchLarger = 8;
    if (bytes.capacity() > kAlwaysKept && bytes.capacity() > kMuchLarger * bytes.size())
        bytes.squeeze();
}

void TextEncoderInPieces::encode(const QString &piece, QByteArray &bytes) {
    QString text = held_.isEmpty() ? piece : held_ + piece;
    held_.clear();
    if (!text.isEmpty()) {
        const QChar last = text.back();
        if (last == QLatin1Char('\r') || last.isHighSurrogate()) {
            held_ = last;
            text.chop(1);
        }
    }
    encodeInFormatInto(bytes, fromCrLf(text, format_.lineEnd), format_, nullptr, !marked_);
    marked_ = true;
}

void TextEncoderInPieces::finish(QByteArray &bytes) {
    const QString rest = held_;
    held_.clear();
    encodeInFormatInto(bytes, fromCrLf(rest, format_.lineEnd), format_, nullptr, !marked_);
    marked_ = true;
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

bool readFileBytes(const QString &path, QByteArray &bytes, FileError *error, FileStamp *stamp,
                   const std::function<bool()> &between) {
    return readFileBytes(OpenedFile(path), bytes, error, stamp, between);
}

bool readFileBytes(const OpenedFile &file, QByteArray &bytes, FileError *error, FileStamp *stamp,
                   const std::function<bool()> &between) {
    // Only a regular file is read: a named pipe with no writer would hold the read for ever. A
    // file is read only as far as its size, and only up to kLargestFileRead: a device-like file
    // that says it is empty could otherwise be read for ever.
    const QString &path = file.path();
    if (!file.isOpen()) {
        const int code = file.openErrno();
        const struct stat &st = file.status();
        if (code == EINVAL && st.st_mode != 0 && !S_ISREG(st.st_mode))
            setError(error, notRegularFileError(S_ISDIR(st.st_mode)));
        else if (code == ELOOP)
            setError(error, refusedReadError(code, path));
        else
            setError(error, errorOf(QFileDevice::OpenError, qt_error_string(code), path, false));
        return false;
    }
    struct stat st = file.status();
    QByteArray read;
    if (const int code = readAll(file.descriptor(), st, read, between); code != 0) {
        const bool refused = code == kFileTooLarge || code == kFileLongerThanItsSize || code == kFileChangedWhileRead;
        setError(error, refused                ? refusedReadError(code, path)
                        : code == kReadStopped ? stoppedReadError()
                                               : errorOf(QFileDevice::ReadError, qt_error_string(code), path, false));
        return false;
    }
    if (stamp) {
        // What the file was when its bytes were read: a change after the read is one a save
        // must not write over.
        bool stopped = false;
        std::function<bool()> watched;
        if (between)
            watched = [&] { return !(stopped = !between()); };
        *stamp = stampOf(path, st, read, watched);
        if (stopped) {
            setError(error, stoppedReadError());
            return false;
        }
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
    return readTextFile(path, text, format, error, stamp, {});
}

bool readTextFile(const QString &path, QString &text, TextFileFormat &format, FileError *error, FileStamp *stamp,
                  const std::function<bool()> &between) {
    return readTextFile(OpenedFile(path), text, format, error, stamp, between);
}

bool readTextFile(const OpenedFile &file, QString &text, TextFileFormat &format, FileError *error, FileStamp *stamp,
                  const std::function<bool()> &between) {
    QByteArray bytes;
    if (!readFileBytes(file, bytes, error, stamp, between))
        return false;
    if (between && !between()) {
        setError(error, stoppedReadError());
        return false;
    }
    if (!decodeWithCrLf(bytes, format, text, between)) {
        text.clear();
        setError(error, stoppedReadError());
        return false;
    }
    return true;
}

bool readTextFileInPieces(const QString &path, const DecodedPieces &pieces, FileError *error) {
    QByteArray bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    TextFileFormat format;
    TextInPieces out{pieces, {}};
    decodeStepsWithCrLf(bytes, format, out);
    return true;
}

bool refusedBeyondReadLimit(qint64 size, FileError *error) {
    if (size <= kLargestFileRead)
        return false;
    FileError e{FileErrorNumber::DeviceIo, QStringLiteral("Would be larger than ") + QLatin1String(kLargestFileReadText),
                true};
    e.cause = kFileTooLarge;
    e.beyondReadLimit = size;
    setError(error, e);
    return true;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, FileError *error, FileStamp *stamp,
                    bool beyondReadLimitAgreed) {
    if (!beyondReadLimitAgreed && refusedBeyondReadLimit(bytes.size(), error))
        return false;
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

namespace {
QByteArray &saveBuffer() {
    static QByteArray bytes;
    return bytes;
}
}  // namespace

void releaseSaveBuffer() {
    // A megabyte or so is not worth giving back, as encodeTextInto keeps it too.
    constexpr qsizetype kAlwaysKept = 1 << 20;
    if (saveBuffer().capacity() > kAlwaysKept)
        saveBuffer() = QByteArray();
}

bool writeTextFile(const QString &path, const QString &text, const TextFileFormat &format, FileError *error,
                   WrittenReferences *references, FileStamp *stamp, bool beyondReadLimitAgreed) {
    // One buffer for every page written, kept from save to save: fresh memory for a large page's
    // bytes is cleared by the system first, which took more than half the time of a 10 MB save.
    // It is the main thread's alone (the pages' text and the questions a save asks live there): a
    // write from another thread would mix its bytes into another page's, so it stops the program.
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        qFatal("A text file was written outside the main thread, whose save buffer is its own");
    // A page that would be more than any read here takes is refused before its bytes are made:
    // counting them is a fraction of making them, and needs no memory for them.
    if (!beyondReadLimitAgreed && refusedBeyondReadLimit(textFileSize(text, format), error))
        return false;
    QByteArray &bytes = saveBuffer();
    encodeTextInto(bytes, text, format, references);
    return writeFileBytes(path, bytes, error, stamp, beyondReadLimitAgreed);
}

bool tooShortToPassReadLimit(qint64 length) {
    // No character is written as more than a reference's eight bytes for each of its units (ten for
    // a pair's two), nor a line as more than its escapes (ISO-2022-JP) and its byte-order mark: a
    // text this short cannot go past the limit, and a normal page is not counted twice.
    constexpr qint64 kMostBytesPerUnit = 10, kMostExtra = 16;
    return length <= (kLargestFileRead - kMostExtra) / kMostBytesPerUnit;
}

qint64 textFileSize(const QString &text, const TextFileFormat &format) {
    if (tooShortToPassReadLimit(text.size()))
        return -1;
    return encodedSizeInFormat(text, format, format.lineEnd != TextFileFormat::CrLf);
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

QString beyondReadLimitQuestion(const QString &path, qint64 size) {
    // Grouped by thousands, as the README gives the limit.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return path + QStringLiteral("\r\nSaved, this page would be %1 bytes: larger than %2 (%3 bytes), the most Pelorin "
                                 "reads of a file, so Pelorin could not open it again.\r\nSave it all the same?")
                      .arg(c.toString(size), QLatin1String(kLargestFileReadText), c.toString(kLargestFileRead));
}

QString beyondReadLimitNotice(const QString &path) {
    return path + QStringLiteral(" would be larger than ") + QLatin1String(kLargestFileReadText) +
           QStringLiteral(", the most Pelorin reads of a file.  It was not saved.");
}

QString changedOnDiskQuestion(const QString &path) {
    return path + QStringLiteral("\r\nAnother program has changed this file since it was opened or last saved here. "
                                 "Saving now replaces its changes with this text.\r\nSave over it all the same?");
}

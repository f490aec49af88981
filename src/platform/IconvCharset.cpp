#include "platform/IconvCharset.h"

#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace textcoding_detail {
namespace {

// QString's own byte order, for iconv to read and write its characters directly.
const char *const kSystemUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

class Iconv {
public:
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok())
            iconv_close(m_cd);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool ok() const { return m_cd != iconv_t(-1); }
    // Converts from `in` on, appending to `out`; the bytes not taken stay in `in`. The errno of
    // the stop, or 0 when all was taken.
    int convert(const char *&in, size_t &inLeft, QByteArray &out) {
        while (true) {
            const qsizetype had = out.size();
            out.resize(had + qsizetype(std::max<size_t>(inLeft * 2, 16)));
            char *o = out.data() + had;
            size_t outLeft = size_t(out.size() - had);
            char *inData = const_cast<char *>(in);
            const size_t result = in ? ::iconv(m_cd, &inData, &inLeft, &o, &outLeft)
                                     : ::iconv(m_cd, nullptr, nullptr, &o, &outLeft);
            const int error = result == size_t(-1) ? errno : 0;
            if (in)
                in = inData;
            out.resize(o - out.constData());
            if (error != E2BIG)
                return error;
        }
    }
    // Converts from `in` on into the room at `out`, both moving on; the errno of the stop, or 0
    // when all was taken. A null `in` writes what a stateful conversion still holds.
    int convertInto(const char *&in, size_t &inLeft, char *&out, size_t &outLeft) {
        char *inData = const_cast<char *>(in);
        const size_t result = in ? ::iconv(m_cd, &inData, &inLeft, &out, &outLeft)
                                 : ::iconv(m_cd, nullptr, nullptr, &out, &outLeft);
        if (in)
            in = inData;
        return result == size_t(-1) ? errno : 0;
    }
    // Back to the first state, dropping what it holds.
    void reset() { ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }
    // Writes what a stateful conversion still holds and returns it to its first state.
    bool flush(QByteArray &out) {
        const char *none = nullptr;
        size_t zero = 0;
        return convert(none, zero, out) == 0;
    }

private:
    iconv_t m_cd;
};

// The character that starts at `at` (a surrogate pair is one) and how many units it takes; a
// lone surrogate stands for itself.
char32_t characterAt(QStringView text, qsizetype at, qsizetype &units) {
    const QChar c = text[at];
    units = 1;
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[at + 1]);
    }
    return c.unicode();
}

// Which characters a table writes as bytes that read back as the very same character. Some
// tables map a character one way only (Shift_JIS writes "¥" as the byte browsers read as "\"),
// so each character is tried once, alone, there and back, and the answer kept for the rest.
class FaithfulCharacters {
public:
    explicit FaithfulCharacters(const char *systemName)
        : m_encoder(systemName, kSystemUtf16), m_decoder(kSystemUtf16, systemName), m_bmp(0x10000, Untried) {}
    bool ok() const { return m_encoder.ok() && m_decoder.ok(); }
    // Whether the character is written as itself after `before`, the last character written
    // (0 for none): it reads back as itself alone, and a combining mark also after `before`.
    bool holdsWhere(char32_t before, char32_t code) {
        if (code < 0x10000) {
            quint8 &known = m_bmp[code];
            if (known == Untried)
                known = !readsBack(code) ? Lacks : QChar::combiningClass(code) ? HoldsAlone : Holds;
            return known == Holds || (known == HoldsAlone && (!before || holdsAfter(before, code)));
        }
        auto found = m_astral.find(code);
        if (found == m_astral.end())
            found = m_astral.emplace(code, readsBack(code)).first;
        return found->second && (!before || QChar::combiningClass(code) == 0 || holdsAfter(before, code));
    }
    // Whether a combining mark still reads back as itself after `before`: some tables' readers
    // (windows-1255, windows-1258) join a letter and the mark after it into one character.
    bool holdsAfter(char32_t before, char32_t mark) {
        const quint64 pair = (quint64(before) << 32) | mark;
        auto found = m_pairs.find(pair);
        if (found == m_pairs.end())
            found = m_pairs.emplace(pair, textReadsBack({before, mark})).first;
        return found->second;
    }
private:
    enum : quint8 { Untried, Holds, HoldsAlone, Lacks };  // HoldsAlone: a combining mark
    bool readsBack(char32_t code) { return textReadsBack({code}); }
    // The characters, alone, converted into the table and back.
    bool textReadsBack(std::initializer_list<char32_t> codes) {
        QString text;
        for (const char32_t code : codes) {
            if (QChar::isSurrogate(code))  // a lone surrogate has no bytes anywhere
                return false;
            if (QChar::requiresSurrogates(code)) {
                text += QChar(QChar::highSurrogate(code));
                text += QChar(QChar::lowSurrogate(code));
            } else {
                text += QChar(char16_t(code));
            }
        }
        QByteArray bytes, back;
        const char *in = reinterpret_cast<const char *>(text.utf16());
        size_t inLeft = size_t(text.size()) * 2;
        const bool encoded = m_encoder.convert(in, inLeft, bytes) == 0 && m_encoder.flush(bytes);
        if (!encoded) {
            m_encoder.flush(bytes);  // back to its first state for the next character
            return false;
        }
        const char *b = bytes.constData();
        size_t bLeft = size_t(bytes.size());
        const bool decoded = m_decoder.convert(b, bLeft, back) == 0 && m_decoder.flush(back);
        if (!decoded)
            m_decoder.flush(back);
        const QByteArrayView units(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return decoded && QByteArrayView(back) == units;
    }
    Iconv m_encoder, m_decoder;
    std::vector<quint8> m_bmp;
    std::unordered_map<char32_t, bool> m_astral;
    std::unordered_map<quint64, bool> m_pairs;
};

// What is known of a table's characters, kept for every later text (a page is encoded again to
// check how it was read, and saved many times). One per thread, as iconv's states are not shared.
FaithfulCharacters &faithfulCharactersOf(const char *systemName) {
    thread_local std::vector<std::pair<QByteArray, std::unique_ptr<FaithfulCharacters>>> known;
    for (auto &[name, table] : known)
        if (name == systemName)
            return *table;
    known.emplace_back(QByteArray(systemName), std::make_unique<FaithfulCharacters>(systemName));
    return *known.back().second;
}

// A reference written into text that is still to be converted, without a string of its own.
void appendReference(QString &text, char32_t code) {
    char16_t digits[10];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + code % 10);
        code /= 10;
    } while (code);
    text += QLatin1String("&#");
    while (n)
        text += QChar(digits[--n]);
    text += QLatin1Char(';');
}

// Text through iconv into one table, a character the table cannot hold faithfully written as a
// reference. The text goes through a piece at a time with its references in place, so a
// stateful table (ISO-2022-JP) writes them in its own state, as it writes them when the page
// is read back and written again, and the whole costs one pass.
QByteArray encodeInTable(QStringView text, const char *systemName, FaithfulCharacters &faithful, int *references) {
    constexpr qsizetype kPiece = 1 << 15;
    Iconv cd(systemName, kSystemUtf16);
    QByteArray out;
    out.reserve(text.size() + text.size() / 2);
    QString piece;
    piece.reserve(kPiece + 16);
    int count = 0;
    // A run of characters written as they are goes to the converter straight from the text when
    // nothing waits before it; short runs between references are gathered into the piece.
    const auto convert = [&](QStringView part) {
        const char *in = reinterpret_cast<const char *>(part.utf16());
        size_t inLeft = size_t(part.size()) * 2;
        // Every character here was tried alone; one the table still refuses where it stands
        // becomes a reference rather than being lost.
        while (inLeft > 0 && cd.convert(in, inLeft, out) != 0 && inLeft > 0) {
            const QStringView rest(reinterpret_cast<const QChar *>(in), qsizetype(inLeft / 2));
            qsizetype units = 1;
            const char32_t code = characterAt(rest, 0, units);
            QString reference;
            appendReference(reference, code);
            const char *r = reinterpret_cast<const char *>(reference.utf16());
            size_t rLeft = size_t(reference.size()) * 2;
            cd.convert(r, rLeft, out);
            ++count;
            in += units * 2;
            inLeft -= size_t(units) * 2;
        }
    };
    const auto convertPiece = [&] {
        convert(piece);
        piece.resize(0);
    };
    const auto takeRun = [&](qsizetype run, qsizetype end) {
        if (piece.isEmpty() && end - run >= kPiece / 8)
            convert(text.sliced(run, end - run));
        else
            piece += text.sliced(run, end - run);
    };
    qsizetype run = 0;  // where the characters not yet in the piece start
    char32_t before = 0;  // the last character written
    qsizetype units = 1;
    for (qsizetype i = 0; i < text.size(); i += units) {
        const char32_t code = characterAt(text, i, units);
        if (faithful.holdsWhere(before, code)) {
            before = code;
            if (piece.size() + (i - run) < kPiece)
                continue;
            takeRun(run, i);
            run = i;
        } else {
            takeRun(run, i);
            appendReference(piece, code);
            before = U';';
            ++count;
            run = i + units;
        }
        if (piece.size() >= kPiece)
            convertPiece();
    }
    takeRun(run, text.size());
    convertPiece();
    cd.flush(out);
    if (references)
        *references = count;
    return out;
}

// A piece of a page is read, checked and handed on at a time, so that no whole copy of the page
// is made on the way, and buffers sized once serve every piece.
constexpr qsizetype kPieceBytes = 64 * 1024;

// Where the piece of a page from `start` ends: after a blank or a line end some way on, which is
// a character of its own in every charset read here, so that no character's bytes are cut, and
// no character is cut from a mark that joins it. In a charset that switches with escape
// sequences, only where the page is back in ASCII, as it is at `start`.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype start, bool escapes) {
    const qsizetype n = bytes.size();
    const qsizetype from = start + kPieceBytes;
    if (from >= n)
        return n;
    bool ascii = true;
    for (qsizetype at = escapes ? start : from; at < n; ++at) {
        const char c = bytes[at];
        if (escapes && c == '\x1B')
            ascii = at + 2 < n && bytes[at + 1] == '(' && bytes[at + 2] == 'B';
        else if (at >= from && ascii && (c == ' ' || c == '\n' || c == '\r' || c == '\t'))
            return at + 1;
    }
    return n;
}

}  // namespace

// Whether iconv's table switches character sets with escape sequences, as ISO-2022-JP does:
// its "ESC ( B" (back to ASCII) is no text.
bool iconvSwitchesWithEscapes(const char *table) {
    Iconv cd(kSystemUtf16, table);
    const char escape[] = "\x1B(B";
    const char *in = escape;
    size_t inLeft = 3;
    char16_t out[4];
    char *o = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    return cd.ok() && cd.convertInto(in, inLeft, o, outLeft) == 0 && outLeft == sizeof out;
}

std::optional<QByteArray> encodeThroughIconv(QStringView text, const char *systemName, int *references) {
    FaithfulCharacters &faithful = faithfulCharactersOf(systemName);
    if (!faithful.ok())
        return std::nullopt;
    return encodeInTable(text, systemName, faithful, references);
}

// Decodes through iconv from `table` a piece at a time, each piece checked against the bytes the
// page's own writing gives for its text.
bool decodeThroughIconvInPieces(QByteArrayView bytes, const TextCoding &coding, const char *table,
                                const DecodedPieces &pieces) {
    Iconv cd(kSystemUtf16, table);
    if (!cd.ok())
        return false;
    const bool escapes = iconvSwitchesWithEscapes(table);
    // A byte gives at most one UTF-16 unit in these charsets; the room grows should one not.
    std::vector<char16_t> piece(size_t(std::min(bytes.size(), kPieceBytes)) + 16);
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = pieceEnd(bytes, start, escapes);
        const char *in = bytes.data() + start;
        size_t inLeft = size_t(end - start);
        size_t used = 0;
        piece.resize(std::max(piece.size(), inLeft + 16));
        while (true) {
            char *o = reinterpret_cast<char *>(piece.data() + used);
            size_t outLeft = (piece.size() - used) * 2;
            int error = cd.convertInto(in, inLeft, o, outLeft);
            // What the reading still holds: a letter kept back in case a mark joins it. The
            // piece ends in the first state, so that returning to it changes nothing.
            const char *none = nullptr;
            if (error == 0)
                error = cd.convertInto(none, inLeft, o, outLeft);
            used = size_t(reinterpret_cast<char16_t *>(o) - piece.data());
            if (error != E2BIG) {
                if (error)
                    return false;  // no text, or bytes cut off at the end
                break;
            }
            piece.resize(piece.size() * 2);
        }
        const QStringView text(piece.data(), qsizetype(used));
        int references = 0;
        if (coding.encode(text, &references) != bytes.sliced(start, end - start) || references)
            return false;
        pieces.append(text);
        start = end;
    }
    return true;
}

}  // namespace textcoding_detail

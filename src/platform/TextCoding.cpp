#include "platform/TextCoding.h"

#include "platform/BrowserCharsets.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// ---- Charsets and the labels browsers know them by -----------------------------------------

struct Charset {
    const char *name;  // as browsers name it
    const char *systemName = nullptr;  // iconv's name, for a charset no table here reads
};

// The charsets browsers know. Those with tables of their own (see BrowserCharset) are read and
// written through them; ISO-2022-JP, which switches with escape sequences, through iconv.
const Charset kCharsets[] = {
    {"UTF-8"}, {"IBM866"}, {"ISO-8859-2"}, {"ISO-8859-3"}, {"ISO-8859-4"}, {"ISO-8859-5"}, {"ISO-8859-6"},
    {"ISO-8859-7"}, {"ISO-8859-8"}, {"ISO-8859-8-I"}, {"ISO-8859-10"}, {"ISO-8859-13"}, {"ISO-8859-14"},
    {"ISO-8859-15"}, {"ISO-8859-16"}, {"KOI8-R"}, {"KOI8-U"}, {"macintosh"}, {"windows-874"}, {"windows-1250"},
    {"windows-1251"}, {"windows-1252"}, {"windows-1253"}, {"windows-1254"}, {"windows-1255"}, {"windows-1256"},
    {"windows-1257"}, {"windows-1258"}, {"x-mac-cyrillic"}, {"GBK"}, {"gb18030"}, {"Big5"}, {"EUC-JP"},
    {"ISO-2022-JP", "ISO-2022-JP"}, {"Shift_JIS"}, {"EUC-KR"},
    // Names of charsets that have no bytes of their own to read a page's META in.
    {"replacement"}, {"UTF-16BE"}, {"UTF-16LE"}, {"x-user-defined"},
};

struct Label {
    const char *label;
    const char *charset;
};

// Every label browsers take, lower case, and the charset each names.
const Label kLabels[] = {
    {"unicode-1-1-utf-8", "UTF-8"}, {"unicode11utf8", "UTF-8"}, {"unicode20utf8", "UTF-8"}, {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"}, {"x-unicode20utf8", "UTF-8"},
    {"866", "IBM866"}, {"cp866", "IBM866"}, {"csibm866", "IBM866"}, {"ibm866", "IBM866"},
    {"csisolatin2", "ISO-8859-2"}, {"iso-8859-2", "ISO-8859-2"}, {"iso-ir-101", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"}, {"iso88592", "ISO-8859-2"}, {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"}, {"l2", "ISO-8859-2"}, {"latin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"}, {"iso-8859-3", "ISO-8859-3"}, {"iso-ir-109", "ISO-8859-3"},
    {"iso8859-3", "ISO-8859-3"}, {"iso88593", "ISO-8859-3"}, {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"}, {"l3", "ISO-8859-3"}, {"latin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"}, {"iso-8859-4", "ISO-8859-4"}, {"iso-ir-110", "ISO-8859-4"},
    {"iso8859-4", "ISO-8859-4"}, {"iso88594", "ISO-8859-4"}, {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"}, {"l4", "ISO-8859-4"}, {"latin4", "ISO-8859-4"},
    {"csisolatincyrillic", "ISO-8859-5"}, {"cyrillic", "ISO-8859-5"}, {"iso-8859-5", "ISO-8859-5"},
    {"iso-ir-144", "ISO-8859-5"}, {"iso8859-5", "ISO-8859-5"}, {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"}, {"iso_8859-5:1988", "ISO-8859-5"},
    {"arabic", "ISO-8859-6"}, {"asmo-708", "ISO-8859-6"}, {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"}, {"csisolatinarabic", "ISO-8859-6"}, {"ecma-114", "ISO-8859-6"},
    {"iso-8859-6", "ISO-8859-6"}, {"iso-8859-6-e", "ISO-8859-6"}, {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-ir-127", "ISO-8859-6"}, {"iso8859-6", "ISO-8859-6"}, {"iso88596", "ISO-8859-6"},
    {"iso_8859-6", "ISO-8859-6"}, {"iso_8859-6:1987", "ISO-8859-6"},
    {"csisolatingreek", "ISO-8859-7"}, {"ecma-118", "ISO-8859-7"}, {"elot_928", "ISO-8859-7"},
    {"greek", "ISO-8859-7"}, {"greek8", "ISO-8859-7"}, {"iso-8859-7", "ISO-8859-7"}, {"iso-ir-126", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"}, {"iso88597", "ISO-8859-7"}, {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"}, {"sun_eu_greek", "ISO-8859-7"},
    {"csiso88598e", "ISO-8859-8"}, {"csisolatinhebrew", "ISO-8859-8"}, {"hebrew", "ISO-8859-8"},
    {"iso-8859-8", "ISO-8859-8"}, {"iso-8859-8-e", "ISO-8859-8"}, {"iso-ir-138", "ISO-8859-8"},
    {"iso8859-8", "ISO-8859-8"}, {"iso88598", "ISO-8859-8"}, {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"}, {"visual", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"}, {"iso-8859-8-i", "ISO-8859-8-I"}, {"logical", "ISO-8859-8-I"},
    {"csisolatin6", "ISO-8859-10"}, {"iso-8859-10", "ISO-8859-10"}, {"iso-ir-157", "ISO-8859-10"},
    {"iso8859-10", "ISO-8859-10"}, {"iso885910", "ISO-8859-10"}, {"l6", "ISO-8859-10"}, {"latin6", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"}, {"iso8859-13", "ISO-8859-13"}, {"iso885913", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"}, {"iso8859-14", "ISO-8859-14"}, {"iso885914", "ISO-8859-14"},
    {"csisolatin9", "ISO-8859-15"}, {"iso-8859-15", "ISO-8859-15"}, {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"}, {"iso_8859-15", "ISO-8859-15"}, {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"cskoi8r", "KOI8-R"}, {"koi", "KOI8-R"}, {"koi8", "KOI8-R"}, {"koi8-r", "KOI8-R"}, {"koi8_r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"}, {"koi8-u", "KOI8-U"},
    {"csmacintosh", "macintosh"}, {"mac", "macintosh"}, {"macintosh", "macintosh"}, {"x-mac-roman", "macintosh"},
    {"dos-874", "windows-874"}, {"iso-8859-11", "windows-874"}, {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"}, {"tis-620", "windows-874"}, {"windows-874", "windows-874"},
    {"cp1250", "windows-1250"}, {"windows-1250", "windows-1250"}, {"x-cp1250", "windows-1250"},
    {"cp1251", "windows-1251"}, {"windows-1251", "windows-1251"}, {"x-cp1251", "windows-1251"},
    {"ansi_x3.4-1968", "windows-1252"}, {"ascii", "windows-1252"}, {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"}, {"csisolatin1", "windows-1252"}, {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"}, {"iso-ir-100", "windows-1252"}, {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"}, {"iso_8859-1", "windows-1252"}, {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"}, {"latin1", "windows-1252"}, {"us-ascii", "windows-1252"},
    {"windows-1252", "windows-1252"}, {"x-cp1252", "windows-1252"},
    {"cp1253", "windows-1253"}, {"windows-1253", "windows-1253"}, {"x-cp1253", "windows-1253"},
    {"cp1254", "windows-1254"}, {"csisolatin5", "windows-1254"}, {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"}, {"iso8859-9", "windows-1254"}, {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"}, {"iso_8859-9:1989", "windows-1254"}, {"l5", "windows-1254"},
    {"latin5", "windows-1254"}, {"windows-1254", "windows-1254"}, {"x-cp1254", "windows-1254"},
    {"cp1255", "windows-1255"}, {"windows-1255", "windows-1255"}, {"x-cp1255", "windows-1255"},
    {"cp1256", "windows-1256"}, {"windows-1256", "windows-1256"}, {"x-cp1256", "windows-1256"},
    {"cp1257", "windows-1257"}, {"windows-1257", "windows-1257"}, {"x-cp1257", "windows-1257"},
    {"cp1258", "windows-1258"}, {"windows-1258", "windows-1258"}, {"x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic"}, {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"chinese", "GBK"}, {"csgb2312", "GBK"}, {"csiso58gb231280", "GBK"}, {"gb2312", "GBK"}, {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"}, {"gbk", "GBK"}, {"iso-ir-58", "GBK"}, {"x-gbk", "GBK"},
    {"gb18030", "gb18030"},
    {"big5", "Big5"}, {"big5-hkscs", "Big5"}, {"cn-big5", "Big5"}, {"csbig5", "Big5"}, {"x-x-big5", "Big5"},
    {"cseucpkdfmtjapanese", "EUC-JP"}, {"euc-jp", "EUC-JP"}, {"x-euc-jp", "EUC-JP"},
    {"csiso2022jp", "ISO-2022-JP"}, {"iso-2022-jp", "ISO-2022-JP"},
    {"csshiftjis", "Shift_JIS"}, {"ms932", "Shift_JIS"}, {"ms_kanji", "Shift_JIS"}, {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"}, {"sjis", "Shift_JIS"}, {"windows-31j", "Shift_JIS"}, {"x-sjis", "Shift_JIS"},
    {"cseuckr", "EUC-KR"}, {"csksc56011987", "EUC-KR"}, {"euc-kr", "EUC-KR"}, {"iso-ir-149", "EUC-KR"},
    {"korean", "EUC-KR"}, {"ks_c_5601-1987", "EUC-KR"}, {"ks_c_5601-1989", "EUC-KR"}, {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"}, {"windows-949", "EUC-KR"},
    {"csiso2022kr", "replacement"}, {"hz-gb-2312", "replacement"}, {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"}, {"iso-2022-kr", "replacement"}, {"replacement", "replacement"},
    {"unicodefffe", "UTF-16BE"}, {"utf-16be", "UTF-16BE"},
    {"csunicode", "UTF-16LE"}, {"iso-10646-ucs-2", "UTF-16LE"}, {"ucs-2", "UTF-16LE"}, {"unicode", "UTF-16LE"},
    {"unicodefeff", "UTF-16LE"}, {"utf-16", "UTF-16LE"}, {"utf-16le", "UTF-16LE"},
    {"x-user-defined", "x-user-defined"},
};

// How browsers read a page's bytes before they know its charset: ASCII white space, and
// ASCII letters without regard to case.
bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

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

// ---- Conversions through iconv ---------------------------------------------------------------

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

void appendReference(QByteArray &out, char32_t code) { out += "&#" + QByteArray::number(uint(code)) + ';'; }

// Text in a one-byte encoding: `byteOf` gives a character's byte, or -1 for a character the
// encoding has no byte for, which becomes a numeric character reference.
QByteArray encodeWithReferences(QStringView text, int (*byteOf)(char16_t), int *references) {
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
        appendReference(out, code);
        ++count;
    }
    if (references)
        *references = count;
    return out;
}

int windows1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u < 0xA0)  // a C1 code: only the unassigned bytes carry one (see windows1252Char)
        return textcoding_detail::kWindows1252High[u - 0x80] ? -1 : u;
    for (int i = 0; i < 32; ++i)
        if (textcoding_detail::kWindows1252High[i] == u)
            return 0x80 + i;
    return -1;
}

int asciiByte(char16_t u) { return u < 0x80 ? int(u) : -1; }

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

// Text through iconv into `systemName`.
QByteArray encodeThroughIconv(QStringView text, const char *systemName, int *references) {
    FaithfulCharacters &faithful = faithfulCharactersOf(systemName);
    if (!faithful.ok())
        return encodeWithReferences(text, asciiByte, references);
    return encodeInTable(text, systemName, faithful, references);
}

// ---- Reading a page a piece at a time ---------------------------------------------------------

// A piece of a page is read, checked and handed on at a time, so that no whole copy of the page
// is made on the way, and buffers sized once serve every piece.
constexpr qsizetype kPieceBytes = 64 * 1024;

// Whether iconv's table switches character sets with escape sequences, as ISO-2022-JP does:
// its "ESC ( B" (back to ASCII) is no text.
bool switchesWithEscapes(const char *table) {
    Iconv cd(kSystemUtf16, table);
    const char escape[] = "\x1B(B";
    const char *in = escape;
    size_t inLeft = 3;
    char16_t out[4];
    char *o = reinterpret_cast<char *>(out);
    size_t outLeft = sizeof out;
    return cd.ok() && cd.convertInto(in, inLeft, o, outLeft) == 0 && outLeft == sizeof out;
}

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

// Decodes through iconv from `table` a piece at a time, each piece checked against the bytes the
// page's own writing gives for its text.
bool decodeThroughIconvInPieces(QByteArrayView bytes, const TextCoding &coding, const char *table,
                                const DecodedPieces &pieces) {
    Iconv cd(kSystemUtf16, table);
    if (!cd.ok())
        return false;
    const bool escapes = switchesWithEscapes(table);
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

// Pieces of text gathered into `text`.
DecodedPieces gatheredInto(QString &text) {
    return {[&text](QStringView piece) { text += piece; }, [&text] { text.clear(); }};
}

// ---- What a page declares, read as browsers read it before they know its charset -----------

// The charset named by "charset=" in a META's content, as browsers find it; empty when none.
QByteArrayView charsetInContent(QByteArrayView content) {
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

enum class Attribute { Read, None, OutOfBytes };

// One attribute of a tag, from `at`, which moves past it; names and values come in lower case.
// None at the tag's ">"; OutOfBytes when the bytes end first, which ends the whole scan.
Attribute nextAttribute(QByteArrayView s, qsizetype &at, QByteArray &name, QByteArray &value) {
    const qsizetype n = s.size();
    while (at < n && (isAsciiSpace(s[at]) || s[at] == '/'))
        ++at;
    if (at >= n)
        return Attribute::OutOfBytes;
    if (s[at] == '>')
        return Attribute::None;
    name.clear();
    value.clear();
    // A name runs to "=", white space, "/" or ">"; an "=" that starts it is part of it.
    while (true) {
        if (at >= n)
            return Attribute::OutOfBytes;
        const char c = s[at];
        if (c == '=' && !name.isEmpty())
            break;
        if (isAsciiSpace(c)) {
            while (at < n && isAsciiSpace(s[at]))
                ++at;
            if (at >= n)
                return Attribute::OutOfBytes;
            if (s[at] != '=')
                return Attribute::Read;  // a name without a value
            break;
        }
        if (c == '/' || c == '>')
            return Attribute::Read;
        name += lowerAscii(c);
        ++at;
    }
    ++at;  // past the "="
    while (at < n && isAsciiSpace(s[at]))
        ++at;
    if (at >= n)
        return Attribute::OutOfBytes;
    const char first = s[at];
    if (first == '"' || first == '\'') {
        for (++at; at < n; ++at) {
            if (s[at] == first) {
                ++at;
                return Attribute::Read;
            }
            value += lowerAscii(s[at]);
        }
        return Attribute::OutOfBytes;
    }
    if (first == '>')
        return Attribute::Read;
    for (; at < n; ++at) {
        if (isAsciiSpace(s[at]) || s[at] == '>')
            return Attribute::Read;
        value += lowerAscii(s[at]);
    }
    return Attribute::OutOfBytes;
}

// What one META declares: its charset, or the name it gave that browsers do not know.
struct MetaDeclaration {
    TextCoding coding;
    QByteArray label;
};

// Reads a META's attributes from just after "<meta" to its ">" as browsers do: each attribute
// counts once (the first of a name); a charset attribute decides, and a content's "charset="
// counts only beside http-equiv="content-type" and only when no charset attribute came first.
std::optional<MetaDeclaration> readMeta(QByteArrayView s, qsizetype &at, bool &outOfBytes) {
    std::vector<QByteArray> seen;
    bool gotPragma = false, needPragma = false, decided = false, charsetAttribute = false;
    MetaDeclaration found, unknown;
    QByteArray name, value;
    while (true) {
        const Attribute got = nextAttribute(s, at, name, value);
        if (got == Attribute::OutOfBytes) {
            outOfBytes = true;
            return std::nullopt;
        }
        if (got == Attribute::None)
            break;
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            continue;
        seen.push_back(name);
        if (name == "http-equiv") {
            gotPragma = gotPragma || value == "content-type";
        } else if (name == "content") {
            const QByteArrayView label = charsetInContent(value);
            const TextCoding coding = TextCoding::named(label);
            if (!decided && coding.isValid()) {
                found = {coding, trimmed(label).toByteArray()};
                decided = needPragma = true;
            } else if (!decided && unknown.label.isEmpty() && !trimmed(label).isEmpty()) {
                unknown.label = trimmed(label).toByteArray();
            }
        } else if (name == "charset") {
            found = {TextCoding::named(value), trimmed(value).toByteArray()};
            decided = charsetAttribute = true;
            needPragma = false;
        }
    }
    if (needPragma && !gotPragma)
        return std::nullopt;
    if (decided && found.coding.isValid())
        return found;
    // Nothing browsers know: the name given is kept, to tell the user of it.
    if (charsetAttribute && !found.label.isEmpty())
        return MetaDeclaration{TextCoding(), found.label};
    if (gotPragma && !unknown.label.isEmpty())
        return unknown;
    return std::nullopt;
}

// The HTML prescan over the start of a page: the first META that declares a charset browsers
// know. `unknown` gets the first name a META gave that they do not know.
TextCoding prescan(QByteArrayView s, QByteArray &label, QByteArray &unknown) {
    const qsizetype n = s.size();
    for (qsizetype at = 0; at < n; ++at) {
        if (s[at] != '<')
            continue;
        if (s.sliced(at).startsWith("<!--")) {
            // A comment ends at the first "-->", which may share its dashes with the "<!--".
            const qsizetype end = s.indexOf("-->", at + 2);
            if (end < 0)
                return {};
            at = end + 2;
        } else if (startsWithNoCase(s, at, "<meta") && at + 5 < n && (isAsciiSpace(s[at + 5]) || s[at + 5] == '/')) {
            at += 5;
            bool outOfBytes = false;
            const std::optional<MetaDeclaration> meta = readMeta(s, at, outOfBytes);
            if (outOfBytes)
                return {};
            if (meta && meta->coding.isValid()) {
                label = meta->label;
                return meta->coding;
            }
            if (meta && unknown.isEmpty())
                unknown = meta->label;
        } else if (at + 1 < n && (isAsciiLetter(s[at + 1]) || (s[at + 1] == '/' && at + 2 < n && isAsciiLetter(s[at + 2])))) {
            // Another tag: its attributes are passed over, so a "<meta" in their values does not count.
            while (at < n && !isAsciiSpace(s[at]) && s[at] != '>')
                ++at;
            QByteArray name, value;
            Attribute got;
            while ((got = nextAttribute(s, at, name, value)) == Attribute::Read) {
            }
            if (got == Attribute::OutOfBytes)
                return {};
        } else if (s.sliced(at).startsWith("<!") || s.sliced(at).startsWith("</") || s.sliced(at).startsWith("<?")) {
            const qsizetype end = s.indexOf('>', at + 1);
            if (end < 0)
                return {};
            at = end;
        }
    }
    return {};
}

// The encoding an XML declaration at the very start names; none when it names none.
QByteArrayView xmlDeclarationEncoding(QByteArrayView s) {
    if (!s.startsWith("<?xml"))
        return {};
    const qsizetype end = s.indexOf('>');
    if (end < 0)
        return {};
    const QByteArrayView declaration = s.first(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < end && uchar(s[at]) <= 0x20)
        ++at;
    if (at >= end || s[at] != '=')
        return {};
    ++at;
    while (at < end && uchar(s[at]) <= 0x20)
        ++at;
    if (at >= end || (s[at] != '"' && s[at] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(s[at], at + 1);
    if (close < 0)
        return {};
    const QByteArrayView name = s.sliced(at + 1, close - at - 1);
    if (std::any_of(name.begin(), name.end(), [](char c) { return uchar(c) <= 0x20; }))
        return {};
    return name;
}

// A charset named from inside a page's own bytes cannot be one that would not let the page's
// bytes name it: UTF-16 is read as UTF-8 then, and x-user-defined as Windows-1252.
TextCoding asPageDeclaration(const TextCoding &coding) {
    const QByteArray name = coding.name();
    if (name == "UTF-16BE" || name == "UTF-16LE")
        return TextCoding::named("utf-8");
    if (name == "x-user-defined")
        return TextCoding::named("windows-1252");
    return coding;
}

// ---- Byte-order marks and the Unicode encodings ----------------------------------------------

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
QByteArray encodeUnicode(QStringView text, TextFileFormat::Encoding e) {
    QStringEncoder encoder(converterFor(e), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Decodes Unicode bytes; false unless encoding the text again gives back the very same bytes,
// so nothing a save writes can differ from what was read.
bool decodeUnicodeExactly(QByteArrayView bytes, TextFileFormat::Encoding e, QString &text) {
    QStringDecoder decoder(converterFor(e),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    text = decoder.decode(bytes);
    return !decoder.hasError() && QByteArrayView(encodeUnicode(text, e)) == bytes;
}

}  // namespace

TextCoding::TextCoding(const char *name, const char *systemName)
    : m_name(name), m_table(BrowserCharset::named(name)), m_systemName(systemName) {}

TextCoding TextCoding::named(QByteArrayView label) {
    label = trimmed(label);
    for (const Label &l : kLabels) {
        if (!equalsNoCase(label, l.label))
            continue;
        for (const Charset &c : kCharsets)
            if (qstrcmp(c.name, l.charset) == 0)
                return TextCoding(c.name, c.systemName);
    }
    return {};
}

TextCoding TextCoding::declaredIn(QByteArrayView bytes, QByteArray *label) {
    // Browsers are asked to look no further than this, and a page is read as they read it.
    constexpr qsizetype kPrescanBytes = 1024;
    QByteArray found, unknown;
    TextCoding coding = prescan(bytes.first(std::min(bytes.size(), kPrescanBytes)), found, unknown);
    if (!coding.isValid()) {
        const QByteArrayView xml = xmlDeclarationEncoding(bytes);
        coding = named(xml);
        found = xml.toByteArray();
    }
    if (label)
        *label = coding.isValid() ? found : unknown.isEmpty() ? found : unknown;
    return asPageDeclaration(coding);
}

bool TextCoding::isUtf8() const { return m_name == "UTF-8"; }

bool TextCoding::isWindows1252() const { return m_name == "windows-1252"; }

bool TextCoding::converts() const { return isWindows1252() || m_table || m_systemName; }

bool TextCoding::decodeExactly(QByteArrayView bytes, QString &text) const {
    if (isWindows1252()) {
        text = decodeWindows1252(bytes.toByteArray());
        return true;
    }
    QString decoded;
    decoded.reserve(bytes.size());
    if (!decodeExactly(bytes, gatheredInto(decoded)))
        return false;
    text = std::move(decoded);
    return true;
}

bool TextCoding::decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces) const {
    if (isWindows1252()) {
        pieces.append(decodeWindows1252(bytes.toByteArray()));
        return true;
    }
    if (m_table)
        return m_table->decodeExactly(bytes, pieces);
    return m_systemName && decodeThroughIconvInPieces(bytes, *this, m_systemName, pieces);
}

bool TextCoding::switchesWithEscapes() const { return m_systemName && ::switchesWithEscapes(m_systemName); }

QByteArray TextCoding::encode(QStringView text, int *references) const {
    if (isWindows1252())
        return encodeWithReferences(text, windows1252Byte, references);
    if (m_table)
        return m_table->encode(text, references);
    if (!m_systemName)  // no bytes of its own: ASCII reads the same in any charset a page can name
        return encodeWithReferences(text, asciiByte, references);
    return encodeThroughIconv(text, m_systemName, references);
}

QString decodeWindows1252(const QByteArray &bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (const char ch : bytes)
        *d++ = QChar(windows1252Char(uchar(ch)));
    return out;
}

QByteArray encodeWindows1252(const QString &text, int *references) {
    return encodeWithReferences(text, windows1252Byte, references);
}

TextFileFormat::Encoding asciiEncodingDeclaredIn(QByteArrayView bytes) {
    QByteArray label;
    const TextCoding declared = TextCoding::declaredIn(bytes, &label);
    if (declared.isValid())
        return declared.isUtf8() ? TextFileFormat::Utf8
               : declared.isWindows1252() ? TextFileFormat::Windows1252
                                          : TextFileFormat::Ascii;
    // A name no browser knows: whatever the page is read as, references read the same.
    if (!label.isEmpty())
        return TextFileFormat::Ascii;
    // An XML declaration naming no encoding: XML reads such a file as UTF-8.
    if (bytes.startsWith("<?xml") && bytes.size() > 5 && isAsciiSpace(bytes[5]))
        return TextFileFormat::Utf8;
    return TextFileFormat::Windows1252;
}

bool asciiReadInDeclaredCharset(QByteArrayView bytes) { return TextCoding::declaredIn(bytes).switchesWithEscapes(); }

QByteArrayView wideByteOrderMarkOf(QByteArrayView bytes) {
    for (const ByteOrderMark &m : kMarks)
        if (m.encoding != TextFileFormat::Utf8 && bytes.startsWith(m.bytes))
            return m.bytes;
    return {};
}

QByteArrayView utf8ByteOrderMark() { return markFor(TextFileFormat::Utf8); }

bool decodeInDeclaredCharset(QByteArrayView bytes, QString &text, TextFileFormat &format) {
    QString decoded;
    decoded.reserve(bytes.size());
    if (!decodeInDeclaredCharset(bytes, gatheredInto(decoded), format))
        return false;
    text = std::move(decoded);
    return true;
}

bool decodeInDeclaredCharset(QByteArrayView bytes, const DecodedPieces &pieces, TextFileFormat &format) {
    QByteArray label;
    const TextCoding declared = TextCoding::declaredIn(bytes, &label);
    if (declared.isWindows1252() || (!declared.isValid() && label.isEmpty()))
        return false;  // read as Windows-1252, as it says or as nothing is said
    if (declared.converts() && declared.decodeExactly(bytes, pieces)) {
        format.encoding = TextFileFormat::Charset;
        format.charset = declared.name();
        return true;
    }
    format.unfitCharset = label;
    return false;
}

QString decodeText(const QByteArray &bytes, TextFileFormat &format) {
    format = TextFileFormat{};
    QString text;
    for (const ByteOrderMark &m : kMarks) {
        if (bytes.startsWith(m.bytes) &&
            decodeUnicodeExactly(QByteArrayView(bytes).sliced(m.bytes.size()), m.encoding, text)) {
            format.encoding = m.encoding;
            format.bom = true;
            return text;
        }
    }
    if (decodeUnicodeExactly(bytes, TextFileFormat::Utf8, text)) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        if (!ascii || !asciiReadInDeclaredCharset(bytes)) {
            format.encoding = ascii ? asciiEncodingDeclaredIn(bytes) : TextFileFormat::Utf8;
            return text;
        }
    }
    if (decodeInDeclaredCharset(bytes, text, format))
        return text;
    return decodeWindows1252(bytes);
}

QByteArray encodeInFormat(QStringView text, const TextFileFormat &format, int *references) {
    if (references)
        *references = 0;
    switch (format.encoding) {
    case TextFileFormat::Windows1252: return encodeWithReferences(text, windows1252Byte, references);
    case TextFileFormat::Ascii: return encodeWithReferences(text, asciiByte, references);
    case TextFileFormat::Charset: return TextCoding::named(format.charset).encode(text, references);
    default: break;
    }
    QByteArray bytes;
    if (format.bom || format.encoding != TextFileFormat::Utf8)
        bytes = markFor(format.encoding).toByteArray();
    return bytes + encodeUnicode(text, format.encoding);
}

QString unfitCharsetNotice(const QString &path, const QByteArray &declared) {
    return path + QStringLiteral("\r\nThis page declares the charset ") + QString::fromLatin1(declared) +
           QStringLiteral(", but its bytes are not text in that charset. It was opened as Windows-1252, and a save "
                          "writes it as Windows-1252.");
}

#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

// How a page writes what its charset lets it write in more than one way: the bytes it uses for a
// character that has more than one byte form, and ISO-2022-JP's escape habits. Found by reading
// and kept by writing, like the line ends, so that a save changes no byte the user did not touch
// and a character the page does not hold yet gets the standard encoder's form.
struct CharsetForms {
    // Characters the page writes otherwise than the standard's encoder does, with their bytes.
    std::map<char32_t, QByteArray> bytesOf;
    // ISO-2022-JP: JIS X 0208 is entered with ESC $ @ rather than ESC $ B.
    bool olderJisEscape = false;
    // ISO-2022-JP: where the page leaves JIS-Roman for ASCII text ("\" and "~" always leave it):
    // nowhere else, as browsers write; at once after the JIS-Roman characters ("¥", "‾"), as
    // Python writes; or at a blank or control (0x00-0x20, 0x7F), the printable text staying in
    // JIS-Roman, as glibc writes.
    enum class RomanLeft : char { OnlyForBackslashOrTilde, AtOnce, AtABlank };
    RomanLeft romanLeft = RomanLeft::OnlyForBackslashOrTilde;
    // ISO-2022-JP: the page goes from JIS X 0208 and the katakana to JIS-Roman (ESC ( J), not
    // ASCII, for Latin text and at its end.
    bool returnsToRoman = false;
    // ISO-2022-JP: the page writes no escape at its end (it may end outside ASCII).
    bool endsOutsideAscii = false;
};

// Why bytes were not taken in a charset, and where.
struct CharsetMisfit {
    // The bytes are text in the charset, but a save could not write them back as they are (a
    // character written in two forms, escapes that follow no one habit).
    bool isText = false;
    qsizetype at = -1;  // the offset of the first byte that was not text, or not kept
    // The line `at` is on, counted from 1 in the bytes (LF, CR LF and CR each end one).
    qsizetype line = 0;
};

// How a text file was stored, so a save writes it back the same way. The defaults are those of
// a new page: Windows-1252 (its skeleton declares iso-8859-1) with CR LF line ends.
struct TextFileFormat {
    // Ascii: a file of ASCII bytes whose page declares an encoding other than UTF-8 or
    // Windows-1252; it stays ASCII, and every other character is written as a reference.
    // Charset: a file in the legacy charset its page declares, named in `charset`.
    enum Encoding { Windows1252, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Ascii, Charset };
    enum LineEnd { CrLf, Lf, Cr };
    Encoding encoding = Windows1252;
    LineEnd lineEnd = CrLf;
    bool bom = false;  // the file starts with a byte-order mark (UTF-16 and UTF-32 always do)
    // Found by reading, ignored by writing: the lines ended in more than one way, and `lineEnd`
    // is the most common of them, which a save gives every line.
    bool mixedLineEnds = false;
    // The charset of Encoding::Charset, by the name browsers give it ("KOI8-R", "Shift_JIS").
    QByteArray charset;
    // How the page writes what the charset can write in more than one way.
    CharsetForms forms;
    // Found by reading, ignored by writing: the charset the page declares, as the page writes it,
    // when its bytes are no text in that charset; the file was read as Windows-1252 instead.
    QByteArray unfitCharset;
    // Found by reading, ignored by writing: with `unfitCharset`, why and where the bytes did not fit.
    CharsetMisfit misfit;
};

// The characters an encoder wrote as numeric character references, as it wrote them, for the
// note that tells the user: how many, and for each reason the first few distinct ones.
struct WrittenReferences {
    enum Why {
        NoPlace,  // the encoding has no bytes browsers read back as the character
        // It has, but before the page's charset declaration they would change what is declared.
        WouldChangeDeclaration,
    };
    static constexpr int kNamed = 3;  // distinct characters kept for each reason
    struct Named {
        std::vector<char32_t> codes;  // in the order first written
        bool others = false;          // other characters followed them
        // `codes` where add() looks them up, unused places none: a page of many references
        // names them with a few comparisons, never a search.
        char32_t kept[kNamed] = {char32_t(-1), char32_t(-1), char32_t(-1)};
    };
    int count = 0;
    Named named[2];

    void add(char32_t code, Why why = NoPlace) {
        ++count;
        const Named &n = named[why];
        if (!n.others && code != n.kept[0] && code != n.kept[1] && code != n.kept[2])
            name(code, why);
    }

private:
    void name(char32_t code, Why why);
};

// Where decoded text goes a piece at a time, so that a large page is not held twice on its way.
struct DecodedPieces {
    std::function<void(QStringView)> append;
    std::function<void()> clear;  // what was appended is void: the decoding starts again
};

class BrowserCharset;

// A charset as browsers know it, and the way between text and its bytes in that charset, read
// and written as browsers read and write it: Windows-1252 and ASCII here, the other legacy
// charsets as browsers read and write them (BrowserCharset), as Qt's own converters know only
// the UTF family and Latin-1.
class TextCoding {
public:
    TextCoding() = default;  // none

    // The charset a label names, matched as browsers match it: white space around it and letter
    // case do not count, and every name and alias browsers take is known ("cp1251", "x-sjis",
    // "csKOI8R"). None for a label browsers do not know.
    static TextCoding named(QByteArrayView label);
    // The charset a page's bytes declare, found as browsers find it: the first META charset or
    // http-equiv Content-Type in the first 1,024 bytes, else an XML declaration at the start,
    // else the first such META met in the head as the page is read (comments and the text of
    // scripts, styles and titles passed over), up to where the body starts, which bounds the
    // search. A declaration naming UTF-16 gives UTF-8, as the page's bytes cannot be UTF-16 when
    // a META could be read in them. `label` gets what the page wrote; when nothing browsers know
    // is declared, a META charset they do not know is kept there.
    static TextCoding declaredIn(QByteArrayView bytes, QByteArray *label = nullptr);

    bool isValid() const { return !m_name.isEmpty(); }
    // The name browsers give the charset ("windows-1251", "EUC-JP"); empty for none.
    QByteArray name() const { return m_name; }
    bool isUtf8() const;
    bool isWindows1252() const;
    // Bytes and text are converted here: Windows-1252 and the legacy charsets, not UTF-8 (which
    // TextFileFormat's Unicode encodings serve) nor a charset that has no bytes of its own.
    bool converts() const;

    // Decodes `bytes`; false unless every byte is text in this charset and encoding the text
    // again, in the forms the bytes use (`forms` gets them), gives back the very same bytes, so
    // a save of the text unchanged changes nothing. `misfit` gets why and where on a false.
    bool decodeExactly(QByteArrayView bytes, QString &text, CharsetForms *forms = nullptr,
                       CharsetMisfit *misfit = nullptr) const;
    // The same, the text handed to `pieces` a piece at a time once each piece is known to write
    // back to its bytes. After a false, what was handed on is no text.
    bool decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms = nullptr,
                       CharsetMisfit *misfit = nullptr) const;
    // The charset switches between character sets with escape sequences (ISO-2022-JP), so a page
    // of ASCII bytes can hold other characters in it.
    bool switchesWithEscapes() const;
    // The text in this charset; a character it has no bytes for, or whose bytes would read back
    // as another character, is written as a numeric character reference ("&#8594;"), told in
    // *references. Characters are written in the page's `forms` where it has them. What it
    // writes, decodeExactly takes back.
    QByteArray encode(QStringView text, WrittenReferences *references = nullptr,
                      const CharsetForms *forms = nullptr) const;
    // The same into `bytes`, whose memory is used again where it has room: a save that writes
    // into the same buffer each time does not have the system clear new memory for every write.
    void encodeInto(QByteArray &bytes, QStringView text, WrittenReferences *references = nullptr,
                    const CharsetForms *forms = nullptr) const;

private:
    explicit TextCoding(const char *name);
    QByteArray m_name;
    const BrowserCharset *m_table = nullptr;  // the browsers' reading and writing of the charset
};

// What a page's bytes declare of their charset, as TextCoding::declaredIn finds it: found when
// first asked for, then kept. Reading a page asks more than once, and the search reads as far
// as the page's head goes, all of a page whose head never ends.
class PageDeclaration {
public:
    explicit PageDeclaration(QByteArrayView bytes) : m_bytes(bytes) {}
    QByteArrayView bytes() const { return m_bytes; }
    const TextCoding &coding();
    // As TextCoding::declaredIn gives it.
    const QByteArray &label();
    // Bytes that are not UTF-8 are Windows-1252 here, with nothing to tell: the page says so, or
    // names no charset at all.
    bool leavesWindows1252();

private:
    QByteArrayView m_bytes;
    bool m_found = false;
    TextCoding m_coding;
    QByteArray m_label;
};

// Decodes a whole file's bytes without touching its line ends. A byte-order mark picks UTF-8,
// UTF-16 or UTF-32; otherwise valid UTF-8 is UTF-8; other bytes take the charset their page
// declares when they are text in it, else Windows-1252 (and `format.unfitCharset` says what was
// declared). A decoding is taken only when encoding the text again gives back every byte;
// Windows-1252 always does. A file of ASCII bytes only takes the encoding its page declares
// (see asciiEncodingDeclaredIn) or is read in it (see asciiReadInDeclaredCharset). `format`
// gets the encoding and the byte-order mark.
QString decodeText(const QByteArray &bytes, TextFileFormat &format);
// The step of decodeText for bytes with no byte-order mark that are not UTF-8 (or are ASCII in
// a charset that switches with escape sequences, see asciiReadInDeclaredCharset): true, with the
// text and `format` set, when the page declares a legacy charset the bytes are text in. When
// they are not, `format.unfitCharset` gets the declared name and the bytes are Windows-1252.
bool decodeInDeclaredCharset(PageDeclaration &page, QString &text, TextFileFormat &format);
// The same, the text handed to `pieces` a piece at a time.
bool decodeInDeclaredCharset(PageDeclaration &page, const DecodedPieces &pieces, TextFileFormat &format);
// A page of ASCII bytes is read in the charset it declares (as decodeInDeclaredCharset reads
// it) when that charset switches with escape sequences; otherwise it takes the encoding
// asciiEncodingDeclaredIn gives.
bool asciiReadInDeclaredCharset(PageDeclaration &page);
// The bytes of text as it stands (its line ends untouched) in the format's encoding, byte-order
// mark first; characters the encoding cannot hold become numeric character references, told in
// *references.
QByteArray encodeInFormat(QStringView text, const TextFileFormat &format, WrittenReferences *references = nullptr);
// The same into `bytes`, whose memory is used again where it has room (see TextCoding::encodeInto).
// Without `withMark`, no byte-order mark: the text goes on from bytes that have one.
void encodeInFormatInto(QByteArray &bytes, QStringView text, const TextFileFormat &format,
                        WrittenReferences *references = nullptr, bool withMark = true);
// How many bytes encodeInFormat gives for `text` with each CR LF in it first made one line end
// when `crLfAsOne`, counted without making them; -1 for a charset whose bytes depend on more than
// each character (escapes, the page's declaration), which only its encoding tells.
qint64 encodedSizeInFormat(QStringView text, const TextFileFormat &format, bool crLfAsOne);
// The same for a text handed in a piece at a time, so that a large page is counted without a
// whole copy of it: a piece may end anywhere (between a CR and its LF, inside a surrogate pair).
class EncodedSizeCount {
public:
    EncodedSizeCount(const TextFileFormat &format, bool crLfAsOne);
    void add(QStringView piece);
    // As add() with a piece as the editor's document holds the text: each U+2029 in it is a line
    // break (CR LF), which it stands for there.
    void addDocumentText(QStringView piece);
    // A NUL was among the pieces.
    bool sawNul() const { return nul_; }
    // The bytes of the pieces so far, as encodedSizeInFormat gives them for the text they make.
    qint64 size() const;

private:
    enum class Bytes { Windows1252, Ascii, Utf8, Utf16, Utf32, Untold };
    void addText(QStringView piece, bool separators);
    qint64 sizeOf(QStringView text, bool separators = false) const;
    Bytes bytes_ = Bytes::Untold;
    bool crLfAsOne_ = false;
    qint64 size_ = 0;
    // The last unit of the pieces, held back while the next may complete its character: a CR
    // (with crLfAsOne) or the first half of a pair; 0 for none.
    char16_t held_ = 0;
    mutable bool nul_ = false;  // told by the pass that counts
};
// The byte-order mark at the start of `bytes` that names an encoding other than UTF-8; empty
// when there is none.
QByteArrayView wideByteOrderMarkOf(QByteArrayView bytes);
// The UTF-8 byte-order mark.
QByteArrayView utf8ByteOrderMark();

// The encoding a file of ASCII bytes keeps, from what its page declares (see
// TextCoding::declaredIn): UTF-8 for UTF-8 (and for an XML declaration naming none, as XML reads
// such a file); Windows-1252 for ISO-8859-1, Windows-1252, US-ASCII and their other names, or
// when nothing is declared; Ascii for anything else.
TextFileFormat::Encoding asciiEncodingDeclaredIn(PageDeclaration &page);

// The character a Windows-1252 byte stands for. The five bytes the code page leaves unassigned
// keep their C1 code point, so they survive a round trip.
inline char16_t windows1252Char(uchar byte);
QString decodeWindows1252(const QByteArray &bytes);
// Characters without a Windows-1252 byte become numeric character references, told in
// *references.
QByteArray encodeWindows1252(const QString &text, WrittenReferences *references = nullptr);

// What the user is told of a page whose bytes did not fit the charset it declares (as
// `format.unfitCharset` and `format.misfit` say), so it was read as Windows-1252.
QString unfitCharsetNotice(const QString &path, const TextFileFormat &format);

namespace textcoding_detail {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned bytes.
inline constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

inline char16_t windows1252Char(uchar byte) {
    const char16_t high = byte >= 0x80 && byte < 0xA0 ? textcoding_detail::kWindows1252High[byte - 0x80] : 0;
    return high ? high : char16_t(byte);
}

#include "platform/charsets/TextCoding.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/charsets/BrowserCharsets.h"
#include "platform/charsets/CharacterReference.h"
#include "platform/charsets/CharsetLabels.h"
#include "platform/charsets/DeclaredCharset.h"
#include "platform/charsets/UnicodeText.h"

#include <algorithm>

using namespace textcoding_detail;

namespace {

// Text in a one-byte encoding: `byteOf` gives a character's byte, or -1 for a character the
// encoding has no byte for, which becomes a numeric character reference. A template, so that
// the byte function is inlined in the loop; bytes go straight into the buffer, which always has
// room for a byte for each character still to come.
template <int (*byteOf)(char16_t)>
void encodeWithReferences(QByteArray &out, QStringView text, WrittenReferences *references) {
    constexpr qsizetype kLongestReference = 10;  // "&#1114111;"
    const qsizetype n = text.size();
    out.resize(n);
    char *d = out.data();
    WrittenReferences written;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        const int byte = byteOf(u);
        if (byte >= 0) {
            *d++ = char(byte);
            continue;
        }
        // A character outside the code page is written as a reference to it; a surrogate pair
        // is one character.
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(u, text[++i].unicode());
        const qsizetype size = d - out.data();
        const qsizetype needed = size + kLongestReference + (n - i - 1);
        if (needed > out.size()) {
            out.resize(std::max(needed, out.size() * 2));
            d = out.data() + size;
        }
        d = putReference(d, code);
        written.add(code);
    }
    out.truncate(d - out.data());
    if (references)
        *references = std::move(written);
}

template <int (*byteOf)(char16_t)>
QByteArray encodeWithReferences(QStringView text, WrittenReferences *references) {
    QByteArray out;
    encodeWithReferences<byteOf>(out, text, references);
    return out;
}

// The characters of 0x80..0x9F lie between these two.
constexpr char16_t kFirstHigh = 0x152, kLastHigh = 0x2122;

// The byte of each character from kFirstHigh to kLastHigh, 0 for none: one look instead of a
// search of the 32, which a page of Cyrillic or Greek text would make for every letter.
struct HighBytes {
    uchar of[kLastHigh - kFirstHigh + 1] = {};
    constexpr HighBytes() {
        for (int i = 0; i < 32; ++i)
            if (kWindows1252High[i] >= kFirstHigh)
                of[kWindows1252High[i] - kFirstHigh] = uchar(0x80 + i);
    }
};
constexpr HighBytes kHighBytes;

int windows1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u < 0xA0)  // a C1 code: only the unassigned bytes carry one (see windows1252Char)
        return textcoding_detail::kWindows1252High[u - 0x80] ? -1 : u;
    if (u < kFirstHigh || u > kLastHigh)  // outside the characters of 0x80..0x9F
        return -1;
    const uchar byte = kHighBytes.of[u - kFirstHigh];
    return byte ? byte : -1;
}

int asciiByte(char16_t u) { return u < 0x80 ? int(u) : -1; }

// The line of the byte at `at`, counted from 1: LF, CR LF and CR each end one.
qsizetype lineAt(QByteArrayView bytes, qsizetype at) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < at && i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    return line;
}

// Pieces of text gathered into `text`.
DecodedPieces gatheredInto(QString &text) {
    return {[&text](QStringView piece) { text += piece; }, [&text] { text.clear(); }};
}

}  // namespace

void WrittenReferences::name(char32_t code, Why why) {
    Named &n = named[why];
    if (n.codes.size() < size_t(kNamed)) {
        n.kept[n.codes.size()] = code;
        n.codes.push_back(code);
    } else {
        n.others = true;
    }
}

TextCoding::TextCoding(const char *name) : m_name(name), m_table(BrowserCharset::named(name)) {}

TextCoding TextCoding::named(QByteArrayView label) {
    const Charset *c = charsetLabelled(label);
    return c ? TextCoding(c->name) : TextCoding();
}

TextCoding TextCoding::declaredIn(QByteArrayView bytes, QByteArray *label) { return charsetDeclaredIn(bytes, label); }

bool TextCoding::isUtf8() const { return m_name == "UTF-8"; }

bool TextCoding::isWindows1252() const { return m_name == "windows-1252"; }

bool TextCoding::converts() const { return isWindows1252() || m_table; }

bool TextCoding::decodeExactly(QByteArrayView bytes, QString &text, CharsetForms *forms,
                               CharsetMisfit *misfit) const {
    if (isWindows1252()) {
        text = decodeWindows1252(bytes.toByteArray());
        return true;
    }
    QString decoded;
    decoded.reserve(bytes.size());
    if (!decodeExactly(bytes, gatheredInto(decoded), forms, misfit))
        return false;
    text = std::move(decoded);
    return true;
}

bool TextCoding::decodeExactly(QByteArrayView bytes, const DecodedPieces &pieces, CharsetForms *forms,
                               CharsetMisfit *misfit) const {
    if (forms)
        *forms = CharsetForms{};
    if (isWindows1252()) {
        pieces.append(decodeWindows1252(bytes.toByteArray()));
        return true;
    }
    return m_table && m_table->decodeExactly(bytes, pieces, forms, misfit);
}

bool TextCoding::switchesWithEscapes() const { return m_table && m_table->kind == BrowserCharset::Kind::Iso2022Jp; }

QByteArray TextCoding::encode(QStringView text, WrittenReferences *references, const CharsetForms *forms) const {
    QByteArray bytes;
    encodeInto(bytes, text, references, forms);
    return bytes;
}

void TextCoding::encodeInto(QByteArray &bytes, QStringView text, WrittenReferences *references,
                            const CharsetForms *forms) const {
    if (isWindows1252())
        encodeWithReferences<windows1252Byte>(bytes, text, references);
    else if (m_table)
        m_table->encodeInto(bytes, text, references, forms);
    else  // no bytes of its own: ASCII reads the same in any charset a page can name
        encodeWithReferences<asciiByte>(bytes, text, references);
}

QString decodeWindows1252(const QByteArray &bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (const char ch : bytes)
        *d++ = QChar(windows1252Char(uchar(ch)));
    return out;
}

QByteArray encodeWindows1252(const QString &text, WrittenReferences *references) {
    return encodeWithReferences<windows1252Byte>(text, references);
}

const TextCoding &PageDeclaration::coding() {
    if (!m_found)
        m_coding = TextCoding::declaredIn(m_bytes, &m_label);
    m_found = true;
    return m_coding;
}

const QByteArray &PageDeclaration::label() {
    coding();
    return m_label;
}

bool PageDeclaration::leavesWindows1252() {
    return coding().isWindows1252() || (!m_coding.isValid() && m_label.isEmpty());
}

TextFileFormat::Encoding asciiEncodingDeclaredIn(PageDeclaration &page) {
    const TextCoding &declared = page.coding();
    const QByteArray &label = page.label();
    const QByteArrayView bytes = page.bytes();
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

bool asciiReadInDeclaredCharset(PageDeclaration &page) { return page.coding().switchesWithEscapes(); }

bool decodeInDeclaredCharset(PageDeclaration &page, QString &text, TextFileFormat &format) {
    if (page.leavesWindows1252())
        return false;  // before room is made for a text that would not come
    QString decoded;
    decoded.reserve(page.bytes().size());
    if (!decodeInDeclaredCharset(page, gatheredInto(decoded), format))
        return false;
    text = std::move(decoded);
    return true;
}

bool decodeInDeclaredCharset(PageDeclaration &page, const DecodedPieces &pieces, TextFileFormat &format) {
    const QByteArrayView bytes = page.bytes();
    const TextCoding &declared = page.coding();
    const QByteArray &label = page.label();
    if (page.leavesWindows1252())
        return false;  // read as Windows-1252, as it says or as nothing is said
    if (declared.converts() && declared.decodeExactly(bytes, pieces, &format.forms, &format.misfit)) {
        format.encoding = TextFileFormat::Charset;
        format.charset = declared.name();
        return true;
    }
    format.forms = CharsetForms{};
    format.unfitCharset = label;
    if (format.misfit.at >= 0)
        format.misfit.line = lineAt(bytes, format.misfit.at);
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
    PageDeclaration declared(bytes);
    if (decodeUnicodeExactly(bytes, TextFileFormat::Utf8, text)) {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        if (!ascii || !asciiReadInDeclaredCharset(declared)) {
            format.encoding = ascii ? asciiEncodingDeclaredIn(declared) : TextFileFormat::Utf8;
            return text;
        }
    }
    if (decodeInDeclaredCharset(declared, text, format))
        return text;
    return decodeWindows1252(bytes);
}

QByteArray encodeInFormat(QStringView text, const TextFileFormat &format, WrittenReferences *references) {
    QByteArray bytes;
    encodeInFormatInto(bytes, text, format, references);
    return bytes;
}

void encodeInFormatInto(QByteArray &bytes, QStringView text, const TextFileFormat &format,
                        WrittenReferences *references, bool withMark) {
    if (references)
        *references = WrittenReferences{};
    switch (format.encoding) {
    case TextFileFormat::Windows1252: encodeWithReferences<windows1252Byte>(bytes, text, references); return;
    case TextFileFormat::Ascii: encodeWithReferences<asciiByte>(bytes, text, references); return;
    case TextFileFormat::Charset:
        TextCoding::named(format.charset).encodeInto(bytes, text, references, &format.forms);
        return;
    default: break;
    }
    const QByteArray mark = withMark && (format.bom || format.encoding != TextFileFormat::Utf8)
                                ? markFor(format.encoding).toByteArray()
                                : QByteArray();
    bytes = mark + encodeUnicode(text, format.encoding);
}

namespace {
// The bytes of a numeric character reference to `code`.
qint64 referenceSize(char32_t code) {
    qint64 digits = 1;
    for (; code >= 10; code /= 10)
        ++digits;
    return digits + 3;
}

// Where the run of ASCII other than CR and NUL that starts at s[i] ends, eight units at a time
// where the processor compares them at once: most of any page is such a run.
qsizetype asciiRunEnd(const char16_t *s, qsizetype i, qsizetype n) {
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(short(0xFF80)), cr = _mm_set1_epi16(u'\r'), zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(units, high), zero);
        const __m128i stops = _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, zero));
        if (_mm_movemask_epi8(_mm_andnot_si128(stops, ascii)) != 0xFFFF)
            break;
    }
#endif
    while (i < n && s[i] < 0x80 && s[i] != u'\r' && s[i] != 0)
        ++i;
    return i;
}

// How a text is read for its size: a CR LF as one line end, each U+2029 as a line break (CR LF) as
// the editor's document holds them, and where to tell of a NUL.
struct SizeReading {
    bool crLfAsOne = false;
    bool separators = false;
    bool *nul = nullptr;
};

// The bytes of text in an encoding that writes each character alone: `sizeOf` gives a
// character's (a surrogate pair is one, `paired` says so), and a CR LF is one character when
// `reading.crLfAsOne`.
template <typename SizeOf>
qint64 sizeOfEachCharacter(QStringView text, const SizeReading &reading, SizeOf sizeOf) {
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    // ASCII, most of any page, has one size: a run of it is counted without asking each character.
    const qint64 asciiSize = sizeOf(char32_t('a'), false);
    const qint64 lineBreakSize = reading.crLfAsOne ? asciiSize : 2 * asciiSize;
    qint64 size = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype run = asciiRunEnd(s, i, n);
        size += (run - i) * asciiSize;
        if (run == n)
            break;
        i = run;
        const char16_t u = s[i];
        if (u == 0 && reading.nul)
            *reading.nul = true;
        if (u == u'\r' && reading.crLfAsOne && i + 1 < n && s[i + 1] == u'\n')
            ++i;
        if (u == QChar::ParagraphSeparator && reading.separators)
            size += lineBreakSize;
        else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            size += sizeOf(QChar::surrogateToUcs4(u, s[++i]), true);
        else
            size += sizeOf(char32_t(u), false);
    }
    return size;
}

template <int (*byteOf)(char16_t)>
qint64 sizeWithReferences(QStringView text, const SizeReading &reading) {
    return sizeOfEachCharacter(text, reading, [](char32_t code, bool paired) {
        return !paired && byteOf(char16_t(code)) >= 0 ? qint64(1) : referenceSize(code);
    });
}
}  // namespace

qint64 encodedSizeInFormat(QStringView text, const TextFileFormat &format, bool crLfAsOne) {
    EncodedSizeCount count(format, crLfAsOne);
    count.add(text);
    return count.size();
}

EncodedSizeCount::EncodedSizeCount(const TextFileFormat &format, bool crLfAsOne) : crLfAsOne_(crLfAsOne) {
    switch (format.encoding) {
    case TextFileFormat::Windows1252: bytes_ = Bytes::Windows1252; return;
    case TextFileFormat::Ascii: bytes_ = Bytes::Ascii; return;
    case TextFileFormat::Charset: {
        const TextCoding coding = TextCoding::named(format.charset);
        bytes_ = coding.isWindows1252() ? Bytes::Windows1252 : coding.converts() ? Bytes::Untold : Bytes::Ascii;
        return;
    }
    case TextFileFormat::Utf8: bytes_ = Bytes::Utf8; break;
    case TextFileFormat::Utf16LE:
    case TextFileFormat::Utf16BE: bytes_ = Bytes::Utf16; break;
    default: bytes_ = Bytes::Utf32; break;
    }
    if (format.bom || format.encoding != TextFileFormat::Utf8)
        size_ = markFor(format.encoding).size();
}

qint64 EncodedSizeCount::sizeOf(QStringView text, bool separators) const {
    const SizeReading reading{crLfAsOne_, separators, &nul_};
    switch (bytes_) {
    case Bytes::Windows1252: return sizeWithReferences<windows1252Byte>(text, reading);
    case Bytes::Ascii: return sizeWithReferences<asciiByte>(text, reading);
    case Bytes::Utf8:
        // A surrogate standing alone is no character: the encoder writes U+FFFD's three bytes.
        return sizeOfEachCharacter(text, reading, [](char32_t code, bool paired) {
            return paired ? 4 : code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
        });
    case Bytes::Utf16: return sizeOfEachCharacter(text, reading, [](char32_t, bool paired) { return paired ? 4 : 2; });
    case Bytes::Utf32: return sizeOfEachCharacter(text, reading, [](char32_t, bool) { return 4; });
    case Bytes::Untold: break;
    }
    return 0;
}

void EncodedSizeCount::add(QStringView piece) { addText(piece, false); }

void EncodedSizeCount::addDocumentText(QStringView piece) { addText(piece, true); }

void EncodedSizeCount::addText(QStringView piece, bool separators) {
    if (bytes_ == Bytes::Untold || piece.isEmpty())
        return;
    if (held_) {
        // A CR and its LF, or the two halves of a pair, are one character wherever the pieces cut.
        const char16_t next = piece.front().unicode();
        const bool joined = held_ == u'\r' ? next == u'\n' : QChar::isLowSurrogate(next);
        const char16_t character[] = {held_, next};
        size_ += sizeOf(QStringView(character, joined ? 2 : 1));
        held_ = 0;
        if (joined)
            piece = piece.mid(1);
        if (piece.isEmpty())
            return;
    }
    const char16_t last = piece.back().unicode();
    if ((last == u'\r' && crLfAsOne_) || QChar::isHighSurrogate(last)) {
        held_ = last;
        piece.chop(1);
    }
    size_ += sizeOf(piece, separators);
}

qint64 EncodedSizeCount::size() const {
    if (bytes_ == Bytes::Untold)
        return -1;
    return size_ + (held_ ? sizeOf(QStringView(&held_, 1)) : 0);
}

QString unfitCharsetNotice(const QString &path, const TextFileFormat &format) {
    const CharsetMisfit &misfit = format.misfit;
    const QString where = misfit.at < 0 ? QString()
                                        : QStringLiteral(" (line %1, byte offset %2)").arg(misfit.line).arg(misfit.at);
    const QString what = misfit.isText
                             ? QStringLiteral(", and its bytes are text in that charset, but a save in it could not keep "
                                              "them as they are")
                             : QStringLiteral(", but its bytes are not text in that charset");
    return path + QStringLiteral("\r\nThis page declares the charset ") + QString::fromLatin1(format.unfitCharset) +
           what + where +
           QStringLiteral(". It was opened as Windows-1252, and a save writes it as Windows-1252.");
}

#include <functional>
#include <string>
#include <gtest/gtest.h>

#include "platform/charsets/TextCoding.h"
#include "support/CharsetRoundTrip.h"
#include "support/QStringPrinting.h"
#include "support/ReferencesNote.h"

namespace {
// Every charset a page can be read in, by a label a page may write.
const char *const kCharsets[] = {
    "ibm866",      "iso-8859-2",   "iso-8859-3",   "iso-8859-4",   "iso-8859-5",   "iso-8859-6",   "iso-8859-7",
    "iso-8859-8",  "iso-8859-8-i", "iso-8859-10",  "iso-8859-13",  "iso-8859-14",  "iso-8859-15",  "iso-8859-16",
    "koi8-r",      "koi8-u",       "macintosh",    "windows-874",  "windows-1250", "windows-1251", "windows-1252",
    "windows-1253", "windows-1254", "windows-1255", "windows-1256", "windows-1257", "windows-1258", "x-mac-cyrillic",
    "gbk",         "gb18030",      "big5",         "euc-jp",       "iso-2022-jp",  "shift_jis",    "euc-kr",
};

// Every character of the Basic Multilingual Plane but the surrogates, then one beyond it.
QString everyCharacter() {
    QString text;
    for (char32_t c = 1; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            text += QChar(char16_t(c));
    return text + QString::fromUtf8("😀");
}
}  // namespace

// A page the program saved opens again in its charset: the bytes written decode, and write back
// the same, to the text with its references, which a browser shows as the text that was saved.
TEST(TextEncoding, WhatASaveWritesOpensAgainInTheCharset) {
    const QString all = everyCharacter();
    for (const char *charset : kCharsets) {
        const TextCoding coding = TextCoding::named(charset);
        ASSERT_TRUE(coding.isValid()) << charset;
        WrittenReferences references;
        const QByteArray bytes = coding.encode(all, &references);
        QString read;
        if (!coding.decodeExactly(bytes, read)) {
            ADD_FAILURE() << charset << ": the bytes written are refused";
            continue;
        }
        const QString shown = charset_round_trip::withReferencesRead(read);
        qsizetype differs = 0;
        while (differs < all.size() && differs < shown.size() && all[differs] == shown[differs])
            ++differs;
        EXPECT_EQ(differs, all.size()) << charset << " " << all.mid(differs - 2, 6).toStdString() << " / "
                                       << shown.mid(differs - 2, 6).toStdString();
        EXPECT_EQ(read.count(QLatin1String("&#")), references.count) << charset;
    }
}

// Characters a charset holds in two tables, or writes in a state of its own, are written so that
// the bytes read back in the charset as they were written.
TEST(TextEncoding, AMixOfTablesAndStatesIsWrittenAsItReadsBack) {
    const struct {
        const char *charset;
        QString text;
        QByteArray bytes;
        int references;
    } cases[] = {
        // Big5 is one table: the euro and the Hong Kong rows' "Ā" side by side; a letter and the
        // mark after it that browsers read from one pair are written as that pair.
        {"big5", QString::fromUtf8("€ Ā"), "\xA3\xE1 \x88\x56", 0},
        {"big5", QString::fromUtf8("\u00CA\u0304 \u00CA \u00EA\u030C"), "\x88\x62 \x88\x66 \x88\xA5", 0},
        {"big5", QString::fromUtf8("中 €"), "\xA4\xA4 \xA3\xE1", 0},
        {"big5", QString::fromUtf8("中 Ā"), "\xA4\xA4 \x88\x56", 0},
        // A reference is written in the state the overline left, as a second save writes it.
        {"iso-2022-jp", QString::fromUtf8("‾😀"), "\x1B(J~&#128512;\x1B(B", 1},
        {"iso-2022-jp", QString::fromUtf8("日😀本"), "\x1B$BF|\x1B(B&#128512;\x1B$BK\\\x1B(B", 1},
        {"iso-2022-jp", QString("a\x1B" "b"), "a&#27;b", 1},
        // A mark after a letter keeps its own byte: browsers read each byte alone.
        {"windows-1258", QString::fromUtf8("A\u0301 x\u0301 \u00E2\u0301"), "A\xEC x\xEC \xE2\xEC", 0},
        {"windows-1255", QString::fromUtf8("\u05D0\u05B7 \u05E8\u05B7"), "\xE0\xC7 \xF8\xC7", 0},
    };
    for (const auto &c : cases) {
        const TextCoding coding = TextCoding::named(c.charset);
        WrittenReferences references;
        const QByteArray bytes = coding.encode(c.text, &references);
        EXPECT_EQ(bytes, c.bytes) << c.charset << " " << c.text.toStdString();
        EXPECT_EQ(references.count, c.references) << c.charset << " " << c.text.toStdString();
        QString read;
        ASSERT_TRUE(coding.decodeExactly(bytes, read)) << c.charset << " " << c.text.toStdString();
        EXPECT_EQ(charset_round_trip::withReferencesRead(read), c.text);
    }
}

// Each encoder tells which characters it wrote as references, as it wrote them: Big5's letter
// and the mark after it that it writes as one pair are none of them, and a mark is one where the
// letter before it takes no part.
TEST(TextEncoding, EachEncoderTellsWhichCharactersItWroteAsReferences) {
    const QString text = QString::fromUtf8("a\u00CA\u0304 \u00CA \u0304 é ж 中 日 한 ★ € 😀 ✓ ½ ") + QChar(0xD800) + "x";
    const auto check = [](const char *name, const QByteArray &bytes, const WrittenReferences &references) {
        SCOPED_TRACE(name);
        const std::vector<char32_t> codes = referencedCodes(bytes);
        const WrittenReferences::Named expected = namedOf(codes);
        const WrittenReferences::Named &noPlace = references.named[WrittenReferences::NoPlace];
        EXPECT_EQ(references.count, int(codes.size())) << bytes.toStdString();
        EXPECT_EQ(noPlace.codes, expected.codes) << bytes.toStdString();
        EXPECT_EQ(noPlace.others, expected.others) << bytes.toStdString();
        EXPECT_TRUE(references.named[WrittenReferences::WouldChangeDeclaration].codes.empty());
        EXPECT_FALSE(codes.empty()) << "each has characters it writes as references";
    };
    for (const char *charset : kCharsets) {
        WrittenReferences references;
        const QByteArray bytes = TextCoding::named(charset).encode(text, &references);
        check(charset, bytes, references);
    }
    // A page stored as plain ASCII, and the formats a save writes in.
    for (const TextFileFormat::Encoding encoding : {TextFileFormat::Ascii, TextFileFormat::Windows1252}) {
        TextFileFormat format;
        format.encoding = encoding;
        WrittenReferences references;
        const QByteArray bytes = encodeInFormat(text, format, &references);
        check(encoding == TextFileFormat::Ascii ? "ASCII" : "Windows-1252 format", bytes, references);
    }
}

namespace {
// Text of every kind of character (surrogates alone and in pairs, references of every length).
const QString kSizeKinds[] = {
    QString(),
    QStringLiteral("plain\r\nlines\r\n"),
    QString::fromUtf8("a\u00CA\u0304 é ж 中 ★ € 😀 ✓ ½\r\n\r\r\n\n\x7F\u0080\u0081\u009F\u00A0\u0152\u2122\uFFFD"),
    QString(QChar(0xD800)) + "x" + QChar(0xDC00) + QChar(0xDBFF) + "\r" + QChar(0xD83D),  // halves alone
    QString::fromUcs4(U"\U0010FFFF\U00010000\u0009\u0063\u0999\u9999") + QChar(0),
};

// Each format a save writes in (every encoding, with and without a byte-order mark, each line end)
// with the bytes it makes of `text`, handed to `check`.
void forEachSavedFormat(const QString &text,
                        const std::function<void(const TextFileFormat &, bool crLfAsOne, qsizetype bytes)> &check) {
    const TextFileFormat::Encoding encodings[] = {TextFileFormat::Windows1252, TextFileFormat::Ascii,
                                                  TextFileFormat::Utf8,        TextFileFormat::Utf16LE,
                                                  TextFileFormat::Utf16BE,     TextFileFormat::Utf32LE,
                                                  TextFileFormat::Utf32BE};
    for (const TextFileFormat::Encoding encoding : encodings)
        for (const bool bom : {false, true})
            for (const TextFileFormat::LineEnd lineEnd : {TextFileFormat::CrLf, TextFileFormat::Lf, TextFileFormat::Cr}) {
                TextFileFormat format;
                format.encoding = encoding;
                format.bom = bom;
                format.lineEnd = lineEnd;
                QString written = text;
                if (lineEnd != TextFileFormat::CrLf)
                    written.replace(QStringLiteral("\r\n"), lineEnd == TextFileFormat::Lf ? QStringLiteral("\n")
                                                                                         : QStringLiteral("\r"));
                SCOPED_TRACE(text.toStdString() + " in encoding " + std::to_string(int(encoding)) +
                             (bom ? " with its mark" : "") + ", line ends " + std::to_string(int(lineEnd)));
                check(format, lineEnd != TextFileFormat::CrLf, encodeInFormat(written, format).size());
            }
}
}  // namespace

// The size a save's bytes will have, counted without making them, is the size of the bytes made:
// in every format a save writes, with and without a byte-order mark, with CR LF made one line end
// or not, for text of every kind of character (surrogates alone and in pairs, references of every
// length). A charset of its own bytes says it cannot tell (-1).
TEST(TextEncoding, TheCountedSizeIsTheSizeOfTheBytesMade) {
    const QString *kinds = kSizeKinds;
    for (const QString &text : kSizeKinds)
        forEachSavedFormat(text, [&](const TextFileFormat &format, bool crLfAsOne, qsizetype bytes) {
            EXPECT_EQ(encodedSizeInFormat(text, format, crLfAsOne), bytes);
        });
    // A page declaring a charset Pelorin has no bytes of, or Windows-1252 by its name, is counted
    // too; a charset with bytes of its own is not.
    for (const char *charset : {"windows-1252", "x-user-defined-unknown"}) {
        TextFileFormat format;
        format.encoding = TextFileFormat::Charset;
        format.charset = charset;
        EXPECT_EQ(encodedSizeInFormat(kinds[2], format, false), encodeInFormat(kinds[2], format).size()) << charset;
    }
    for (const char *charset : kCharsets) {
        if (QByteArray(charset) == "windows-1252")
            continue;
        TextFileFormat format;
        format.encoding = TextFileFormat::Charset;
        format.charset = charset;
        EXPECT_EQ(encodedSizeInFormat(kinds[2], format, false), -1) << charset;
    }
}

// The same counted a piece at a time, however the pieces cut the text: between a CR and its LF,
// between the halves of a pair, with empty pieces between.
TEST(TextEncoding, TheSizeCountedInPiecesIsTheSizeOfTheBytesMade) {
    for (const QString &text : kSizeKinds)
        forEachSavedFormat(text, [&](const TextFileFormat &format, bool crLfAsOne, qsizetype bytes) {
            for (qsizetype cut = 0; cut <= text.size(); ++cut) {
                EncodedSizeCount count(format, crLfAsOne);
                count.add(QStringView(text).left(cut));
                count.add(QStringView());
                count.add(QStringView(text).mid(cut));
                EXPECT_EQ(count.size(), bytes) << "cut at " << cut;
            }
            EncodedSizeCount count(format, crLfAsOne);
            for (const QChar c : text)
                count.add(QStringView(&c, 1));
            EXPECT_EQ(count.size(), bytes) << "a unit at a time";
        });
    TextFileFormat format;
    format.encoding = TextFileFormat::Charset;
    format.charset = "shift_jis";
    EncodedSizeCount count(format, false);
    count.add(kSizeKinds[2]);
    EXPECT_EQ(count.size(), -1);
}

// The same counted from the text as the editor's document holds it, each line break a U+2029, cut
// anywhere, with runs of ASCII long enough to be compared eight units at once and a CR, a NUL, a
// letter or a character beyond ASCII at each place of such a run; the same pass tells whether a
// NUL was among the pieces.
TEST(TextEncoding, TheSizeCountedFromTheDocumentsFormIsTheSizeOfTheBytesMade) {
    QStringList texts(std::begin(kSizeKinds), std::end(kSizeKinds));
    const QString ascii = QStringLiteral("<p class=\"x\">0123456789 abcdefghij</p>");
    for (const QString &odd : {QStringLiteral("\r"), QString(QChar(0)), QStringLiteral("\u00E9"), QStringLiteral("\u0080"),
                               QStringLiteral("\u2192")})
        for (qsizetype at = 0; at <= ascii.size(); ++at)
            texts << QString(ascii).insert(at, odd) + QStringLiteral("\r\n\r\n") + ascii;
    for (const QString &text : texts) {
        const QString held = QString(text).replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
        forEachSavedFormat(text, [&](const TextFileFormat &format, bool crLfAsOne, qsizetype bytes) {
            for (qsizetype cut = 0; cut <= held.size(); cut += 5) {
                EncodedSizeCount count(format, crLfAsOne);
                count.addDocumentText(QStringView(held).left(cut));
                count.addDocumentText(QStringView(held).mid(cut));
                EXPECT_EQ(count.size(), bytes) << text.toStdString() << " cut at " << cut;
                EXPECT_EQ(count.sawNul(), text.contains(QChar(0))) << text.toStdString();
            }
        });
    }
}

// ISO-2022-JP tells apart the characters it wrote as references only because, before the META,
// their bytes would change what the page declares ("次⑬" spells "<!--", and "次" alone as a
// reference is enough): the same characters after it keep their bytes, and "€", which it has no
// place for, is a reference anywhere.
TEST(TextEncoding, Iso2022JpTellsWhyItWroteEachReference) {
    const QString text =
        QString::fromUtf8("<html><head>日次€⑬<meta charset=\"iso-2022-jp\"></head><body>次⑬€</body></html>");
    WrittenReferences references;
    const QByteArray bytes = TextCoding::named("iso-2022-jp").encode(text, &references);
    EXPECT_EQ(TextCoding::declaredIn(bytes).name(), "ISO-2022-JP") << bytes.toStdString();
    EXPECT_EQ(bytes, "<html><head>\x1B$BF|\x1B(B&#27425;&#8364;\x1B$B--\x1B(B<meta charset=\"iso-2022-jp\"></head>"
                     "<body>\x1B$B<!--\x1B(B&#8364;</body></html>");
    EXPECT_EQ(references.count, 3);
    EXPECT_EQ(references.named[WrittenReferences::NoPlace].codes, std::vector<char32_t>{U'€'});
    EXPECT_EQ(references.named[WrittenReferences::WouldChangeDeclaration].codes, std::vector<char32_t>{U'次'});
}

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>

#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RegularFile.h"
#include "support/BrowserCharsets.h"
#include "support/CharsetPages.h"
#include "support/NonRegularFiles.h"
#include "support/TemporaryFolderFiles.h"

namespace {
struct FileTextTest : ::testing::Test, TemporaryFolderFiles {
    // The names in the temporary folder, so a test sees that no temporary file was left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

// Text in a Unicode encoding, without a byte-order mark.
QByteArray encoded(QStringConverter::Encoding encoding, const char *utf8) {
    QStringEncoder encoder(encoding);
    return encoder.encode(QString::fromUtf8(utf8));
}
const QByteArray kUtf16LeMark("\xFF\xFE", 2), kUtf16BeMark("\xFE\xFF", 2);
const QByteArray kUtf32LeMark("\xFF\xFE\x00\x00", 4), kUtf32BeMark("\x00\x00\xFE\xFF", 4);

struct RoundTripCase {
    const char *name;
    QByteArray bytes;
    TextFileFormat::Encoding encoding;
    TextFileFormat::LineEnd lineEnd;
    bool bom;
    QString text;  // what the editor gets: always CR LF
};
}

TEST_F(FileTextTest, FilesOpenAndSaveBackByteForByte) {
    const RoundTripCase cases[] = {
        {"windows-1252", QByteArray("<p>caf\xE9 \x80 \x93q\x94 \xFF</p>\r\nend\r\n"), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromUtf8("<p>café € “q” ÿ</p>\r\nend\r\n")},
        // The five bytes Windows-1252 leaves unassigned must come back as they were.
        {"unassigned bytes", QByteArray("\x81\x8D\x8F\x90\x9D\r\n"), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D\r\n")},
        {"utf-8, LF only", QByteArray("<p>caf\xC3\xA9 \xE6\x97\xA5</p>\nend\n"), TextFileFormat::Utf8,
         TextFileFormat::Lf, false, QString::fromUtf8("<p>café 日</p>\r\nend\r\n")},
        {"CR only", QByteArray("one\rtwo\r\rthree\r"), TextFileFormat::Windows1252, TextFileFormat::Cr, false,
         "one\r\ntwo\r\n\r\nthree\r\n"},
        {"utf-8 with BOM", QByteArray("\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n"), TextFileFormat::Utf8,
         TextFileFormat::CrLf, true, QString::fromUtf8("<p>é</p>\r\n")},
        {"BOM before bytes that are not UTF-8", QByteArray("\xEF\xBB\xBF\xE9\r\n"), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromUtf8("ï»¿é\r\n")},
        {"cut-off UTF-8 sequence", QByteArray("abc\xC3"), TextFileFormat::Windows1252, TextFileFormat::CrLf, false,
         QString::fromUtf8("abcÃ")},
        {"1252 with LF", QByteArray("\xE9\n\xE8\n"), TextFileFormat::Windows1252, TextFileFormat::Lf, false,
         QString::fromUtf8("é\r\nè\r\n")},
        {"empty", QByteArray(), TextFileFormat::Windows1252, TextFileFormat::CrLf, false, ""},
        // A byte-order mark names a Unicode encoding, and the mark stays.
        {"utf-16 LE", kUtf16LeMark + encoded(QStringConverter::Utf16LE, "<p>caf\xC3\xA9 \xE2\x86\x92</p>\r\nend\r\n"),
         TextFileFormat::Utf16LE, TextFileFormat::CrLf, true, QString::fromUtf8("<p>café →</p>\r\nend\r\n")},
        {"utf-16 LE, LF only", kUtf16LeMark + encoded(QStringConverter::Utf16LE, "one\ntwo\n"), TextFileFormat::Utf16LE,
         TextFileFormat::Lf, true, "one\r\ntwo\r\n"},
        {"utf-16 BE", kUtf16BeMark + encoded(QStringConverter::Utf16BE, "\xE6\x97\xA5 \xF0\x9F\x98\x80\r\n"),
         TextFileFormat::Utf16BE, TextFileFormat::CrLf, true, QString::fromUtf8("日 😀\r\n")},
        {"utf-32 LE", kUtf32LeMark + encoded(QStringConverter::Utf32LE, "x \xF0\x9F\x98\x80\r\n"), TextFileFormat::Utf32LE,
         TextFileFormat::CrLf, true, QString::fromUtf8("x 😀\r\n")},
        {"utf-32 BE, CR only", kUtf32BeMark + encoded(QStringConverter::Utf32BE, "a\rb\r"), TextFileFormat::Utf32BE,
         TextFileFormat::Cr, true, "a\r\nb\r\n"},
        // Decoding must not drop a second mark.
        {"two UTF-8 marks", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\r\n"), TextFileFormat::Utf8, TextFileFormat::CrLf, true,
         QString(QChar(0xFEFF)) + "x\r\n"},
        // UTF-32's mark begins like UTF-16's: bytes that are no UTF-32 are tried as UTF-16.
        {"utf-16 LE starting with a NUL", kUtf32LeMark + encoded(QStringConverter::Utf16LE, "a\r\n"),
         TextFileFormat::Utf16LE, TextFileFormat::CrLf, true, QString::fromLatin1("\0a\r\n", 4)},
        // A mark the bytes do not live up to is read as Windows-1252, which keeps every byte.
        {"UTF-16 mark and an odd byte", QByteArray("\xFF\xFE" "a\0b", 5), TextFileFormat::Windows1252,
         TextFileFormat::CrLf, false, QString::fromLatin1("\xFF\xFE" "a\0b", 5)},
    };
    for (const auto &c : cases) {
        put("page.html", c.bytes);
        QString text;
        TextFileFormat format;
        FileError error;
        ASSERT_TRUE(readTextFile(path("page.html"), text, format, &error)) << c.name;
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
        EXPECT_EQ(format.lineEnd, c.lineEnd) << c.name;
        EXPECT_EQ(format.bom, c.bom) << c.name;
        EXPECT_FALSE(format.mixedLineEnds) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        ASSERT_TRUE(writeTextFile(path("saved.html"), text, format, &error)) << c.name;
        EXPECT_EQ(bytesOf("saved.html"), c.bytes) << c.name;
    }
}

TEST_F(FileTextTest, AnEditedFileKeepsItsOwnLineEndsAndEncoding) {
    put("unix.html", "<p>\xE9</p>\n");
    QString text;
    TextFileFormat format;
    ASSERT_TRUE(readTextFile(path("unix.html"), text, format));
    text += "<p>new</p>\r\n";
    ASSERT_TRUE(writeTextFile(path("unix.html"), text, format));
    EXPECT_EQ(bytesOf("unix.html"), QByteArray("<p>\xE9</p>\n<p>new</p>\n"));
}

TEST_F(FileTextTest, MixedLineEndsTakeTheMostCommonStyle) {
    struct Case { const char *name; QByteArray bytes; TextFileFormat::LineEnd style; bool mixed; QString text; };
    const Case cases[] = {
        {"mostly LF", "a\r\nb\nc\n", TextFileFormat::Lf, true, "a\r\nb\r\nc\r\n"},
        {"a CR first and LF after", "a\rb\nc\n", TextFileFormat::Lf, true, "a\r\nb\r\nc\r\n"},
        {"a tie goes to the first met", "a\r\nb\n", TextFileFormat::CrLf, true, "a\r\nb\r\n"},
        {"a tie, LF first", "a\nb\r\n", TextFileFormat::Lf, true, "a\r\nb\r\n"},
        {"mostly CR", "a\rb\rc\r\n", TextFileFormat::Cr, true, "a\r\nb\r\nc\r\n"},
        {"a CR before a CR LF", "a\r\r\nb", TextFileFormat::Cr, true, "a\r\n\r\nb"},
        {"LF only", "a\nb\n", TextFileFormat::Lf, false, "a\r\nb\r\n"},
        {"no line end", "a", TextFileFormat::CrLf, false, "a"},
    };
    for (const auto &c : cases) {
        put("mixed.html", c.bytes);
        QString text;
        TextFileFormat format;
        ASSERT_TRUE(readTextFile(path("mixed.html"), text, format)) << c.name;
        EXPECT_EQ(format.lineEnd, c.style) << c.name;
        EXPECT_EQ(format.mixedLineEnds, c.mixed) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
    // Saved, every line ends alike.
    put("mixed.html", "a\r\nb\nc\rd\n");
    QString text;
    TextFileFormat format;
    ASSERT_TRUE(readTextFile(path("mixed.html"), text, format));
    ASSERT_TRUE(writeTextFile(path("mixed.html"), text, format));
    EXPECT_EQ(bytesOf("mixed.html"), QByteArray("a\nb\nc\nd\n"));
}

TEST_F(FileTextTest, DecodingLeavesTheLineEndsAlone) {
    TextFileFormat format;
    EXPECT_EQ(decodeText("caf\xC3\xA9\r", format), QString::fromUtf8("caf\xC3\xA9\r"));
    EXPECT_EQ(format.encoding, TextFileFormat::Utf8);
    EXPECT_FALSE(format.bom);
    EXPECT_EQ(decodeText("caf\xE9\n", format), QString::fromUtf8("caf\xC3\xA9\n"));
    EXPECT_EQ(format.encoding, TextFileFormat::Windows1252);
    EXPECT_EQ(decodeText("\xEF\xBB\xBFx\n", format), QString("x\n"));
    EXPECT_TRUE(format.bom);
    EXPECT_EQ(decodeText(kUtf16LeMark + encoded(QStringConverter::Utf16LE, "a\rb"), format), QString("a\rb"));
    EXPECT_EQ(format.encoding, TextFileFormat::Utf16LE);
}

// Reading decodes and turns line ends into CR LF in one pass; what it takes for UTF-8 must be
// exactly what Qt's decoder takes back byte for byte, on the byte sequences at the edges of
// UTF-8 (overlong forms, surrogates, the last code point, cut-off sequences) and line ends at
// the very end.
TEST_F(FileTextTest, ReadingAgreesWithDecodingByteForByte) {
    const QByteArray cases[] = {
        "plain ascii\r\n",
        "\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\n",
        "overlong \xC0\xAF",
        "overlong \xE0\x80\xAF",
        "overlong \xF0\x80\x80\xAF",
        "surrogate \xED\xA0\x80",
        "past the last code point \xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "cut off \xE6\x97",
        "cut off at the end \xC3",
        "stray continuation \x80 byte",
        "\xEF\xBB\xBF\xEF\xBB\xBFtwo marks\r",
        "\xEF\xBB\xBFmark then windows-1252 \xE9\r\n",
        "nul \x00 bytes\r\r\n\n\r",
        "\r",
        "",
    };
    int n = 0;
    for (const QByteArray &bytes : cases) {
        const QString name = QString("case%1.html").arg(++n);
        put(name, bytes);
        QString text;
        TextFileFormat format, decoded;
        ASSERT_TRUE(readTextFile(path(name), text, format)) << n;
        EXPECT_EQ(text, toCrLf(decodeText(bytes, decoded))) << n;
        EXPECT_EQ(format.encoding, decoded.encoding) << n;
        EXPECT_EQ(format.bom, decoded.bom) << n;
        ASSERT_TRUE(writeTextFile(path(name), text, format)) << n;
        if (!format.mixedLineEnds)
            EXPECT_EQ(bytesOf(name), bytes) << n;
    }
}

// A Windows-1252 file keeps its encoding whatever is typed into it: what the code page cannot
// hold is written as a numeric character reference, and every other byte stays as it was.
TEST_F(FileTextTest, CharactersOutsideWindows1252BecomeReferences) {
    struct Case { QString text; QByteArray bytes; int references; };
    const Case cases[] = {
        {QString::fromUtf8("café € ™ Ÿ"), "caf\xE9 \x80 \x99 \x9F", 0},
        {QString::fromUtf8("\u0081"), "\x81", 0},  // an unassigned byte keeps its place
        {QString::fromUtf8("\u0080"), "&#128;", 1},  // but U+0080 itself has no byte
        {QString::fromUtf8("a \u2192 b"), "a &#8594; b", 1},
        {QString::fromUtf8("日本 é"), "&#26085;&#26412; \xE9", 2},
        {QString::fromUtf8("😀!"), "&#128512;!", 1},  // a surrogate pair is one character
        {QString(QChar(0xD800)) + "x", "&#55296;x", 1},
    };
    for (const auto &c : cases) {
        WrittenReferences references;
        FileError error;
        ASSERT_TRUE(writeTextFile(path("a.html"), c.text, TextFileFormat{}, &error, &references));
        EXPECT_EQ(bytesOf("a.html"), c.bytes) << qPrintable(c.text);
        EXPECT_EQ(references.count, c.references) << qPrintable(c.text);
    }
    // Unicode encodings hold everything.
    WrittenReferences references;
    TextFileFormat utf16;
    utf16.encoding = TextFileFormat::Utf16LE;
    ASSERT_TRUE(writeTextFile(path("b.html"), QString::fromUtf8("\u2192\r\n"), utf16, nullptr, &references));
    EXPECT_EQ(bytesOf("b.html"), kUtf16LeMark + encoded(QStringConverter::Utf16LE, "\xE2\x86\x92\r\n"));
    EXPECT_EQ(references.count, 0);
}

// A save writes a page's bytes into a buffer kept from one save to the next: a large page saved
// again takes no new memory, and a much smaller page saved after it gives that memory back, in
// Windows-1252 and in ISO-2022-JP (two bytes of room a character) alike.
TEST_F(FileTextTest, TheSaveBufferGivesBackALargePagesMemoryAfterASmallPage) {
    const QString line = QString::fromUtf8("<p>Caf\u00E9 \u2192 \u65E5\u672C\u8A9E\u306E\u30DA\u30FC\u30B8</p>\r\n");
    const QString large = line.repeated(100000), small = line.repeated(400);
    TextFileFormat iso2022jp;
    iso2022jp.encoding = TextFileFormat::Charset;
    iso2022jp.charset = "ISO-2022-JP";
    for (const TextFileFormat &format : {TextFileFormat{}, iso2022jp}) {
        SCOPED_TRACE(format.charset.isEmpty() ? "Windows-1252" : format.charset.constData());
        QByteArray buffer;
        encodeTextInto(buffer, large, format);
        const qsizetype held = buffer.capacity();
        const char *memory = buffer.constData();
        encodeTextInto(buffer, large, format);
        EXPECT_EQ(buffer.constData(), memory) << "saved again, the large page takes no new memory";
        EXPECT_EQ(buffer.capacity(), held);

        encodeTextInto(buffer, small, format);
        EXPECT_EQ(buffer, encodeText(small, format));
        EXPECT_LE(buffer.capacity(), 2 * buffer.size()) << "held before: " << held;
    }
}

TEST_F(FileTextTest, ReadingFailuresCarryTheirNumbers) {
    put("blocker", "x");
    struct Case { const char *name; QString target; int number; };
    const Case cases[] = {
        {"missing file", path("nothing.html"), FileErrorNumber::FileNotFound},
        {"missing folder", path("nowhere/nothing.html"), FileErrorNumber::PathNotFound},
        {"parent is a file", path("blocker/x.html"), FileErrorNumber::PathNotFound},
        {"a folder", dir.path(), FileErrorNumber::PathFileAccess},
    };
    for (const auto &c : cases) {
        QString text = "unchanged";
        TextFileFormat format;
        FileError error;
        EXPECT_FALSE(readTextFile(c.target, text, format, &error)) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_EQ(text, "unchanged") << c.name;
    }
}

// A file of ASCII bytes is valid UTF-8 and valid Windows-1252 alike: what its page declares
// decides what a typed "é→" becomes, so that browsers read the page's bytes as it says.
TEST_F(FileTextTest, AnAsciiFileTakesTheEncodingItsPageDeclares) {
    using F = TextFileFormat;
    struct Case { const char *name; QByteArray bytes; F::Encoding encoding; QByteArray typed; };
    const Case cases[] = {
        {"META charset utf-8", "<meta charset=\"utf-8\">\n", F::Utf8, "\xC3\xA9\xE2\x86\x92"},
        {"http-equiv utf-8, unquoted name", "<meta http-equiv=content-type content='text/html;charset=UTF-8'>\n",
         F::Utf8, "\xC3\xA9\xE2\x86\x92"},
        {"http-equiv iso-8859-1, upper case",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n", F::Windows1252,
         "\xE9&#8594;"},
        {"windows-1252", "<meta charset=windows-1252>\n", F::Windows1252, "\xE9&#8594;"},
        {"us-ascii", "<meta charset=\" US-ASCII \">\n", F::Windows1252, "\xE9&#8594;"},
        {"latin1, another name for it", "<meta charset=latin1>\n", F::Windows1252, "\xE9&#8594;"},
        {"nothing declared", "<p>plain</p>\n", F::Windows1252, "\xE9&#8594;"},
        {"an empty file", "", F::Windows1252, "\xE9&#8594;"},
        {"another encoding stays ASCII", "<meta charset=\"koi8-r\">\n", F::Ascii, "&#233;&#8594;"},
        {"a name no browser knows", "<meta charset=\"bogus\">\n", F::Ascii, "&#233;&#8594;"},
        {"XML declaration naming iso-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a/>\n",
         F::Windows1252, "\xE9&#8594;"},
        {"XML declaration naming Shift_JIS", "<?xml version='1.0' encoding='Shift_JIS'?>\n", F::Ascii,
         "&#233;&#8594;"},
        {"XML declaration naming none is UTF-8", "<?xml version=\"1.0\"?>\n<a/>\n", F::Utf8, "\xC3\xA9\xE2\x86\x92"},
        {"META before the XML declaration's name", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"/>\n", F::Windows1252,
         "\xE9&#8594;"},
        {"META in a comment does not count", "<!-- <meta charset=\"utf-8\"> -->\n", F::Windows1252, "\xE9&#8594;"},
        // Browsers look at the first 1,024 bytes, BODY or not.
        {"META after BODY counts", "<body>\n<meta charset=\"utf-8\">\n", F::Utf8, "\xC3\xA9\xE2\x86\x92"},
        // Past them, a META counts in the head, where browsers still meet it, and not in the body.
        {"META past the first 1,024 bytes counts in the head",
         "<title>" + QByteArray(1024, 'x') + "</title><meta charset=\"utf-8\">\n", F::Utf8, "\xC3\xA9\xE2\x86\x92"},
        {"META past the first 1,024 bytes does not count in the body",
         "<p>" + QByteArray(1024, 'x') + "</p><meta charset=\"utf-8\">\n", F::Windows1252, "\xE9&#8594;"},
        {"content without http-equiv does not count", "<meta name=\"x\" content=\"charset=utf-8\">\n",
         F::Windows1252, "\xE9&#8594;"},
        {"the first declaration counts", "<meta charset=\"koi8-r\"><meta charset=\"utf-8\">\n", F::Ascii,
         "&#233;&#8594;"},
        // Its ASCII bytes may be Japanese: the page is in it.
        {"ISO-2022-JP is read in it", "<meta charset=\"iso-2022-jp\">\n", F::Charset, "&#233;\x1B$B\"*\x1B(B"},
    };
    for (const auto &c : cases) {
        put("page.html", c.bytes);
        QString text;
        TextFileFormat format, decoded;
        ASSERT_TRUE(readTextFile(path("page.html"), text, format)) << c.name;
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
        decodeText(c.bytes, decoded);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.name;
        // Saved unchanged, the bytes stay; with "é→" typed, they take the declared encoding.
        ASSERT_TRUE(writeTextFile(path("page.html"), text, format));
        EXPECT_EQ(bytesOf("page.html"), c.bytes) << c.name;
        WrittenReferences references;
        ASSERT_TRUE(writeTextFile(path("page.html"), text + QString::fromUtf8("é→"), format, nullptr, &references));
        EXPECT_EQ(bytesOf("page.html"), c.bytes + c.typed) << c.name;
        EXPECT_EQ(references.count, int(c.typed.count('&'))) << c.name;
    }
    // Bytes that are not ASCII decide by themselves, and a byte-order mark before all.
    const struct { const char *name; QByteArray bytes; F::Encoding encoding; bool bom; } others[] = {
        {"UTF-8 bytes under an iso-8859-1 META", "<meta charset=iso-8859-1>caf\xC3\xA9\n", F::Utf8, false},
        {"a UTF-8 mark under an iso-8859-1 META", "\xEF\xBB\xBF<meta charset=iso-8859-1>\n", F::Utf8, true},
        {"Windows-1252 bytes under a utf-8 META", "<meta charset=utf-8>caf\xE9\n", F::Windows1252, false},
    };
    for (const auto &c : others) {
        put("page.html", c.bytes);
        QString text;
        TextFileFormat format;
        ASSERT_TRUE(readTextFile(path("page.html"), text, format)) << c.name;
        EXPECT_EQ(format.encoding, c.encoding) << c.name;
        EXPECT_EQ(format.bom, c.bom) << c.name;
    }
}

// A page far larger than the pieces it is read in reads as the whole of it reads, in a charset
// of one byte per character, one of several, one that switches with escape sequences, one whose
// page needs its second table and one that joins letters and marks, with CR LF and CR falling
// on either side of where a piece may end; a flaw far into such a page still makes the whole
// of it Windows-1252.
TEST_F(FileTextTest, ALargePageInADeclaredCharsetReadsAsAWhole) {
    using F = TextFileFormat;
    struct Case { const char *name; QByteArray declaration, word, flaw; bool everyPlace; };
    const Case cases[] = {
        {"KOI8-R", "<meta charset=\"koi8-r\">", "\xCD\xC9\xD2", "", true},
        {"ISO-8859-7", "<meta charset=\"iso-8859-7\">", "\xEA\xFC\xF3\xEC\xE5", "\xAE", false},
        {"Shift_JIS", "<meta charset=\"x-sjis\">", "\x93\xFA\x96\x7B\x8C\xEA", "\xED\x40\xFA\x5C", true},  // "纊" in two forms
        {"ISO-2022-JP", "<meta charset=\"iso-2022-jp\">", "\x1B$BF|K\\8l\x1B(B", "a\x1B(Bb", true},
        {"Big5", "<meta charset=\"big5\">", "\xA4\xA4\xA4\xE5", "", false},
        // "Việt", its tone mark a character of its own.
        {"windows-1258", "<meta charset=\"windows-1258\">", "Vi\xEA\xF2t", "", false},
    };
    const struct { F::LineEnd style; QByteArray bytes; } lineEnds[] = {
        {F::CrLf, "\r\n"}, {F::Lf, "\n"}, {F::Cr, "\r"}};
    for (const auto &c : cases) {
        for (const auto &lineEnd : lineEnds) {
            const QByteArray line = "<p>" + c.word + " 2024</p>" + lineEnd.bytes;
            // The page shifted a byte at a time puts each of its bytes at any given place.
            const int shifts = c.everyPlace && lineEnd.style != F::Lf ? int(line.size()) : 1;
            for (int shift = 0; shift < shifts; ++shift) {
                const QString name = QString("%1 %2 %3").arg(c.name).arg(lineEnd.style).arg(shift);
                QByteArray bytes = c.declaration + QByteArray(shift, 'x') + lineEnd.bytes;
                while (bytes.size() < 136 * 1024)
                    bytes += line;
                // The euro sign beside Hong Kong's "Ā".
                if (QByteArray(c.name) == "Big5")
                    bytes += "\xA3\xE1\x88\x56" + lineEnd.bytes;
                put("page.html", bytes);
                QString text;
                F format;
                ASSERT_TRUE(readTextFile(path("page.html"), text, format)) << qPrintable(name);
                // As browsers read it.
                const std::optional<QString> whole = browser_charsets::browserShows(c.name, bytes);
                ASSERT_TRUE(whole) << qPrintable(name);
                EXPECT_TRUE(text == toCrLf(*whole)) << qPrintable(name);
                EXPECT_EQ(format.encoding, F::Charset) << qPrintable(name);
                EXPECT_EQ(format.lineEnd, lineEnd.style) << qPrintable(name);
                EXPECT_TRUE(encodeText(text, format) == bytes) << qPrintable(name) << ": what a save writes";

                if (c.flaw.isEmpty())
                    continue;
                bytes += c.flaw + lineEnd.bytes;
                put("page.html", bytes);
                ASSERT_TRUE(readTextFile(path("page.html"), text, format)) << qPrintable(name);
                EXPECT_EQ(format.encoding, F::Windows1252) << qPrintable(name);
                EXPECT_TRUE(text == toCrLf(decodeWindows1252(bytes))) << qPrintable(name);
            }
        }
    }
}

// A save given what it read leaves another program's change alone and says so; a file that
// is gone is written again.
TEST_F(FileTextTest, ASaveDoesNotWriteOverAnotherProgramsChange) {
    put("page.html", "old text\r\n");
    QString text;
    TextFileFormat format;
    FileStamp stamp;
    ASSERT_TRUE(readTextFile(path("page.html"), text, format, nullptr, &stamp));
    put("page.html", "their text\r\n");
    FileError error;
    FileStamp kept = stamp;
    EXPECT_FALSE(writeTextFile(path("page.html"), "my text\r\n", format, &error, nullptr, &kept));
    EXPECT_TRUE(error.changedOnDisk);
    EXPECT_EQ(bytesOf("page.html"), "their text\r\n");
    EXPECT_EQ(files(), QStringList({"page.html"}));

    QFile::remove(path("page.html"));
    kept = stamp;
    EXPECT_TRUE(writeTextFile(path("page.html"), "my text\r\n", format, &error, nullptr, &kept));
    EXPECT_EQ(bytesOf("page.html"), "my text\r\n");
    EXPECT_FALSE(fileChangedSince(path("page.html"), kept));
}

// The buffer a page's bytes are made in is the main thread's own: a write from another thread
// stops the program, loudly, in every build, rather than mix its bytes with another page's.
TEST_F(FileTextTest, AWriteFromAnotherThreadStopsTheProgram) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The program started afresh for the write, not a fork of this one with its threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // That program's own temporary folders, which its death leaves, go with this test's.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    EXPECT_DEATH(
        {
            std::thread writer([this] { writeTextFile(path("page.html"), "new text\r\n", TextFileFormat{}); });
            writer.join();
        },
        "outside the main thread");
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    GTEST_FLAG_SET(death_test_style, style);
}

// A path that is no regular file is neither read nor written, and nothing waits on it: a named
// pipe no program writes to (a read of it would wait for ever), a link to one, a socket, a device
// that never ends and a folder. Read by its path alone, with no check of the caller's before it.
TEST_F(FileTextTest, NoRegularFileIsReadOrWritten) {
    const QString pipePath = dir.filePath("pipe.htm"), link = dir.filePath("link.htm");
    PipeTrap pipe(pipePath);
    ASSERT_TRUE(pipe.ok());
    ASSERT_TRUE(QFile::link(pipePath, link));
    BoundSocket socket(dir.filePath("socket.htm"));
    ASSERT_TRUE(socket.ok);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.htm"));
    const struct {
        QString path;
        bool written;  // also tried as a place to write (no device: root could replace it)
    } cases[] = {{pipePath, true}, {link, true}, {dir.filePath("socket.htm"), true}, {"/dev/zero", false},
                 {dir.filePath("folder.htm"), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(isRegularFile(c.path));
        EXPECT_TRUE(isNonRegularFile(c.path));
        QByteArray bytes;
        FileError error;
        EXPECT_FALSE(readFileBytes(c.path, bytes, &error));
        EXPECT_TRUE(isNotRegularFileError(error));
        QString text;
        TextFileFormat format;
        error = FileError();
        EXPECT_FALSE(readTextFile(c.path, text, format, &error));
        EXPECT_TRUE(isNotRegularFileError(error));
        if (c.written) {
            error = FileError();
            EXPECT_FALSE(writeTextFile(c.path, "page", TextFileFormat{}, &error));
            EXPECT_TRUE(isNotRegularFileError(error));
        }
    }
    EXPECT_EQ(pipe.opened(), 0) << "the pipe was opened to be read";
    struct stat st {};
    for (const QString &path : {pipePath, dir.filePath("socket.htm")})
        EXPECT_TRUE(::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            << "replaced by a file: " << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // A link to a page is read as the page.
    const QString page = dir.filePath("page.htm"), linkToPage = dir.filePath("link-to-page.htm");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>page</p>\n");
    file.close();
    ASSERT_TRUE(QFile::link(page, linkToPage));
    QByteArray bytes;
    EXPECT_TRUE(readFileBytes(linkToPage, bytes));
    EXPECT_EQ(bytes, QByteArray("<p>page</p>\n"));
}

namespace {

// A page read a piece at a time is the text readTextFile gives, whatever falls where a piece ends:
// a character of several bytes, a CR LF, a UTF-16 pair, or bytes found late not to be UTF-8,
// after which the decoding starts again in the page's declared charset.
TEST_F(FileTextTest, APageReadInPiecesIsTheTextReadWhole) {
    const QByteArray filler(1 << 18, 'x');
    const auto utf16 = [](const QString &text) {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    const struct {
        const char *what;
        std::function<QByteArray(qsizetype)> bytes;  // with the line break or character `shift` bytes from the filler's end
    } cases[] = {
        {"UTF-8", [&](qsizetype shift) { return filler.first(filler.size() + shift) + "caf\xC3\xA9 \xF0\x9F\x98\x80\r\n<a id=x>"; }},
        {"UTF-8 with its mark",
         [&](qsizetype shift) { return "\xEF\xBB\xBF" + filler.first(filler.size() + shift) + "\xE2\x86\x92\r\r\n"; }},
        {"Windows-1252", [&](qsizetype shift) { return filler.first(filler.size() + shift) + "caf\xE9\r\n\r\n\n"; }},
        {"UTF-8 then a byte that is not",
         [&](qsizetype shift) {
             return "<meta charset=windows-1251>" + filler.first(filler.size() + shift) + "\xC3\xA9\r\n" + filler +
                    "\xC3 \xE9";
         }},
        {"UTF-16", [&](qsizetype shift) {
             return utf16(QString::fromLatin1(filler.first(filler.size() / 2 + shift)) + QStringLiteral("\U0001F600\r\n€"));
         }},
    };
    for (const auto &c : cases) {
        for (qsizetype shift = -5; shift <= 2; ++shift) {
            SCOPED_TRACE(std::string(c.what) + ", shifted " + std::to_string(shift));
            put("page.html", c.bytes(shift));
            QString whole;
            TextFileFormat format;
            ASSERT_TRUE(readTextFile(path("page.html"), whole, format));
            QString joined;
            int pieces = 0;
            ASSERT_TRUE(readTextFileInPieces(path("page.html"), {[&](QStringView piece) {
                                                                     joined += piece;
                                                                     ++pieces;
                                                                 },
                                                                 [&] { joined.clear(); }}));
            EXPECT_EQ(joined, whole);
            EXPECT_GT(pieces, 1);
        }
    }
}

// A file is read no further than its size says, and not at all when it is larger than the most
// Pelorin reads: a file of /proc that says it is empty may read on for ever.
TEST_F(FileTextTest, NoFileIsReadPastItsSizeOrTheLimit) {
    ASSERT_TRUE(makeSparseFile(path("large.html"), kLargestFileRead + 1));
    const struct {
        QString path;
        int cause;
    } cases[] = {
        {endlessFile(), kFileLongerThanItsSize},
        {sizelessFile(), kFileLongerThanItsSize},
        {path("large.html"), kFileTooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes = "unchanged";
        FileError error;
        EXPECT_FALSE(readFileBytes(c.path, bytes, &error));
        EXPECT_EQ(error.cause, c.cause);
        EXPECT_EQ(bytes, "unchanged");
        QString text;
        TextFileFormat format;
        EXPECT_FALSE(readTextFile(c.path, text, format));
        EXPECT_FALSE(readTextFileInPieces(c.path, {[](QStringView) {}, [] {}}));
    }
}

}  // namespace

namespace {
// A page of `bytes` bytes or a little more, its lines made of `letter`.
QByteArray pageOf(char letter, int bytes) {
    const QByteArray line = QByteArray(62, letter) + "\r\n";
    QByteArray page;
    page.reserve(bytes + line.size());
    while (page.size() < bytes)
        page += line;
    return page;
}

// Writes `bytes` over the file at `path` where it stands, as another program writing into it does:
// from its start, then cut to their length.
void writeInPlace(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.resize(bytes.size()));
}
}  // namespace

// A page read in parts (Esc can stop the read between them) that another program changes
// meanwhile is read as the file was at one moment: the new file whole, or, when it keeps
// changing, refused with that cause. Never a mix of the two, nor the old part read so far.
TEST_F(FileTextTest, APageChangedWhileItIsReadIsReadAsItWasAtOneMoment) {
    constexpr qint64 kPart = 1 << 16;
    setReadPartForTest(kPart);  // some megabytes a part in the program
    const int size = int(2 * kPart + kPart / 2);  // three parts
    const QByteArray old = pageOf('o', size);
    const QByteArray cut = pageOf('c', 1000), same = pageOf('s', size), longer = pageOf('l', size + int(kPart));
    const struct {
        const char *name;
        std::function<void(const QString &path, int turn)> change;  // at each turn of the read
        const QByteArray *now;  // what the page reads as; nullptr: refused
    } cases[] = {
        {"cut short after the first part",
         [&](const QString &p, int turn) {
             if (turn == 1) {
                 QFile f(p);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 f.write(cut);
             }
         },
         &cut},
        {"written in place, the same size", [&](const QString &p, int turn) { if (turn == 1) writeInPlace(p, same); }, &same},
        {"written longer in place", [&](const QString &p, int turn) { if (turn == 2) writeInPlace(p, longer); }, &longer},
        {"written to at every turn",
         [&](const QString &p, int turn) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(qint64(turn) * 64 % size));
             f.write("x");
         },
         nullptr},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QStringLiteral("page%1.html").arg(++n);
        put(file, old);
        int turn = 0;
        QString text;
        TextFileFormat format;
        FileError error;
        FileStamp stamp;
        const bool read = readTextFile(path(file), text, format, &error, &stamp, [&] {
            c.change(path(file), ++turn);
            return true;
        });
        if (c.now) {
            ASSERT_TRUE(read) << error.message.toStdString();
            EXPECT_TRUE(text == QString::fromLatin1(*c.now)) << "read " << text.size() << " characters, "
                                                             << text.left(1).toStdString() << "...";
            EXPECT_EQ(stamp.size, c.now->size());
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(error.cause, kFileChangedWhileRead);
            EXPECT_TRUE(text.isEmpty());
            EXPECT_EQ(unreadablePageNotice(path(file), error).toStdString(),
                      (path(file) + " kept changing while it was read.  It cannot be opened as a page.").toStdString());
        }
    }
    setReadPartForTest(0);
}

// CR LF text handed over in pieces cut anywhere (between a CR and its LF, between the halves of a
// pair) is written as the very bytes of the whole text, in each encoding that writes a character
// alone: the byte-order mark once, the line ends of the file, references where the encoding has
// no byte.
TEST_F(FileTextTest, TextEncodedInPiecesIsTheWholeTextsBytes) {
    const QString text = QStringLiteral("<p>caf\u00E9 \u20AC\u2192\r\n\r\n") + QString::fromUcs4(U"\U0001F600") +
                         QStringLiteral("</p>\r\n");
    const auto format = [](TextFileFormat::Encoding encoding, TextFileFormat::LineEnd lineEnd, bool bom) {
        TextFileFormat f;
        f.encoding = encoding;
        f.lineEnd = lineEnd;
        f.bom = bom;
        return f;
    };
    const TextFileFormat formats[] = {
        format(TextFileFormat::Windows1252, TextFileFormat::CrLf, false),
        format(TextFileFormat::Ascii, TextFileFormat::Lf, false),
        format(TextFileFormat::Utf8, TextFileFormat::Cr, false),
        format(TextFileFormat::Utf8, TextFileFormat::CrLf, true),
        format(TextFileFormat::Utf16LE, TextFileFormat::Lf, true),
        format(TextFileFormat::Utf16BE, TextFileFormat::CrLf, true),
        format(TextFileFormat::Utf32LE, TextFileFormat::Cr, true),
    };
    for (const TextFileFormat &f : formats) {
        const QByteArray whole = encodeText(text, f);
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            for (qsizetype second = cut; second <= text.size(); second += 3) {
                TextEncoderInPieces encoder(f);
                QByteArray bytes, all;
                for (const QString &piece : {text.left(cut), text.mid(cut, second - cut), text.mid(second)}) {
                    encoder.encode(piece, bytes);
                    all += bytes;
                }
                encoder.finish(bytes);
                all += bytes;
                ASSERT_EQ(all, whole) << int(f.encoding) << " cut at " << cut << " and " << second;
            }
        }
    }
}

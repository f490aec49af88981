#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/charsets/TextCoding.h"
#include "support/BrowserCharsets.h"

namespace {
// A label as pages write it, and the charset browsers take it for ("" for none).
struct LabelCase {
    const char *label;
    const char *charset;
};
const LabelCase kLabels[] = {
    {"koi8-r", "KOI8-R"},
    {"csKOI8R", "KOI8-R"},
    {"KOI8", "KOI8-R"},
    {"cp1251", "windows-1251"},
    {" Windows-1251\t", "windows-1251"},
    {"x-sjis", "Shift_JIS"},
    {"MS_Kanji", "Shift_JIS"},
    {"windows-31j", "Shift_JIS"},
    {"iso-8859-2", "ISO-8859-2"},
    {"latin2", "ISO-8859-2"},
    {"cyrillic", "ISO-8859-5"},
    {"greek", "ISO-8859-7"},
    {"euc-jp", "EUC-JP"},
    {"gb2312", "GBK"},
    {"GB18030", "gb18030"},
    {"big5-hkscs", "Big5"},
    {"ks_c_5601-1987", "EUC-KR"},
    {"iso-8859-1", "windows-1252"},  // browsers read Latin-1 as Windows-1252
    {"us-ascii", "windows-1252"},
    {"iso-8859-9", "windows-1254"},
    {"tis-620", "windows-874"},
    {"utf8", "UTF-8"},
    {"utf-16", "UTF-16LE"},
    {"iso-2022-kr", "replacement"},
    {"koi8 r", ""},
    {"bogus", ""},
    {"", ""},
};

TEST(TextCoding, LabelsAreMatchedAsBrowsersMatchThem) {
    for (const auto &c : kLabels)
        EXPECT_EQ(TextCoding::named(c.label).name(), QByteArray(c.charset)) << c.label;
}

// A page's first bytes, the charset browsers find declared in them, and the name the page gave.
struct DeclarationCase {
    const char *name;
    QByteArray bytes;
    const char *charset;
    const char *label;
};
const QByteArray kLongComment = "<!--" + QByteArray(1100, 'x') + "-->";
// A head that holds the prescan's first 1,024 bytes and more.
const QByteArray kLongScript = "<html><head><script>var s = '" + QByteArray(1100, 'x') + "';</script>\n";
const QByteArray kLongStyle = "<HEAD>\n<STYLE type=text/css>\n" + QByteArray("p { margin: 0 }\n").repeated(70) +
                              "</STYLE>\n";
const DeclarationCase kDeclarations[] = {
    {"META charset", "<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"http-equiv with content", "<META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=CP1251'>",
     "windows-1251", "cp1251"},
    {"content's charset quoted inside", "<meta http-equiv=content-type content='text/html;charset=\"x-sjis\"'>",
     "Shift_JIS", "x-sjis"},
    {"content without http-equiv does not count", "<meta content='text/html; charset=koi8-r'>", "", ""},
    {"http-equiv of another kind does not count",
     "<meta http-equiv=refresh content='text/html; charset=koi8-r'>", "", ""},
    {"http-equiv without content does not count", "<meta http-equiv=content-type charset2=koi8-r>", "", ""},
    // A charset attribute decides over a content's, in either order.
    {"charset after content", "<meta http-equiv=content-type content='text/html; charset=koi8-r' charset=utf-8>",
     "UTF-8", "utf-8"},
    {"charset before content", "<meta charset=utf-8 http-equiv=content-type content='text/html; charset=koi8-r'>",
     "UTF-8", "utf-8"},
    // An empty charset attribute names no charset, but it is there: the first look passes over
    // its META, content's charset and all, and goes on to the next.
    {"an empty charset after content",
     "<meta http-equiv=content-type content='text/html; charset=koi8-r' charset=\"\"><meta charset=cp1251>",
     "windows-1251", "cp1251"},
    {"an empty charset before content",
     "<meta charset='' http-equiv=content-type content='text/html; charset=koi8-r'><meta charset=cp1251>",
     "windows-1251", "cp1251"},
    {"the first of two attributes of a name counts", "<meta charset=euc-jp charset=utf-8>", "EUC-JP", "euc-jp"},
    {"the first META naming one counts", "<meta charset=iso-8859-7><meta charset=utf-8>", "ISO-8859-7",
     "iso-8859-7"},
    {"an unknown name is passed over", "<meta charset=bogus><meta charset=big5>", "Big5", "big5"},
    {"an unknown name alone is kept", "<meta charset=bogus>", "", "bogus"},
    {"a META after BODY still counts", "<body><p>x</p><meta charset=gb18030>", "gb18030", "gb18030"},
    // Past the first 1,024 bytes, a META still counts while the page is in its head.
    {"a META after a long comment", kLongComment + "<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a META after a long script", kLongScript + "<meta charset=\"Shift_JIS\">", "Shift_JIS", "shift_jis"},
    {"an http-equiv after a long style",
     kLongStyle + "<meta http-equiv=content-type content='text/html; charset=euc-jp'>", "EUC-JP", "euc-jp"},
    {"a META after the head's end tag", kLongScript + "</head>\n<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a META after tags of the head, attributes quoted either way or bare",
     kLongScript + "<title>a <p> b</title><link rel=stylesheet title='x>y<p>' href=\"a.css\"><base href=/>"
                   "<!-- <body> --><meta charset=koi8-r>",
     "KOI8-R", "koi8-r"},
    {"a late META naming what browsers do not know", kLongScript + "<meta charset=bogus>", "", "bogus"},
    {"a late META in the body does not count", kLongScript + "</head><body><meta charset=koi8-r>", "", ""},
    {"a late META after a tag of the body does not", kLongScript + "<p><meta charset=koi8-r>", "", ""},
    // Text in the head does not end it, nor the bytes an attribute's quotes left out of its tag,
    // as JIS bytes may hold a quote and a ">"; after the head's end tag, text starts the body.
    {"a late META after text", kLongScript + "Hello<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a late META after what a double quote left out",
     kLongScript + "<meta name=keywords content=\"a\"b>c\">\n<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a late META after what a single quote left out",
     kLongScript + "<meta name=keywords content='a'b>c'>\n<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a late META after what a bare value left out", kLongScript + "<meta name=keywords content=a>b>\n<meta charset=koi8-r>",
     "KOI8-R", "koi8-r"},
    {"a late META after a \"<\" that opens no tag", kLongScript + "a < b<meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a late META after text after the head's end tag does not", kLongScript + "</head>\nHello<meta charset=koi8-r>",
     "", ""},
    {"a late META after a \"<\" after the head's end tag does not", kLongScript + "</head> < <meta charset=koi8-r>",
     "", ""},
    {"a late META in a script does not", kLongScript + "<script>document.write('<meta charset=koi8-r>')</script>",
     "", ""},
    {"a late META in a script's own comment does not",
     kLongScript + "<script><!-- <script></script> <meta charset=koi8-r> --></script>", "", ""},
    {"a late META in a comment does not", kLongScript + "<!-- <meta charset=koi8-r> -->", "", ""},
    {"a late META in a title does not", kLongScript + "<title><meta charset=koi8-r></title>", "", ""},
    {"a late META in an unclosed style does not", kLongScript + "<style><meta charset=koi8-r>", "", ""},
    {"a late META cut off at the end does not", kLongScript + "<meta charset=koi8-r", "", ""},
    {"a META cut off at the end does not", "<meta charset=koi8-r", "", ""},
    {"a META in a comment does not", "<!-- <meta charset=koi8-r> --><meta charset=cp1251>", "windows-1251",
     "cp1251"},
    {"a comment may end in its own dashes", "<!--><meta charset=koi8-r>", "KOI8-R", "koi8-r"},
    {"a META in another tag's value does not", "<a title=\"<meta charset=koi8-r>\"><meta charset=cp1251>",
     "windows-1251", "cp1251"},
    {"a META in a processing instruction does not", "<?x <meta charset=koi8-r> ?><meta charset=cp1251>",
     "windows-1251", "cp1251"},
    {"a slash may follow META", "<meta/charset=\"koi8-r\"/>", "KOI8-R", "koi8-r"},
    {"<metadata> is no META", "<metadata charset=koi8-r>", "", ""},
    {"blanks around the equals sign", "<meta charset = \"koi8-r\" >", "KOI8-R", "koi8-r"},
    {"UTF-16 named in a page is read as UTF-8", "<meta charset=utf-16le>", "UTF-8", "utf-16le"},
    {"x-user-defined is read as Windows-1252", "<meta charset=x-user-defined>", "windows-1252", "x-user-defined"},
    {"an XML declaration", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<a/>", "EUC-JP", "EUC-JP"},
    {"a META before the XML declaration's name",
     "<?xml version='1.0' encoding='utf-8'?><html><meta charset=iso-8859-2>", "ISO-8859-2", "iso-8859-2"},
    {"nothing declared", "<p>plain</p>", "", ""},
};

TEST(TextCoding, APageDeclaresItsCharsetAsBrowsersFindIt) {
    for (const auto &c : kDeclarations) {
        QByteArray label = "(unset)";
        EXPECT_EQ(TextCoding::declaredIn(c.bytes, &label).name(), QByteArray(c.charset)) << c.name;
        EXPECT_EQ(label, QByteArray(c.label)) << c.name;
    }
}

// Text, its bytes in a charset with the characters it has no bytes for as references, and how
// many of those there are.
struct ConversionCase {
    const char *charset;
    QString text;
    QByteArray bytes;
    int references;
};
const ConversionCase kConversions[] = {
    {"koi8-r", QString::fromUtf8("мир é"), "\xCD\xC9\xD2 &#233;", 1},
    {"windows-1251", QString::fromUtf8("мир €"), "\xEC\xE8\xF0 \x88", 0},
    {"iso-8859-2", QString::fromUtf8("Łódź ñ"), "\xA3\xF3\x64\xBC &#241;", 1},
    {"iso-8859-5", QString::fromUtf8("мир"), "\xDC\xD8\xE0", 0},
    {"iso-8859-7", QString::fromUtf8("κόσμε →"), "\xEA\xFC\xF3\xEC\xE5 &#8594;", 1},
    {"euc-jp", QString::fromUtf8("日本語 😀"), "\xC6\xFC\xCB\xDC\xB8\xEC &#128512;", 1},
    // A backslash stays a backslash, as browsers read Shift_JIS.
    {"shift_jis", QString::fromUtf8("日本\\ é"), "\x93\xFA\x96\x7B\\ &#233;", 1},
    {"gb18030", QString::fromUtf8("中文 é"), "\xD6\xD0\xCE\xC4 \xA8\xA6", 0},
    {"big5", QString::fromUtf8("中文 😀"), "\xA4\xA4\xA4\xE5 &#128512;", 1},
    {"euc-kr", QString::fromUtf8("한국 é"), "\xC7\xD1\xB1\xB9 &#233;", 1},
    {"gbk", QString::fromUtf8("中文 €"), "\xD6\xD0\xCE\xC4 \x80", 0},
    // Hong Kong characters, one beyond 16 bits.
    {"big5", QString::fromUcs4(U"\U0002010C") + QString::fromUtf8(" \u00CA"), "\x88\x45 \x88\x66", 0},
    // A lone surrogate is no character of any charset.
    {"koi8-r", QString(QChar(0xD800)) + "x", "&#55296;x", 1},
    {"windows-1252", QString::fromUtf8("café →"), "caf\xE9 &#8594;", 1},
    {"windows-1252", QString::fromUtf8("日本語 😀 €‰ü"), "&#26085;&#26412;&#35486; &#128512; \x80\x89\xFC", 4},
};

TEST(TextCoding, TextIsWrittenInTheCharsetOrAsReferences) {
    for (const auto &c : kConversions) {
        const TextCoding coding = TextCoding::named(c.charset);
        WrittenReferences references;
        EXPECT_EQ(coding.encode(c.text, &references), c.bytes) << c.charset;
        EXPECT_EQ(references.count, c.references) << c.charset;
        if (c.references == 0) {
            QString text;
            ASSERT_TRUE(coding.decodeExactly(c.bytes, text)) << c.charset;
            EXPECT_EQ(text, c.text) << c.charset;
        }
    }
}

// Bytes are taken in a charset only when they are text in it that writes back the same bytes, in
// the forms the page uses.
TEST(TextCoding, BytesThatAreNoTextInTheCharsetAreRefused) {
    const struct { const char *charset; QByteArray bytes; } cases[] = {
        {"shift_jis", "caf\xE9 ok"},  // a lead byte before a blank
        {"shift_jis", "\x93\xFA\x93"},  // a lead byte that ends the page
        {"euc-kr", "\xC7\xD1\xC7"},
        {"big5", "\xA4\xA4\xA4"},
        {"gbk", "\xD6\xD0\xD6"},
        {"euc-jp", "\xC6"},  // cut off
        {"big5", "\xA4"},
        {"gb18030", "\x81\x30"},
        {"iso-8859-7", "\xAE"},  // a byte the code page leaves empty
        // Text in the charset, but one character in two forms, which a save could not keep.
        {"shift_jis", "\xED\x40\xFA\x5C"},
        {"big5", "\x90\xC4\xC6\xD7"},
        {"gb18030", "\xA3\xA0\xA1\xA1"},  // an ideographic space
        {"iso-2022-jp", "a\x1B(Bb"},  // written back without the needless escape
        {"utf-8", "caf\xC3\xA9"},  // UTF-8 is not converted here
        {"replacement", "x"},
    };
    for (const auto &c : cases) {
        QString text = "unchanged";
        EXPECT_FALSE(TextCoding::named(c.charset).decodeExactly(c.bytes, text)) << c.charset;
    }
}
}  // namespace

namespace {
// Pages pieced together at random (with a fixed seed) from bytes that are text, bytes a save
// could not keep beside others, and bytes that are no text.
std::vector<QByteArray> piecedPages(const std::vector<QByteArray> &pieces, int count) {
    std::mt19937 random(20240611);
    std::vector<QByteArray> pages;
    for (int p = 0; p < count; ++p) {
        QByteArray page;
        for (int k = int(random() % 7) + 1; k > 0; --k)
            page += pieces[random() % pieces.size()];
        pages.push_back(page);
    }
    return pages;
}
}  // namespace

// A refused page is told it is no text whenever browsers read an error in it, also where a spot
// a save could not keep comes first, and then where the error is: the bytes before it read.
TEST(TextCoding, ARefusalIsForNoTextWhereverBrowsersMeetAnError) {
    const struct { const char *charset; std::vector<QByteArray> pieces; } charsets[] = {
        // "╭" in two forms, "中", a lone lead byte and a byte that leads nothing.
        {"Big5", {"a", "\xA2\x7E", "\xF9\xFA", "\xA4\xA4", "\xA4", "\x80"}},
        // NEC's and IBM's "纊" (the same character), "日", a cut pair and a byte that is nothing.
        {"Shift_JIS", {"a", "\xED\x40", "\xFA\x5C", "\x93\xFA", "\x93", "\xA0"}},
        // Escapes, needless ones among them, text in each set, and a shift byte.
        {"ISO-2022-JP", {"c", "\x1B(B", "\x1B$B", "F|", "\x1B(J", "\\", "\x1B(I", "1", "\x1B$@", "\x0E", "\x1B"}},
    };
    for (const auto &c : charsets) {
        const TextCoding coding = TextCoding::named(c.charset);
        int refusedAsText = 0, refusedAsNoText = 0;
        for (const QByteArray &page : piecedPages(c.pieces, 3000)) {
            QString text;
            CharsetMisfit misfit;
            if (coding.decodeExactly(page, text, nullptr, &misfit))
                continue;
            const bool read = browser_charsets::browserRead(c.charset, page).has_value();
            ASSERT_EQ(misfit.isText, read) << c.charset << " " << page.toHex(' ').toStdString();
            if (misfit.isText) {
                ++refusedAsText;
                continue;
            }
            ++refusedAsNoText;
            ASSERT_TRUE(browser_charsets::browserRead(c.charset, page.first(misfit.at)).has_value())
                << c.charset << " " << page.toHex(' ').toStdString() << " at " << misfit.at;
        }
        EXPECT_GT(refusedAsText, 0) << c.charset;
        EXPECT_GT(refusedAsNoText, 0) << c.charset;
    }
}

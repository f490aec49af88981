/*
 * Tests ColorizeHtmlToRtf, which turns an HTML snippet into an RTF document coloured by tag kind.
 * Fixed font and colour settings make the header constant, so body() cuts off the expected header
 * and trailer, and the cases compare only the coloured body with its \cf switches and escapes
 * written out. Further tests check escaping of the font name, an upper-casing that keeps
 * positions, cancelling through a LongWork tied to a page object, and round trips of the RTF
 * through a RichTextBox. The golden pages rewrite each body as styled text and compare it with
 * stored files.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "ColourGolden.h"

#include "platform/RichTextBox.h"
#include "services/ColorizeHtmlToRtf.h"
#include "services/ColorizeYield.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/QStringPrinting.h"

namespace {
// Written out from the format, not from the code: font table, the six colours, indent and
// thirty tab stops, then the doubled font size.
const char *const kHeader =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Courier New;}}{\colortbl ;\red255\green0\blue50;)"
    R"(\red0\green0\blue255;\red0\green0\blue0;\red0\green128\blue0;\red128\green0\blue128;\red255\green128\blue0;)"
    R"(}\viewkind4\uc1\pard\li75\tx0\tx255\tx525\tx780\tx1050\tx1320\tx1575\tx1845\tx2100\tx2370\tx2625\tx2895)"
    R"(\tx3150\tx3420\tx3675\tx3945\tx4200\tx4470\tx4725\tx4995\tx5250\tx5520\tx5775\tx6045\tx6300\tx6570)"
    R"(\tx6825\tx7095\tx7350\tx7620\cf1\lang1033\f0\fs20)";
// The body closes with a switch to colour 3 and the closing brace of the document.
const char *const kTrailer = R"(\cf3})";

class ColorizeHtmlToRtfTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsForTest();
        resetServiceStateForTest();
        g_colorizeYieldIntervalMs = 0;  // every check turns the event loop, so Esc can be scripted
        SettingVariables &s = settings();
        // kHeader is written for exactly these settings, so changing one of them changes the
        // expected header.
        s.EditorFontName = "Courier New";
        s.EditorFontSize = 10;
        s.HTMLTagColor = 3277055;
        s.QuoteTagColor = 0xFF0000;
        s.CommentTagColor = 0x008000;
        s.TableTagColor = 0x800080;
        s.ASPTagColor = 0x0080FF;
        s.CommentColorTagsOn = 1;
        s.ASPColorTagsOn = 1;
    }
    void TearDown() override { g_colorizeYieldIntervalMs = 25; }
    // The coloured body between the fixed header and trailer.
    static QString body(const QString &rtf) {
        // EXPECT rather than ASSERT, so a wrong header is reported while the slice is still
        // returned for the body comparison.
        EXPECT_TRUE(rtf.startsWith(kHeader)) << rtf.toStdString();
        EXPECT_TRUE(rtf.endsWith(kTrailer)) << rtf.toStdString();
        return rtf.mid(int(strlen(kHeader)), rtf.size() - int(strlen(kHeader)) - int(strlen(kTrailer)));
    }
};

TEST_F(ColorizeHtmlToRtfTest, EmptySnippetIsTheHeaderAlone) {
    // An empty snippet adds no body at all, not even a colour switch.
    EXPECT_EQ(ColorizeHtmlToRtf(""), QString(kHeader) + kTrailer);
}

TEST_F(ColorizeHtmlToRtfTest, BoldAddsOnlyTheBoldSwitch) {
    settings().EditorFontBold = 1;
    settings().EditorFontSize = 12;
    // Only two things change: \b is added, and the size is written doubled, so 12 points becomes
    // \fs24 just as 10 points gives \fs20.
    QString expected = QString(kHeader).replace(R"(\lang1033\f0\fs20)", R"(\lang1033\b\f0\fs24)");
    EXPECT_EQ(ColorizeHtmlToRtf(""), expected + kTrailer);
}

struct BodyCase {
    const char *name;
    const char *html;
    // The values put into CommentColorTagsOn and ASPColorTagsOn for the case.
    qint16 comments, server;
    const char *body;
};
// Expected bodies hold every switch literally, empty stretches included; e.g. in the first case
// the ">" of "</a>" is followed by \cf3 and then at once by \cf1 with no text between.
const BodyCase kBodyCases[] = {
    {"the example link", R"(<a href="x">Hi</a>)", 1, 1, R"(\cf1 <a href=\cf2 "x"\cf1 >\cf3 Hi\cf1 </a>\cf3 \cf1 )"},
    {"no tag at all", "&nbsp;", 1, 1, R"(\cf3 &nbsp;)"},
    {"text first", "Hi <b>", 1, 1, R"(\cf3 Hi \cf1 <b>\cf3 \cf1 )"},
    {"\"<\" last", "a<", 1, 1, R"(\cf3 a\cf1 <\cf1 )"},
    {"unended comment", "<!-- x <b>", 1, 1, R"(\cf4 <!-- x <b>\cf4 )"},
    {"five-character comment", "<!-->", 1, 1, R"(\cf4 <!-->\cf3 \cf4 )"},
    {"comment: no quote colour", R"(<!-- "q" -->)", 1, 1, R"(\cf4 <!-- "q" -->\cf3 \cf4 )"},
    {"comments off: an ordinary tag", R"(<!-- "q" -->)", 0, 1, R"(\cf1 <!-- \cf2 "q"\cf1  -->\cf3 \cf1 )"},
    {"lower-case script with a comparison", "<script>a<b</script>x", 1, 1,
     R"(\cf5 <script>a<b</script>\cf3 x\cf5 )"},
    {"a name that only begins with SCRIPT", "<SCRIPTX>y</SCRIPT>", 1, 1, R"(\cf5 <SCRIPTX>y</SCRIPT>\cf3 \cf5 )"},
    {"strings inside a script", R"(<script>s="<b>";</script>)", 1, 1,
     R"(\cf5 <script>s=\cf2 "<b>"\cf5 ;</script>\cf3 \cf5 )"},
    {"server block", R"(<%= "a" %>)", 1, 1, R"(\cf6 <%= \cf2 "a"\cf6  %>\cf3 \cf6 )"},
    {"server blocks off", R"(<%= "a" %>)", 1, 0, R"(\cf1 <%= \cf2 "a"\cf1  %>\cf3 \cf1 )"},
    {"value open at the \">\"", R"(<a href="x>y)", 1, 1, R"(\cf1 <a href=\cf2 "x>\cf3 y\cf1 )"},
    {"value holding \">\"", R"(<a t="1>2">z)", 1, 1, R"(\cf1 <a t=\cf2 "1>\cf3 2">z\cf1 )"},
    {"single quotes are plain", "<a t='x'>", 1, 1, R"(\cf1 <a t='x'>\cf3 \cf1 )"},
    {"backslash doubled", R"(c:\web)", 1, 1, R"(\cf3 c:\\web)"},
    {"braces and tabs", "{x}\ty", 1, 1, R"(\cf3 \{x\}\tab y)"},
    {"CR LF in a tag; a lone LF stays", "<p\r\nalign=x>\na", 1, 1, "\\cf1 <p\\par align=x>\\cf3 \na\\cf1 "},
    {"outside ASCII unchanged", "\xC3\xA9<b>", 1, 1, "\\cf3 \xC3\xA9\\cf1 <b>\\cf3 \\cf1 "},
    {"tags without quotes before a quoted value", R"(<b><i>x</i><a t="1">)", 1, 1,
     R"(\cf1 <b>\cf3 \cf1 <i>\cf3 x\cf1 </i>\cf3 \cf1 <a t=\cf2 "1"\cf1 >\cf3 \cf1 )"},
    {"a value closed in a later tag", R"(<b t="1><i>2"><p>)", 1, 1,
     R"(\cf1 <b t=\cf2 "1>\cf3 \cf1 <i>\cf3 2">\cf1 <p>\cf3 \cf1 )"},
    {"sharp s keeps the positions", "\xC3\x9F\xC3\x9F<b>x</B>", 1, 1,
     "\\cf3 \xC3\x9F\xC3\x9F\\cf1 <b>\\cf3 x\\cf1 </B>\\cf3 \\cf1 "},
};

TEST_F(ColorizeHtmlToRtfTest, BodyFollowsTheTagKinds) {
    for (const auto &c : kBodyCases) {
        settings().CommentColorTagsOn = c.comments;
        settings().ASPColorTagsOn = c.server;
        EXPECT_EQ(body(ColorizeHtmlToRtf(QString::fromUtf8(c.html))), QString::fromUtf8(c.body)) << c.name;
    }
}

TEST_F(ColorizeHtmlToRtfTest, LongSnippetsHaveNoSixteenBitLimit) {
    const QString text(40000, 'x');
    // The snippet is 80003 characters, past 65535, and the tag in its middle must still be found
    // and coloured.
    EXPECT_EQ(body(ColorizeHtmlToRtf(text + "<b>" + text)),
              R"(\cf3 )" + text + R"(\cf1 <b>\cf3 )" + text + R"(\cf1 )");
}

TEST_F(ColorizeHtmlToRtfTest, AFontNameCannotBreakTheHeader) {
    // The name holds both braces, a backslash and a semicolon, each of which could end or break
    // the font table.
    settings().EditorFontName = "Mono}{\\x;";
    const QString rtf = ColorizeHtmlToRtf("<b>x");
    // Braces and the backslash are escaped with a backslash, and the semicolon is written as a hex
    // escape, so the font entry still closes where it should.
    EXPECT_TRUE(rtf.contains(R"({\f0\fnil\fcharset0 Mono\}\{\\x\'3b;})")) << rtf.toStdString();
    // Parsing the whole document yields only the snippet's two runs, so nothing from the name
    // leaks into the text.
    const QList<RtfRun> runs = parseRtf(rtf);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, "<b>");
    EXPECT_EQ(runs[1].text, "x");
}

TEST_F(ColorizeHtmlToRtfTest, AsciiUpperKeepsEveryPosition) {
    // Full Unicode upper-casing would turn sharp s into two letters; asciiUpper leaves it and é
    // unchanged, so every index of the original still holds.
    EXPECT_EQ(asciiUpper(QString::fromUtf8("stra\xC3\x9F" "e <b>\xC3\xA9")), QString::fromUtf8("STRA\xC3\x9F" "E <B>\xC3\xA9"));
}

TEST_F(ColorizeHtmlToRtfTest, EscDuringTheScanReturnsNothing) {
    // Set by hand as a run would set it, to show that a cancelled run clears it.
    services().ColorizingInProgress = true;
    QObject page;
    const LongWork work(&page, QStringLiteral("waiting"));
    // Fires at the first yield inside the run, just as Esc on that page would.
    QTimer::singleShot(0, [&page] { LongWork::cancelWorkOn(&page); });
    // A cancelled scan returns an empty string rather than a partial document.
    EXPECT_EQ(ColorizeHtmlToRtf("<b>x</b>", &work), "");
    EXPECT_FALSE(services().ColorizingInProgress);
}

// Esc stops only the work that runs on its page as it is pressed.
TEST_F(ColorizeHtmlToRtfTest, OnlyAnEscOnItsOwnPageDuringTheRunCancelsIt) {
    QObject page, other;
    // A cancel sent before the LongWork exists has no effect on it.
    LongWork::cancelWorkOn(&page);  // before the run
    const LongWork work(&page, QStringLiteral("waiting"));
    // A cancel for another page during the run is ignored by this run.
    QTimer::singleShot(0, [&other] { LongWork::cancelWorkOn(&other); });
    EXPECT_NE(ColorizeHtmlToRtf("<b>x</b>", &work), "");
    EXPECT_FALSE(work.cancelled());
}

// The editor shows the snippet's own characters, each in its kind's colour.
TEST_F(ColorizeHtmlToRtfTest, EditorShowsTheSnippetInItsColours) {
    RichTextBox editor;
    editor.setSelRTF(ColorizeHtmlToRtf("x <a href=\"y\">c:\\{z}</a><!--c--><%s%>"));
    EXPECT_EQ(editor.Text(), "x <a href=\"y\">c:\\{z}</a><!--c--><%s%>");
    // One letter per character of the snippet: T text, a tag, Q quote, C comment, S server block.
    const QString kinds = "TTaaaaaaaaQQQa" "TTTTTT" "aaaa" "CCCCCCCC" "SSSSS";
    // Text reads back as 0, and tags as the HTMLTagColor value set in SetUp.
    const QHash<QChar, qint32> colour{{'T', 0}, {'a', 3277055}, {'Q', 0xFF0000}, {'C', 0x008000}, {'S', 0x0080FF}};
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(editor.colorAt(i), colour[kinds[i]]) << i;
}

// The RTF body as styled text: each colour switch becomes its marker (an empty stretch keeps its
// marker too), "\par " a line break, "\tab " a tab and an escaped character itself, so the
// styled file shows every switch the body holds.
QString styledRtfBody(const QString &body) {
    // Names by colour-table index; index 0 is never used, because only \cf1 to \cf6 are accepted.
    static const QStringList kNames{"", "tag", "quote", "text", "comment", "script", "asp"};
    QString out;
    int i = 0;
    const int n = body.size();
    while (i < n) {
        // Plain characters, including a lone LF, are copied unchanged.
        if (body[i] != '\\') {
            out += body[i++];
            continue;
        }
        // An escaped backslash or brace becomes the character itself.
        if (i + 1 < n && QStringLiteral("\\{}").contains(body[i + 1])) {
            out += body[i + 1];
            i += 2;
            continue;
        }
        // A control word is letters, then optional digits, then the space that ends it; e.g. \cf2
        // followed by a space gives the word cf with index 2, written as {quote}.
        int j = i + 1;
        while (j < n && body[j].isLetter())
            ++j;
        const QString word = body.mid(i + 1, j - i - 1);
        int k = j;
        while (k < n && body[k].isDigit())
            ++k;
        const int index = body.mid(j, k - j).toInt();
        // Any sequence without that space, such as a hex escape, fails the test and ends the
        // conversion.
        if (k >= n || body[k] != ' ') {
            ADD_FAILURE() << "control word without its space at " << i << ": " << body.mid(i, 20).toStdString();
            return out;
        }
        // cf needs digits in range, while par and tab must have none; anything else fails.
        if (word == "cf" && index > 0 && index < kNames.size() && k > j)
            out += colourgolden::marker(kNames[index]);
        else if (word == "par" && k == j)
            out += '\n';
        else if (word == "tab" && k == j)
            out += '\t';
        else {
            ADD_FAILURE() << "unexpected control word at " << i << ": " << body.mid(i, 20).toStdString();
            return out;
        }
        // Steps past the space that ended the control word.
        i = k + 1;
    }
    return out;
}

// Golden files: NAME.html coloured must give NAME.rtf.styled, the RTF body written as styled
// text; a mismatch leaves NAME.rtf.styled.new to diff. The snippet pasted into an editor gives
// the page back.
TEST_F(ColorizeHtmlToRtfTest, GoldenFiles) {
    const QStringList pages = colourgolden::pages();
    ASSERT_FALSE(pages.isEmpty());
    for (const QString &name : pages) {
        const QString html = colourgolden::page(name);
        const QString rtf = ColorizeHtmlToRtf(html);
        // Only the body, with the fixed header and trailer cut off, goes into the golden
        // comparison.
        colourgolden::expectGolden(name, "rtf.styled", styledRtfBody(body(rtf)));
        RichTextBox editor;
        // Pasting the RTF must give back the page's exact text, CR LF included.
        editor.setSelRTF(rtf);
        EXPECT_EQ(editor.Text(), html) << name.toStdString();
    }
}
}

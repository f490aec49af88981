/*
 * Tests the RTF reader parseRtf and the writer runsToRtf, which share RtfRun: a text, a colour
 * packed as red | green << 8 | blue << 16, and a bold flag. The expected runs show that
 * neighbouring text with equal colour and boldness merges into one run, and a switch that colours
 * no text makes no run. Groups save and restore bold, and a control word ends at one space.
 * Written runs must read back with the same text, colour and boldness, even with thousands of
 * colours or a font name holding table marks.
 */
#include <gtest/gtest.h>

#include "platform/RichTextBox.h"

namespace {
// The header our colourisers write in front of every snippet (font, six colours, tab stops).
const QString kHeader = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}}{\\colortbl ;"
    "\\red255\\green0\\blue50;\\red0\\green0\\blue255;\\red0\\green0\\blue0;\\red128\\green128\\blue128;"
    "\\red0\\green128\\blue0;\\red160\\green0\\blue160;}\\viewkind4\\uc1\\pard\\li75\\tx0\\tx255\\tx525"
    "\\cf1\\lang1033\\b\\f0\\fs20");
// Packed values of the header's colour table entries 1, 2 and 4; entry 3 is black, so it reads as
// 0, the same as the default colour.
constexpr qint32 kTag = 255 | (0 << 8) | (50 << 16);
constexpr qint32 kQuote = 255 << 16;
constexpr qint32 kComment = 128 | (128 << 8) | (128 << 16);

// Joins the texts so a test checks only the characters, however the reader split them into runs.
QString plain(const QList<RtfRun> &runs) {
    QString s;
    for (const RtfRun &r : runs)
        s += r.text;
    return s;
}

struct ParseCase {
    const char *name;
    QString body;      // after the header
    QString expected;  // the text the snippet stands for
};

TEST(Rtf, ReadsTheTextOfColouriserSnippets) {
    const ParseCase cases[] = {
        {"empty snippet", "\\cf3}", ""},
        {"text only", "\\cf3 &nbsp;\\cf3}", "&nbsp;"},
        {"paragraphs", "\\cf1 <br>\\cf3 \\par a\\par \\par b\\cf3}", "<br>\r\na\r\n\r\nb"},
        {"tabs", "\\cf3 \\tab x\\tab\\tab y\\cf3}", "\tx\t\ty"},
        {"escaped braces", "\\cf3 a \\{ b \\} c\\cf3}", "a { b } c"},
        {"escaped backslash", "\\cf3 c:\\\\web\\\\x\\cf3}", "c:\\web\\x"},
        {"raw line ends are not text", "\\cf3 a\r\nb\nc\\cf3}", "abc"},
        {"unknown words skipped", "\\cf3 a\\ul\\i\\fs40\\highlight2  b\\cf3}", "a b"},
        {"unicode escape", "\\cf3 \\u8364?x\\cf3}", QString(QChar(0x20AC)) + "x"},
        {"non-ASCII as is", QString("\\cf3 caf") + QChar(0xE9) + "\\cf3}", QString("caf") + QChar(0xE9)},
        {"ignored destination", "\\cf3 a{\\*\\generator Writer;}b\\cf3}", "ab"},
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(plain(parseRtf(kHeader + c.body)), c.expected) << c.name;
}

TEST(Rtf, ColourSwitchesPickTheirTableEntry) {
    // An A tag with a quoted value, a word, the closing tag and a comment, as the colouriser writes it.
    const QList<RtfRun> runs =
        parseRtf(kHeader + "\\cf1 <a href=\\cf2 \"x\"\\cf1 >\\cf3 Hi\\cf1 </a>\\cf3 \\cf4 <!-- c -->\\cf3 \\cf1}");
    ASSERT_EQ(runs.size(), 6) << "the final switch colours nothing";
    const struct {
        const char *text;
        qint32 color;
    } expected[] = {{"<a href=", kTag}, {"\"x\"", kQuote}, {">", kTag}, {"Hi", 0}, {"</a>", kTag}, {"<!-- c -->", kComment}};
    // Every run is bold because the header ends with \b and nothing after it clears bold.
    for (int i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_EQ(runs[i].color, expected[i].color) << i;
        EXPECT_TRUE(runs[i].bold) << i;
    }
}

TEST(Rtf, BoldFollowsTheSwitchesAndGroups) {
    // The group {\b0 c} clears bold only inside it, so d is bold again; \plain clears both bold
    // and colour, so g is plain.
    const QList<RtfRun> runs = parseRtf("{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}a\\b b{\\b0 c}d\\b0 e\\cf1\\b f\\plain g}");
    QString bold, normal;
    for (const RtfRun &r : runs)
        (r.bold ? bold : normal) += r.text;
    EXPECT_EQ(bold, "bdf");
    EXPECT_EQ(normal, "aceg");
    EXPECT_EQ(runs.last().color, 0) << "\\plain goes back to the default colour";
}

TEST(Rtf, AColourIndexOutsideTheTableIsTheDefault) {
    const QList<RtfRun> runs = parseRtf("{\\rtf1{\\colortbl ;\\red9\\green9\\blue9;}\\cf7 x\\cf0 y\\cf1 z}");
    // Both \cf7 (past the table) and \cf0 give the default 0, so x and y merge into one run; index
    // 1 is the first real entry after the table's leading empty one.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, "xy");
    EXPECT_EQ(runs[0].color, 0);
    EXPECT_EQ(runs[1].color, 9 | (9 << 8) | (9 << 16));
}

TEST(Rtf, WrittenRunsReadBackUnchanged) {
    // The texts hold braces, a backslash, a tab, CR LF pairs and non-ASCII characters, which the
    // writer has to escape so the reader restores them exactly.
    const QList<RtfRun> runs = {
        {"<p class=", kTag, false},
        {"\"a{b}\\c\"", kQuote, true},
        {">\ttext\r\n\r\nmore", 0, false},
        {QString("caf") + QChar(0xE9) + QChar(0x20AC) + QChar(0xA0), kComment, false},
        {"</p>", kTag, false},
    };
    const QList<RtfRun> back = parseRtf(runsToRtf(runs, "DejaVu Sans Mono", 24));
    ASSERT_EQ(back.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(back[i].text, runs[i].text) << i;
        EXPECT_EQ(back[i].color, runs[i].color) << i;
        EXPECT_EQ(back[i].bold, runs[i].bold) << i;
    }
}

TEST(Rtf, UnterminatedInputEnds) {
    // The inputs stop inside a group, a control word, a hex escape or the colour table, or start
    // with extra closing braces; the test only needs parseRtf to return.
    for (const char *rtf : {"{\\rtf1 abc", "{\\rtf1 a\\", "{\\rtf1 \\'4", "{\\rtf1{\\colortbl ;\\red1", "}}}x", "\\u"})
        parseRtf(rtf);  // must return
    // An unclosed group still yields the text read up to the end of input.
    EXPECT_EQ(plain(parseRtf("{\\rtf1 abc")), "abc");
}

TEST(Rtf, ColourComponentsOutsideAByteAreHeldToIt) {
    const QList<RtfRun> runs =
        parseRtf("{\\rtf1{\\colortbl ;\\red300\\green-1\\blue99999999999;\\red-5\\green256\\blue7;}\\cf1 a\\cf2 b}");
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].color, 255 | (0 << 8) | (0 << 16));  // a number too long for int reads as 0
    // Each component is held to 0..255, so 300 and 256 give 255 while -1 and -5 give 0.
    EXPECT_EQ(runs[1].color, 0 | (255 << 8) | (7 << 16));
}

TEST(Rtf, ManyColoursAndAFontNameWithTableMarksReadBack) {
    QList<RtfRun> runs;
    // Neighbouring colours differ by 7919 modulo 2^24, so no two adjacent runs merge, and the mask
    // keeps each value within 24 bits.
    for (int i = 0; i < 3000; ++i)
        runs.append({QString::number(i), (i * 7919) & 0xFFFFFF, i % 3 == 0});
    const QString rtf = runsToRtf(runs, "a}b;c\\", 20);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil a\\}b\\'3bc\\\\;}}"));
    const QList<RtfRun> back = parseRtf(rtf);
    QString expected;
    for (const RtfRun &r : runs)
        expected += r.text;
    EXPECT_EQ(plain(back), expected);
    ASSERT_EQ(back.size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(back[i].color, runs[i].color) << i;
        EXPECT_EQ(back[i].bold, runs[i].bold) << i;
    }
}
}  // namespace

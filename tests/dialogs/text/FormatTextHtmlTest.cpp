/*
 * Tests the pure helpers behind the character format dialog. `formatTextTags` builds the matching
 * open and close strings from face, colour, size, position and style flags.
 * `formatPreviewPointSize` maps size text to a preview size, with a caller-given fallback.
 * `matchingFontEndTag` finds the end tag that closes a FONT tag.
 */
#include <gtest/gtest.h>

#include "FormatStyles.h"

#include "dialogs/text/FormatTextHtml.h"
#include "support/QStringPrinting.h"

namespace {
// The text of each choice as typed, the style letters for styles(), and the exact open and close
// strings expected.
struct TagCase {
    const char *face, *color, *size, *position, *styles;
    const char *open, *close;
};
}

TEST(FormatTextHtml, BuildsTheFontTagWithItsStylesNestedInOrder) {
    // The size text keeps only the leading number of "1 - small", while "+2" and "12" pass through
    // as typed. "subscript" in lower case is not a position, so it adds nothing. Quotes and angle
    // brackets in a face are written as entities.
    const TagCase cases[] = {
        {"", "", "Default", "Normal", "", "", ""},
        {"", "", "", "", "B", "<B>", "</B>"},
        {"Arial", "FF0000", "3", "Subscript", "BI", "<FONT FACE=\"Arial\" COLOR=\"#FF0000\" SIZE=\"3\"><B><I><SUB>",
         "</SUB></I></B></FONT>"},
        {"", "", "1 - small", "", "", "<FONT SIZE=\"1\">", "</FONT>"},
        {"", "", "7 - large", "", "", "<FONT SIZE=\"7\">", "</FONT>"},
        {"", "", "+2", "", "", "<FONT SIZE=\"+2\">", "</FONT>"},
        {"", "", "12", "", "", "<FONT SIZE=\"12\">", "</FONT>"},
        {"", "ff00aa", "", "", "", "<FONT COLOR=\"#ff00aa\">", "</FONT>"},  // the colour as typed
        {"", "#ff00aa", "", "", "", "<FONT COLOR=\"#ff00aa\">", "</FONT>"},  // "#" only before bare digits
        {"", "red", "", "", "", "<FONT COLOR=\"red\">", "</FONT>"},
        {" Times ", "", "", "", "", "<FONT FACE=\" Times \">", "</FONT>"},     // the face is not trimmed
        {"Arial, Helvetica", "", "", "Superscript", "", "<FONT FACE=\"Arial, Helvetica\"><SUP>", "</SUP></FONT>"},
        {"", "", "", "subscript", "", "", ""},  // positions are matched exactly
        {"", "", "", "", "BIUSTCEKMGV", "<B><I><U><S><TT><CODE><EM><KBD><SAMP><STRONG><VAR>",
         "</VAR></STRONG></SAMP></KBD></EM></CODE></TT></S></U></I></B>"},
        {"a\"b", "", "", "", "", "<FONT FACE=\"a&quot;b\">", "</FONT>"},  // a quote cannot end the value
        {"<b>", "", "", "", "", "<FONT FACE=\"&lt;b&gt;\">", "</FONT>"},  // nor an angle bracket the tag
    };
    for (const auto &c : cases) {
        const FormatTextTags t = formatTextTags({c.face, c.color, c.size, c.position, styles(c.styles)});
        EXPECT_EQ(t.open, c.open) << c.open;
        EXPECT_EQ(t.close, c.close) << c.open;
    }
    // The second argument, true, keeps only the FONT tag and drops both the Subscript position and
    // the B style.
    const FormatTextTags fontOnly = formatTextTags({"Arial", "", "", "Subscript", styles("B")}, true);
    EXPECT_EQ(fontOnly.open, "<FONT FACE=\"Arial\">");
    EXPECT_EQ(fontOnly.close, "</FONT>");
}

// The second argument, 99, is the fallback. It is returned for "Default", for empty text, "+2",
// "8" and " 7", while "12" maps to 7, the same as "1 - small".
TEST(FormatTextHtml, PicksThePreviewSizeFromTheSizeText) {
    const struct {
        const char *text;
        int expected;
    } cases[] = {{"1 - small", 7}, {"12", 7}, {"2", 9}, {" 3", 11}, {"4", 14}, {"5", 17}, {"6", 22},
                 {"7 - large", 34}, {"Default", 99}, {"", 99}, {"+2", 99}, {"8", 99}, {" 7", 99}};
    for (const auto &c : cases)
        EXPECT_EQ(formatPreviewPointSize(c.text, 99), c.expected) << c.text;
}

// The search starts after the start tag; from is 6, the length of "<FONT>". A found end tag's
// length includes any space before ">", so "</font >" is 8. A "<FONTX>" tag does not open a
// nesting level. When no end tag closes the FONT, the result is start -1 and length 0.
TEST(FormatTextHtml, FindsTheEndTagThatClosesAFontTag) {
    const struct {
        const char *text;
        int from, start, length;
    } cases[] = {
        {"<FONT>a</FONT>", 6, 7, 7},
        {"<font>a</font >b", 6, 7, 8},
        {"<FONT>a<FONT>b</FONT>c</FONT>", 6, 22, 7},  // nested FONT tags are skipped
        {"<FONT>a<FONTX>b</FONT>", 6, 15, 7},         // a longer tag name is not FONT
        {"<FONT>a", 6, -1, 0},
        {"<FONT>a</FONT", 6, -1, 0},
        {"<FONT><FONT>a</FONT>", 6, -1, 0},
    };
    for (const auto &c : cases) {
        const TextRange r = matchingFontEndTag(c.text, c.from);
        EXPECT_EQ(r.start, c.start) << c.text;
        EXPECT_EQ(r.length, c.length) << c.text;
    }
}

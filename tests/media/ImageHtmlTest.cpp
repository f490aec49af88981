/*
 * Tests imageHtml, which writes an img tag from an ImageChoices record, a given identifier and the
 * tag case. It also tests alignAttributeFor, which makes the align attribute from a list entry,
 * and clockText and imageIdentifier, which turn the clock into a picture name not yet used in the
 * page. The identifier is passed in separately, so the tag tests all use img1157.
 */
#include <functional>
#include <gtest/gtest.h>

#include "media/ImageHtml.h"
#include "support/QStringPrinting.h"

namespace {

struct ImageCase {
    const char *what;
    ImageChoices choices;
    bool upper;
    const char *expected;
};

// Only the source is set, and every other choice keeps its default, which the first cases show as
// an empty alt and a border of 0.
ImageChoices pictureOnly() {
    ImageChoices c;
    c.src = QStringLiteral("a.gif");
    return c;
}
// Copies the picture-only choices and lets the lambda change some of them, so each case names only
// what it differs in.
ImageChoices with(std::function<void(ImageChoices &)> change) {
    ImageChoices c = pictureOnly();
    change(c);
    return c;
}

TEST(ImageHtml, WritesTheTagPieceByPieceInBothCases) {
    // The attributes keep a fixed order: src, name, id, lowsrc, the video group, alt, align,
    // width, height, border, vspace, hspace, ismap and usemap, whether upper or lower case.
    const ImageCase cases[] = {
        {"picture only", pictureOnly(), false, "<img src=\"a.gif\" name=\"img1157\" id=\"img1157\" alt=\"\" border=\"0\" />"},
        {"picture only upper", pictureOnly(), true, "<IMG SRC=\"a.gif\" NAME=\"img1157\" ID=\"img1157\" ALT=\"\" BORDER=\"0\" />"},
        {"mouse-over without a link links to #",
         with([](ImageChoices &c) {
             // A mouse-over wraps the image in an anchor whose scripts swap the named image's src
             // to the mouse-over picture and back to src, and with no link the href is #.
             c.mouseOver = "b.gif";
             c.alignAttribute = alignAttributeFor("Top");
         }),
         true,
         "<A HREF=\"#\" onMouseover=\"img1157.src='b.gif'\" onMouseout=\"img1157.src='a.gif'\"><IMG SRC=\"a.gif\" "
         "NAME=\"img1157\" ID=\"img1157\" ALT=\"\" ALIGN=\"Top\" BORDER=\"0\" /></A>"},
        {"link without mouse-over", with([](ImageChoices &c) { c.link = "x.htm"; }), false,
         "<a href=\"x.htm\"><img src=\"a.gif\" name=\"img1157\" id=\"img1157\" alt=\"\" border=\"0\" /></a>"},
        {"video defaults", with([](ImageChoices &c) { c.dynsrc = "  clip.avi "; }), true,
         "<IMG SRC=\"a.gif\" NAME=\"img1157\" ID=\"img1157\" DYNSRC=\"clip.avi\" LOOP=\"1\" START=\"FALSE\" "
         "CONTROLLER=\"FALSE\" ALT=\"\" BORDER=\"0\" />"},
        {"video choices lower-cased whole, the clip keeps its case",
         with([](ImageChoices &c) {
             // In lower case the loop and start choices are lowered whole while the clip name
             // keeps its case, and the spaces around a clip are trimmed, as the video defaults
             // case shows.
             c.dynsrc = "Clip.avi";
             c.loop = "Infinite";
             c.start = "FileOpen";
             c.controller = true;
         }),
         false,
         "<img src=\"a.gif\" name=\"img1157\" id=\"img1157\" dynsrc=\"Clip.avi\" loop=\"infinite\" start=\"fileopen\" "
         "controller=\"true\" alt=\"\" border=\"0\" />"},
        {"video choices without a clip write nothing",
         with([](ImageChoices &c) {
             // Loop and controller are written only alongside a clip.
             c.loop = "3";
             c.controller = true;
         }),
         true, "<IMG SRC=\"a.gif\" NAME=\"img1157\" ID=\"img1157\" ALT=\"\" BORDER=\"0\" />"},
        {"every layout box",
         with([](ImageChoices &c) {
             c.alt = "Alt";
             c.lowsrc = "lo.gif";
             c.width = "10";
             c.height = "20";
             c.border = "2";
             c.vspace = "3";
             c.hspace = "4";
             c.alignAttribute = alignAttributeFor("Absmiddle");
         }),
         false,
         "<img src=\"a.gif\" name=\"img1157\" id=\"img1157\" lowsrc=\"lo.gif\" alt=\"Alt\" align=\"absmiddle\" "
         "width=\"10\" height=\"20\" border=\"2\" vspace=\"3\" hspace=\"4\" />"},
        {"ismap before usemap, an empty map name gives #",
         with([](ImageChoices &c) {
             // An empty map name leaves just the # in usemap.
             c.ismap = true;
             c.usemap = true;
         }),
         true, "<IMG SRC=\"a.gif\" NAME=\"img1157\" ID=\"img1157\" ALT=\"\" BORDER=\"0\" ISMAP USEMAP=\"#\" />"},
        {"Bottom(Default) writes Bottom", with([](ImageChoices &c) { c.alignAttribute = alignAttributeFor("Bottom(Default)"); }),
         true, "<IMG SRC=\"a.gif\" NAME=\"img1157\" ID=\"img1157\" ALT=\"\" ALIGN=\"Bottom\" BORDER=\"0\" />"},
        {"quotes cannot end an attribute or a script string",
         with([](ImageChoices &c) {
             // In attributes a double quote becomes &quot;. In the single-quoted script strings a
             // quote gets a backslash and is then written as an entity: &#39; for ' and &quot; for
             // ".
             c.src = "a\".gif";
             c.alt = "say \"hi\"";
             c.mouseOver = "it's.gif";
         }),
         false,
         "<a href=\"#\" onMouseover=\"img1157.src='it\\&#39;s.gif'\" onMouseout=\"img1157.src='a\\&quot;.gif'\"><img "
         "src=\"a&quot;.gif\" name=\"img1157\" id=\"img1157\" alt=\"say &quot;hi&quot;\" border=\"0\" /></a>"},
    };
    for (const ImageCase &c : cases) {
        // Each call gets its own copy of the case's choices, leaving the const table untouched.
        ImageChoices choices = c.choices;
        EXPECT_EQ(imageHtml(choices, QStringLiteral("img1157"), c.upper), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST(ImageHtml, AlignmentEntries) {
    // None and an empty entry give a null QString, so no align attribute is written; any other
    // entry gives the attribute with a leading space and the entry's own capitals, and imageHtml
    // lowers it in lower-case tags.
    EXPECT_EQ(alignAttributeFor("None"), QString());
    EXPECT_EQ(alignAttributeFor(""), QString());
    EXPECT_EQ(alignAttributeFor("Texttop"), " ALIGN=\"Texttop\"");
}

TEST(ImageIdentifier, ComesFromTheClockAndIsAScriptName) {
    // The date is 37235 days after 1899-12-30, and clockText writes the day count, a point and the
    // fraction of the day. 10:30:00 is 37800 of 86400 seconds, or 0.4375, and one second more
    // gives 0.4375115741; a zero fraction drops the point.
    const QDateTime tenThirty(QDate(1899, 12, 30).addDays(37235), QTime(10, 30, 1));
    EXPECT_EQ(clockText(tenThirty), "37235.4375115741");
    EXPECT_EQ(clockText(QDateTime(QDate(1899, 12, 30).addDays(37235), QTime(10, 30, 0))), "37235.4375");
    EXPECT_EQ(clockText(QDateTime(QDate(1899, 12, 30).addDays(37235), QTime(0, 0, 0))), "37235");
    const struct {
        const char *clock, *id;
    } cases[] = {
        {"37235.4375115741", "img1157"},
        {"37235.4375", "img3543"},  // the point is left out, so the name stays a script name
        {"37235", "img3723"},       // midnight
        {"37235.5", "img7235"},     // noon: the window is counted on the text, point included
        {"37235.1", "img7235"},     // 02:24:00
        {"37235.25", "img7235"},    // 06:00:00
    };
    // An empty page takes no name, so each clock gives its bare identifier.
    for (const auto &c : cases)
        EXPECT_EQ(imageIdentifier(c.clock, QString()), c.id) << c.clock;
}

TEST(ImageIdentifier, IsNewInThePage) {
    const QString clock = QStringLiteral("37235.4375115741");
    // img11570 is a longer word, so img1157 is still free; the match ignores case, so IMG1157
    // takes the name and the next is img1157_2, the suffixes starting at 2.
    EXPECT_EQ(imageIdentifier(clock, "<img name=\"img11570\">"), "img1157");
    EXPECT_EQ(imageIdentifier(clock, "<img name=\"IMG1157\">"), "img1157_2");
    EXPECT_EQ(imageIdentifier(clock, "<img name=\"img1157\"><img name=\"img1157_2\">"), "img1157_3");
    // Only a whole word takes a name: letters, digits and "_" run on, anything else ends it.
    EXPECT_EQ(imageIdentifier(clock, "ximg1157 img1157x img1157_ _img1157 img1157_2b"), "img1157");
    // é ends a word here, just as . and - do, so all three names are taken and the next is _4.
    EXPECT_EQ(imageIdentifier(clock, "\u00e9img1157.IMG1157_2-Img1157_3\u00e9"), "img1157_4");
    // Names taken in any order.
    QString page;
    // Suffixes from 40 down to 2 are listed while the bare name is free, and that name is
    // returned; once the bare name is taken too, the first free suffix is 41.
    for (int n = 40; n >= 2; --n)
        page += QStringLiteral(" img1157_%1").arg(n);
    EXPECT_EQ(imageIdentifier(clock, page), "img1157");
    EXPECT_EQ(imageIdentifier(clock, page + " img1157"), "img1157_41");
}

}  // namespace

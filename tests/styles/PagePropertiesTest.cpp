/*
 * Tests the page-properties routines against fixed expected values: finding and reading the BODY
 * start tag, the colour boxes, TITLE, and META edits, and the head reader that scans a page a
 * window at a time. Most tests are tables of cases, each a struct holding a label, an input and
 * the expected result, run in a loop that tags any failure with the label. Some tests chain the
 * calls in the order a dialog uses them: find the BODY tag, read its attributes, fill the boxes,
 * build a tag, turn it into edits and apply them. The piecewise tests compare readPageHead, over
 * many window sizes and piece readers, with readHeadTags run on the whole page. One of them is a
 * randomized sweep with a fixed seed.
 */
#include <gtest/gtest.h>
#include <random>

#include "support/TestDocument.h"
#include "styles/ActiveStyleSheet.h"
#include "styles/PageMetaTags.h"
#include "styles/PageProperties.h"
#include "support/PieceReaders.h"

namespace {

// The match ignores letter case but nothing else, so the trailing "!" makes the third text count
// as typed rather than default.
TEST(PageProperties, DefaultTitleIsKnownInAnyCase) {
    EXPECT_TRUE(isDefaultPageTitleText("Document Title should be typed here"));
    EXPECT_TRUE(isDefaultPageTitleText("document title should be typed here"));
    EXPECT_FALSE(isDefaultPageTitleText("Document Title should be typed here!"));
}

// One row for findBodyStartTag: a label, the page text, and the expected offsets of the tag's "<"
// and ">", both -1 when the page has no complete BODY start tag.
struct BodyTagCase {
    const char *what, *page;
    int start, end;
};
// For "plain", "<HTML>" is six characters, so "<BODY" starts at 6 and its ">" sits at 11; end is
// the index of the ">" itself, not one past it. The "BODYX" row shows the tag name must stop after
// BODY, and the unclosed row shows a tag without ">" counts as none.
const BodyTagCase kBodyTagCases[] = {
    {"plain", "<HTML><BODY>x", 6, 11},
    {"attributes", "<body bgcolor=red>", 0, 17},
    {"a longer tag name is not BODY", "<BODYX><BODY>", 7, 12},
    {"no BODY", "<HTML><HEAD></HEAD></HTML>", -1, -1},
    {"BODY never closed", "<HTML><BODY bgcolor=red", -1, -1},
};

// Every row is checked, so one bad case does not hide the others; the label names which row
// failed.
TEST(PageProperties, FindsTheFirstBodyStartTag) {
    for (const auto &c : kBodyTagCases) {
        const BodyStartTag t = findBodyStartTag(c.page);
        EXPECT_EQ(t.start, c.start) << c.what;
        EXPECT_EQ(t.end, c.end) << c.what;
    }
    // The caret goes past the tag and then past a CR LF directly after it: "<BODY>" ends at index
    // 5, so the caret would be 6, and the "\r\n" moves it to 8. With no BODY tag the result is -1.
    EXPECT_EQ(caretAfterBodyTag("<BODY>\r\nx"), 8);
    EXPECT_EQ(caretAfterBodyTag("<BODY>"), 6);
    EXPECT_EQ(caretAfterBodyTag("text"), -1);
}

// A row for the attribute readers: label, input text, and the full BodyAttributes expected,
// compared field by field by expectAttributes.
struct AttributeCase {
    const char *what, *attributes;
    BodyAttributes expected;
};
// Builds a BodyAttributes from positional values in field order (colours, margins, background,
// fixed flag, remaining), so each table row fits on one line.
BodyAttributes attrs(const char *bg, const char *text, const char *link, const char *vlink, const char *alink,
                     const char *left, const char *top, const char *background, bool fixed, const char *rest) {
    BodyAttributes a;
    a.bgColor = bg;
    a.text = text;
    a.link = link;
    a.vlink = vlink;
    a.alink = alink;
    a.leftMargin = left;
    a.topMargin = top;
    a.background = background;
    a.fixedBackground = fixed;
    a.remaining = rest;
    return a;
}
// readBodyAttributes takes only the text between "<BODY" and ">". A "#" before hexadecimal digits
// is dropped. Names match whole, so "data-text" stays in remaining. MARGINWIDTH and MARGINHEIGHT
// are removed when LEFTMARGIN and TOPMARGIN are present, and used in their place when those are
// absent. Unknown attributes go to remaining with a blank at each end. &quot;, &lt; and &gt; are
// decoded while &amp; stays as typed.
const AttributeCase kAttributeCases[] = {
    {"empty", "", attrs("", "", "", "", "", "", "", "", false, "")},
    {"colours lose their #", " BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\"", attrs("FFFFFF", "000000", "", "", "", "", "", "", false, "")},
    {"VLINK before LINK", " vlink=\"purple\" link=\"blue\" alink=red", attrs("", "", "blue", "purple", "red", "", "", "", false, "")},
    {"a data attribute is not TEXT", " data-text=\"x\" text=\"navy\"", attrs("", "navy", "", "", "", "", "", "", false, " data-text=\"x\" ")},
    {"margins and watermark", " leftmargin=\"5\" topmargin=\"6\" background=\"a.gif\" bgproperties=\"Fixed\"",
     attrs("", "", "", "", "", "5", "6", "a.gif", true, "")},
    {"the second margin pair is taken out", " leftmargin=\"5\" marginwidth=\"5\" topmargin=\"6\" marginheight=\"6\"",
     attrs("", "", "", "", "", "5", "6", "", false, "")},
    {"the second pair stands in for a missing first", " marginwidth=\"7\" marginheight=\"8\"",
     attrs("", "", "", "", "", "7", "8", "", false, "")},
    {"other attributes stay, one blank each side", " onload=\"go()\" bgcolor=\"white\" class=x",
     attrs("white", "", "", "", "", "", "", "", false, " onload=\"go()\" class=x ")},
    {"a quoted value taken out takes one blank with it", " lang=en bgcolor=\"#FFFFFF\" Class=\"wide\" text=\"red\" id=top",
     attrs("FFFFFF", "red", "", "", "", "", "", "", false, " lang=en Class=\"wide\" id=top ")},
    {"values read back as typed", " text=\"#a#b\" background=\"x&quot; &lt;y&gt; &amp;\"",
     attrs("", "#a#b", "", "", "", "", "", "x\" <y> &amp;", false, "")},
    // OK puts a "#" only before hexadecimal digits, so only there is it taken off.
    {"a # before anything else stays", " bgcolor=\"#navy\" text=\"#\" link=\"##00ff00\" vlink=\"#0\x07\" alink=\"#00FF00\"",
     attrs("#navy", "#", "##00ff00", "#0\x07", "00FF00", "", "", "", false, "")},
};

// Each field is compared on its own, so a failure names both the field and the case label instead
// of reporting one opaque struct mismatch.
void expectAttributes(const BodyAttributes &a, const AttributeCase &c) {
    EXPECT_EQ(a.bgColor, c.expected.bgColor) << c.what;
    EXPECT_EQ(a.text, c.expected.text) << c.what;
    EXPECT_EQ(a.link, c.expected.link) << c.what;
    EXPECT_EQ(a.vlink, c.expected.vlink) << c.what;
    EXPECT_EQ(a.alink, c.expected.alink) << c.what;
    EXPECT_EQ(a.leftMargin, c.expected.leftMargin) << c.what;
    EXPECT_EQ(a.topMargin, c.expected.topMargin) << c.what;
    EXPECT_EQ(a.background, c.expected.background) << c.what;
    EXPECT_EQ(a.fixedBackground, c.expected.fixedBackground) << c.what;
    EXPECT_EQ(a.remaining, c.expected.remaining) << c.what;
}

// Each row's attribute text goes straight to readBodyAttributes, with no surrounding tag.
TEST(PageProperties, ReadsTheBodyAttributes) {
    for (const auto &c : kAttributeCases)
        expectAttributes(readBodyAttributes(c.attributes), c);
}

// Whole BODY tags as people write them, and the values the dialog's boxes show for them.
const AttributeCase kBodyTagValueCases[] = {
    {"no attributes", "<body>", attrs("", "", "", "", "", "", "", "", false, "")},
    {"names in any case", "<BODY BgColor=\"#FFFFFF\" TeXt=navy LINK='blue' vLink=\"#800080\" ALink=red>",
     attrs("FFFFFF", "navy", "blue", "800080", "red", "", "", "", false, "")},
    {"the first of a repeated attribute counts", "<body bgcolor=red BGCOLOR=blue text='a' Text=\"b\" text>",
     attrs("red", "a", "", "", "", "", "", "", false, "")},
    {"blanks around = and line breaks between", "<BODY\r\n\tbgcolor = \"white\"\r\n text\t=\t'black' >",
     attrs("white", "black", "", "", "", "", "", "", false, "")},
    {"a name that only ends like one is not it", "<body data-bgcolor=red xtext=blue text-x=green link=blue>",
     attrs("", "", "blue", "", "", "", "", "", false, "")},
    {"a # goes only before hexadecimal digits", "<body bgcolor=\"#navy\" text=\"#\" link=#abc vlink=\"##00ff00\" alink='#00FF00'>",
     attrs("#navy", "#", "abc", "##00ff00", "00FF00", "", "", "", false, "")},
    {"character references are read", "<body text=\"&#35;FF0000\" link=&quot;x background=\"a&amp;b c&lt;d&gt;.gif\">",
     attrs("", "FF0000", "\"x", "", "", "", "", "a&b c<d>.gif", false, "")},
    {"a value never closed runs to the tag's >", "<body text=red bgcolor=\"white link=blue>",
     attrs("white link=blue", "red", "", "", "", "", "", "", false, "")},
    {"an unclosed # colour keeps its #", "<body bgcolor='#00ff00 text=red>",
     attrs("#00ff00 text=red", "", "", "", "", "", "", "", false, "")},
    {"LEFTMARGIN and TOPMARGIN come before the other pair", "<body marginwidth=1 LeftMargin=\"5\" marginheight='2' TOPMARGIN=6>",
     attrs("", "", "", "", "", "5", "6", "", false, "")},
    {"the other pair stands in for a missing first", "<body MARGINWIDTH=7 marginHeight=\"8\">",
     attrs("", "", "", "", "", "7", "8", "", false, "")},
    {"a margin without a value still stands", "<body leftmargin marginwidth=3 topmargin= marginheight=4>",
     attrs("", "", "", "", "", "", "marginheight=4", "", false, "")},
    {"a fixed watermark in any case", "<BODY BACKGROUND=\"a b.gif\" BGPROPERTIES=fixed>",
     attrs("", "", "", "", "", "", "", "a b.gif", true, "")},
    {"only FIXED is fixed", "<body background=a.gif bgproperties=\"fixed \">", attrs("", "", "", "", "", "", "", "a.gif", false, "")},
    {"stray slashes separate attributes", "<body/bgcolor=red/ text=blue / link='x'/>",
     attrs("red/", "blue", "x", "", "", "", "", "", false, "")},
    {"a tag that never ends", "<body bgcolor=red text=\"blue", attrs("red", "blue", "", "", "", "", "", "", false, "")},
    {"a bare value that never ends", "<body text=navy bgcolor=white", attrs("white", "navy", "", "", "", "", "", "", false, "")},
};

// bodyTagValues reads a whole tag, unlike readBodyAttributes. Names match in any case and the
// first of a repeated attribute wins. Blanks around "=" and line breaks are allowed, and
// references such as &#35; and &amp; are decoded. An unclosed quote runs to the tag's ">". "/"
// separates attributes except inside a bare value, which is why bgcolor reads "red/". In the
// margin row, "topmargin=" takes the next word as its value, and the valueless leftmargin still
// shuts out marginwidth.
TEST(PageProperties, ReadsTheValuesOfAWholeBodyTag) {
    for (const auto &c : kBodyTagValueCases)
        expectAttributes(bodyTagValues(QString::fromUtf8(c.attributes)), c);
}

// OK with nothing changed writes the BODY tag back exactly as the page wrote it.
TEST(PageProperties, AnUnchangedBodyTagIsWrittenAsItStands) {
    // The boxes are filled from each tag's own expected values and passed as both sets of choices.
    // Since nothing differs, editedBodyTag must return the tag text untouched in both letter
    // cases, even for unclosed quotes, repeated attributes and stray slashes.
    for (const auto &c : kBodyTagValueCases) {
        const QString tag = QString::fromUtf8(c.attributes);
        BodyChoices boxes;
        // The colour boxes hold the display form, so the "#" the reading dropped from hexadecimal
        // digits is put back here.
        boxes.bgColor = colorBoxValue(c.expected.bgColor);
        boxes.text = colorBoxValue(c.expected.text);
        boxes.leftMargin = c.expected.leftMargin;
        boxes.background = c.expected.background;
        boxes.fixedBackground = c.expected.fixedBackground;
        for (const bool upper : {false, true})
            EXPECT_EQ(editedBodyTag(tag, boxes, boxes, upper), tag) << c.what;
    }
}

// colorBoxValue lower-cases a colour name and puts "#" before hexadecimal digits; empty stays
// empty. colorBoxText goes the other way: it drops "#" only when hexadecimal digits follow it, so
// "#navy" keeps it, and it leaves text without "#" as it is.
TEST(PageProperties, ColourBoxValues) {
    EXPECT_EQ(colorBoxValue("White"), "white");
    EXPECT_EQ(colorBoxValue("ff00aa"), "#ff00aa");
    EXPECT_EQ(colorBoxValue(""), "");
    EXPECT_EQ(colorBoxText("#ff00aa"), "ff00aa");
    EXPECT_EQ(colorBoxText("#navy"), "#navy");
    EXPECT_EQ(colorBoxText("fff"), "fff");
}

// A box's text, the value the page's own colour filled it with and that colour as written; the
// value the page holds after OK, and the colour it previews (red in the low byte).
struct AfterOkCase {
    // box is what the user typed, filled is what the page's colour put in the box, and asWritten
    // is the attribute's raw text in the page.
    const char *box, *filled, *asWritten;
    const char *afterOk;
    // Packed with blue in the high byte, so "Navy" (red 0, green 0, blue 0x80) gives 0x800000.
    qint32 preview;
};
// "0F8" is three digits, each doubled to 00, FF and 88 for red, green and blue, so it previews
// 0x88FF00. The rows with a filled value show that the page's own spelling is kept while the box
// still matches it: "White" against filled "white" keeps "WHITE", while "FFF" against "#fff"
// counts as a change and is written as typed with "#".
const AfterOkCase kAfterOkCases[] = {
    {"red", "", "", "red", 0x0000FF},
    {"Navy", "", "", "navy", 0x800000},
    {"00ff00", "", "", "#00ff00", 0x00FF00},
    {"fff", "", "", "#fff", 0xFFFFFF},  // three digits typed are written "#rgb"
    {"0F8", "", "", "#0F8", 0x88FF00},
    {"", "", "", "", 0xC0C0C0},  // an empty box previews light grey
    {"transparent", "", "", "transparent", 0xC0C0C0},  // ignored by a browser, as no value is
    {"rgb(1,2,3)", "", "", "rgb(1,2,3)", 0x301000},
    // The page's own bare "fff" fills the box as its "#fff" would; while the box keeps it, OK
    // leaves it as written, which a browser shows near black.
    {"fff", "#fff", "fff", "fff", 0x0F0F0F},
    {"fff", "#fff", "#fff", "#fff", 0xFFFFFF},
    {"FFF", "#fff", "fff", "#FFF", 0xFFFFFF},  // changed, so written as typed
    {"White", "white", "WHITE", "WHITE", 0xFFFFFF},
    {"", "#fff", "fff", "", 0xC0C0C0},  // emptied: the attribute goes
    // Previewed as a browser reads the value: references decoded, a CR LF read as one LF.
    {"&#114;ed", "", "", "&#114;ed", 0x0000FF},
    {"&amp;", "", "", "&amp;", 0x000000},
    {"red", "red", "&#114;ed", "&#114;ed", 0x0000FF},
    {"#1\r\n2", "#1\r\n2", "#1\r\n2", "#1\r\n2", 0x020001},  // "1\n2": 1 0 2
};

// The preview is always taken of the value after OK, not of the box text, so what is shown is what
// the page will hold.
TEST(PageProperties, AColourBoxPreviewsTheValueThePageHoldsAfterOk) {
    for (const AfterOkCase &c : kAfterOkCases) {
        // Empty filled and asWritten values stand for a box whose colour did not come from the
        // page.
        const QString value = colorValueAfterOk(c.box, c.filled, c.asWritten);
        EXPECT_EQ(value, c.afterOk) << c.box << " " << c.asWritten;
        EXPECT_EQ(colorValuePreview(value), c.preview) << c.box << " " << c.asWritten;
    }
}

// bodyColorAsWritten returns the raw value of the first attribute with that name, matched in any
// case. Quotes are stripped and blanks around "=" are skipped. References such as &#35; and a CR
// LF inside the value are left undecoded. The result is "" when the attribute is absent. The later
// bgcolor=red loses to BGCOLOR, and "link" matches neither vlink nor alink.
TEST(PageProperties, ABodyColourAsWrittenIsTheFirstValueAsTheTagWritesIt) {
    const QString tag = "<body BGCOLOR = 'fff' text=\"&#35;0f0\" vlink=#abc bgcolor=red alink=\"#1\r\n2\">";
    EXPECT_EQ(bodyColorAsWritten(tag, u"bgcolor"), "fff");
    EXPECT_EQ(bodyColorAsWritten(tag, u"text"), "&#35;0f0");
    EXPECT_EQ(bodyColorAsWritten(tag, u"alink"), "#1\r\n2");
    EXPECT_EQ(bodyColorAsWritten(tag, u"vlink"), "#abc");
    EXPECT_EQ(bodyColorAsWritten(tag, u"link"), "");
}

// buildPageBodyTag writes attributes in a fixed order with BACKGROUND first. Each margin is
// written twice, with its MARGINWIDTH or MARGINHEIGHT twin. BGPROPERTIES="FIXED" appears only when
// the flag is set, and remaining follows as given, blanks included. Tag and attribute names take
// the letter case asked for, while values keep theirs. There is no closing ">"; the edits keep the
// page's own.
TEST(PageProperties, BodyTagInTheOrderOfTheFields) {
    BodyChoices c;
    c.background = "a.gif";
    c.bgColor = "white";
    c.text = "#000000";
    c.link = "blue";
    c.vlink = "purple";
    c.alink = "red";
    c.leftMargin = "5";
    c.topMargin = "6";
    c.fixedBackground = true;
    c.remaining = " onload=\"go()\" ";
    EXPECT_EQ(buildPageBodyTag(c, true),
              "<BODY BACKGROUND=\"a.gif\" BGCOLOR=\"white\" TEXT=\"#000000\" LINK=\"blue\" VLINK=\"purple\" ALINK=\"red\" "
              "LEFTMARGIN=\"5\" MARGINWIDTH=\"5\" TOPMARGIN=\"6\" MARGINHEIGHT=\"6\" BGPROPERTIES=\"FIXED\" onload=\"go()\" ");
    // Empty choices produce the bare tag name only, with no attributes and no trailing blank.
    EXPECT_EQ(buildPageBodyTag(BodyChoices{}, false), "<body");
    BodyChoices quote;
    quote.background = "a\".gif";
    // A quote inside a value is written as &quot; so it cannot end the quoted value early.
    EXPECT_EQ(buildPageBodyTag(quote, false), "<body background=\"a&quot;.gif\"");
}

// A round trip: find the BODY tag, read its attributes, fill the boxes, rebuild the tag and turn
// it into edits. Applying them must give the page back character for character, so the reader and
// the builder must agree on order, quoting, the doubled margins and the blanks kept in remaining.
TEST(PageProperties, ReadingAndWritingTheBodyAgainChangesNothing) {
    for (const char *tag : {"<body bgcolor=\"white\" text=\"#000000\" leftmargin=\"5\" marginwidth=\"5\" topmargin=\"0\" marginheight=\"0\">",
                            "<body bgcolor=\"white\" onload=\"go()\" >"}) {
        const QString page = QStringLiteral("<html><head></head>\r\n") + tag + "\r\n</body></html>";
        const BodyStartTag t = findBodyStartTag(page);
        // attributesStart and attributesLength select the span between "<body" and ">", which is
        // what readBodyAttributes expects.
        const BodyAttributes a = readBodyAttributes(page.mid(t.attributesStart(), t.attributesLength()));
        BodyChoices c;
        c.bgColor = colorBoxValue(a.bgColor);
        c.text = colorBoxValue(a.text);
        c.leftMargin = a.leftMargin;
        c.topMargin = a.topMargin;
        c.remaining = a.remaining;
        PageWrite w;
        w.bodyTag = buildPageBodyTag(c, false);
        EXPECT_EQ(applyStyleTextEdits(page, pagePropertiesEdits(page, w)), page) << tag;
    }
}

// A fixed time keeps the output repeatable. The skeleton is in CR LF lines, carries the default
// title text, and writes 14:05 in twelve-hour form as "02:05 PM".
TEST(PageProperties, SkeletonForAnEmptyEditor) {
    const QDateTime when(QDate(2005, 3, 7), QTime(14, 5));
    const QString upper = pagePropertiesSkeleton("", true, when);
    EXPECT_EQ(upper, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n\r\n<HTML>\r\n\r\n<HEAD>\r\n"
                     "\t<TITLE>Document Title should be typed here</TITLE>\r\n</HEAD>\r\n\r\n"
                     "<!-- Created on March 07, 2005  at 02:05 PM -->\r\n\r\n<BODY>\r\n\r\n\r\n\r\n</BODY>\r\n</HTML>");
    // The lower-case skeleton is exactly the upper-case one lowered, title text and creation
    // comment included.
    EXPECT_EQ(pagePropertiesSkeleton("", false, when), upper.toLower());
    // A whole start tag left by an earlier OK gives only its attributes.
    EXPECT_TRUE(pagePropertiesSkeleton("<BODY BGCOLOR=\"red\"", true, when).contains("\r\n<BODY BGCOLOR=\"red\">\r\n"));
    // Attributes given alone, with their leading blank, are placed after "<body" and closed with
    // ">".
    EXPECT_TRUE(pagePropertiesSkeleton(" bgcolor=\"red\"", false, when).contains("\r\n<body bgcolor=\"red\">\r\n"));
}

// readPageTitle needs the end tag, matched in any case, and reports false when it is missing.
// pageHasTitleTag needs only the start tag, but rejects "<titles>" because the name must stop
// after TITLE.
TEST(PageProperties, TitleReading) {
    QString t;
    EXPECT_TRUE(readPageTitle("<title>Hi</TITLE>", &t));
    EXPECT_EQ(t, "Hi");
    EXPECT_FALSE(readPageTitle("<title>never ends", &t));
    EXPECT_FALSE(readPageTitle("no title", &t));
    EXPECT_TRUE(pageHasTitleTag("<Title>x"));
    EXPECT_FALSE(pageHasTitleTag("<titles>"));
}

// A row for pagePropertiesEdits: label, page text, what OK writes, and the page expected after the
// edits are applied.
struct EditCase {
    const char *what, *page;
    PageWrite write;
    const char *expected;
};
// The META values default to "", which the rows below show means the META is removed. Leaving a
// META alone needs nullopt instead, as kRemovalCases uses.
PageWrite pw(const char *title, const char *body, const char *description = "", const char *keywords = "",
             const char *refresh = "") {
    PageWrite w;
    w.title = title;
    w.bodyTag = body;
    w.description = description;
    w.keywords = keywords;
    w.refresh = refresh;
    return w;
}
// An empty title leaves TITLE alone, and a TITLE with no end tag is never rewritten. bodyTag
// replaces the page's "<BODY ..." up to, but not including, its ">". With no BODY tag, none is
// made. New META tags go on their own tab-indented lines after the HEAD tag's line, in the order
// refresh, keywords, description. In the last row the META sits inside the open HEAD tag, so
// removing it leaves "<HEAD >" and the new tag goes in front.
const EditCase kEditCases[] = {
    {"title and body", "<HTML><HEAD><TITLE>Old</TITLE></HEAD>\r\n<BODY bgcolor=red>\r\nx</BODY></HTML>",
     pw("New", "<body text=\"blue\""), "<HTML><HEAD><TITLE>New</TITLE></HEAD>\r\n<body text=\"blue\">\r\nx</BODY></HTML>"},
    {"empty title leaves it", "<HTML><HEAD><TITLE>Old</TITLE></HEAD><BODY></BODY></HTML>", pw("", "<body"),
     "<HTML><HEAD><TITLE>Old</TITLE></HEAD><body></BODY></HTML>"},
    {"TITLE without end is left whole", "<HTML><HEAD><TITLE>Old\r\n</HEAD><BODY></BODY></HTML>", pw("New", "<BODY"),
     "<HTML><HEAD><TITLE>Old\r\n</HEAD><BODY></BODY></HTML>"},
    {"no BODY: nothing made up", "<HTML><HEAD><TITLE>Old</TITLE></HEAD></HTML>", pw("New", "<body bgcolor=\"red\""),
     "<HTML><HEAD><TITLE>New</TITLE></HEAD></HTML>"},
    {"all three META tags new: refresh first", "<HTML><HEAD>\r\n</HEAD><BODY></BODY></HTML>",
     pw("", "<BODY", "<meta d>", "<meta k>", "<meta r>"),
     "<HTML><HEAD>\r\n\t<meta r>\r\n\t<meta k>\r\n\t<meta d>\r\n</HEAD><BODY></BODY></HTML>"},
    {"description replaced, refresh removed",
     "<HEAD>\r\n\t<META NAME=\"Description\" Content=\"old\">\r\n\t<meta http-equiv=\"refresh\" content=\"5\">\r\n</HEAD><BODY>",
     pw("", "<BODY", "<meta d>"), "<HEAD>\r\n\t<meta d>\r\n</HEAD><BODY>"},
    {"a line removed where a new tag goes does not take the new tag", "<HEAD>\r\n<meta name=\"keywords\" content=\"k\">",
     pw("", "<BODY", "<meta d>"), "<HEAD>\r\n\t<meta d>"},
    {"a new tag goes before a HEAD tag that a browser reads on over a removed META",
     "<HEAD <meta name=\"description\" content=\"a\">\r\n<meta name=\"keywords\" content=\"k\">",
     pw("", "<BODY", "", "", "<meta r>"), "<meta r>\r\n<HEAD >"},
};

// The edits are computed from the page and applied to that same text, so each expected string
// shows their whole effect.
TEST(PageProperties, OkEditsTitleBodyAndMetaTags) {
    for (const auto &c : kEditCases) {
        const QString page = c.page;
        EXPECT_EQ(applyStyleTextEdits(page, pagePropertiesEdits(page, c.write)), QString(c.expected)) << c.what;
    }
}

// Emptied METAs wherever they stand: every one goes, lines of them take their line breaks but
// one, and none is kept because its removal touches another's. Each page is written with LF line
// breaks and again with CR LF.
struct RemovalCase {
    const char *what, *page;
    std::optional<QString> description, keywords, refresh;  // none: left alone; empty: removed
    const char *expected;
};
// kLeft names nullopt so the rows read as "left alone".
const std::nullopt_t kLeft = std::nullopt;
// Whole lines removed take their line breaks with them but one: with no break after the last META,
// "<head>" ends the page; with one, "<head>\n" remains. When a META shares its line with other
// markup, only the tag goes. The blank between two METAs beside a title stays, and so does the
// blank after a replaced one.
const RemovalCase kRemovalCases[] = {
    {"the last two lines, no line break after them", "<head>\n<meta name=\"description\" content=\"a\">\n<meta name=\"keywords\" content=\"k\">",
     "", "", kLeft, "<head>"},
    {"the last two lines, a line break after them", "<head>\n<meta name=\"description\" content=\"a\">\n<meta name=\"keywords\" content=\"k\">\n",
     "", "", kLeft, "<head>\n"},
    {"adjacent lines inside HEAD",
     "<head>\n<title>T</title>\n<meta name=keywords content=k>\n\t<meta name=description content=a>\n</head>", "", "", kLeft,
     "<head>\n<title>T</title>\n</head>"},
    {"all three on the last lines",
     "<head>\n<meta name=\"description\" content=\"a\">\n<meta name=\"keywords\" content=\"k\">\n"
     "<meta http-equiv=\"refresh\" content=\"5\">",
     "", "", "", "<head>"},
    {"two on one line", "<head>\n\t<meta name=description content=a> <meta name=keywords content=k>\n</head>", "", "", kLeft,
     "<head>\n</head>"},
    {"two on the last line", "<head>\n<meta name=description content=a><meta name=keywords content=k>", "", "", kLeft, "<head>"},
    {"two on one line beside other markup", "<head><title>T</title><meta name=description content=a> <meta name=keywords content=k>\n",
     "", "", kLeft, "<head><title>T</title> \n"},
    {"two descriptions on the last lines",
     "<head>\n<meta name=\"description\" content=\"a\">\n<meta name=\"description\" content=\"b\">", "", kLeft, kLeft,
     "<head>"},
    {"three descriptions on adjacent lines",
     "<head>\n<meta name=description content=a>\n<meta name=description content=b>\n<meta name=description content=c>\n</head>", "",
     kLeft, kLeft, "<head>\n</head>"},
    {"three descriptions, keywords between them",
     "<head>\n<meta name=description content=a>\n<meta name=description content=b>\n<meta name=keywords content=k>\n"
     "<meta name=description content=c>",
     "", kLeft, kLeft, "<head>\n<meta name=keywords content=k>"},
    {"removed after a changed one, on the last line", "<head>\n<meta name=description content=a>\n<meta name=keywords content=k>",
     "<meta new>", "", kLeft, "<head>\n<meta new>"},
    {"removed before a changed one", "<head>\n<meta name=keywords content=k>\n<meta name=description content=a>", "<meta new>", "",
     kLeft, "<head>\n<meta new>"},
    {"removed beside a changed one on its line", "<head>\n<meta name=description content=a> <meta name=keywords content=k>",
     "<meta new>", "", kLeft, "<head>\n<meta new> "},
};

// Every row runs twice, once with LF and once with CR LF put into both the page and the expected
// text, so a CR LF must count as a single break when lines are removed.
TEST(PageProperties, EveryEmptiedMetaGoesWhereverItStands) {
    for (const auto &c : kRemovalCases)
        for (const QString lineBreak : {"\n", "\r\n"}) {
            // The table strings hold no CR, so this replace cannot double one.
            const QString page = QString(c.page).replace("\n", lineBreak);
            PageWrite w;
            w.description = c.description;
            w.keywords = c.keywords;
            w.refresh = c.refresh;
            EXPECT_EQ(applyStyleTextEdits(page, pagePropertiesEdits(page, w)), QString(c.expected).replace("\n", lineBreak))
                << c.what << (lineBreak == "\n" ? ", LF" : ", CR LF");
        }
}

// `before`, then blanks up to `at`, then `rest`: what stands at `at` falls on where the head
// reader's window of `at` characters ends.
QString placedAt(const QString &before, int at, const QString &rest) {
    // Padding puts rest at index at. For example, placedAt(head, 16380, "<BODY LINK=green>...")
    // spans 16380 to 16396, across the 16384-character window boundary.
    return before + QString(at - before.size(), QLatin1Char(' ')) + rest;
}

// The pages share a head with a title and three META kinds, and a long body, so a page runs past a
// single window. The cases place tags across window ends, hide BODY inside a comment, script or
// value, leave tags or the page itself unended, and include an empty page.
std::vector<std::pair<const char *, QString>> headReadCases() {
    // 4000 lines of 31 characters make 124000 characters, several 16384-character windows.
    const QString body = QStringLiteral("<P>Some text of the page.</P>\r\n").repeated(4000);
    const QString head = QStringLiteral(
        "<HTML>\r\n<HEAD>\r\n<TITLE>Hello &amp; welcome</TITLE>\r\n<META NAME=\"description\" CONTENT=\"d\">\r\n"
        "<META NAME=keywords CONTENT=k>\r\n<META HTTP-EQUIV=refresh CONTENT=\"5;url=a.htm\">\r\n");
    return {
        {"an ordinary page", head + "</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=red>\r\n" + body + "</BODY></HTML>"},
        {"no </HEAD>", head + "<BODY TEXT=red>\r\n" + body},
        {"no BODY tag", head + "</HEAD>\r\n" + body},
        {"BODY written in a comment, a script and a value before the real one",
         "<HEAD><!-- <BODY BGCOLOR=red> --><SCRIPT>x='<BODY>';</SCRIPT><META NAME=description CONTENT=\"<BODY>\">"
         "</HEAD><BODY TEXT=blue>" + body},
        {"the BODY tag across the first window's end", placedAt(head, 16380, "<BODY LINK=green>\r\n" + body)},
        {"a CR LF across the first window's end", placedAt(head, 16383, "\r\n<BODY LINK=green>\r\n" + body)},
        {"a comment across the first window's end", placedAt(head, 16370, "<!-- a <BODY> here -->\r\n<BODY ALINK=red>" + body)},
        {"a comment that hides the BODY of many windows",
         head + "<!--" + QStringLiteral("<BODY>\r\n").repeated(20000) + "-->\r\n<BODY VLINK=red>\r\n" + body},
        {"a BODY tag left open before the next tag", head + "</HEAD><BODY BGCOLOR=red <P>x</P>\r\n" + body},
        {"a BODY tag left open, its \">\" windows away",
         head + "</HEAD><BODY BGCOLOR=red <P " + QString(40000, QLatin1Char('x')) + ">\r\n" + body},
        {"a title never closed", "<HEAD><TITLE>t\r\n<BODY>\r\n" + body},
        {"a META and a TITLE after the BODY tag",
         "<HEAD></HEAD><BODY>\r\n" + body + "<META NAME=keywords CONTENT=late>\r\n<TITLE>Late</TITLE>\r\n" + body},
        {"a second BODY tag many windows on", head + "</HEAD><BODY>\r\n" + body + "<BODY BGCOLOR=red>" + body},
        {"a page of one long line",
         "<HTML><HEAD><TITLE>x</TITLE><SCRIPT>" + QStringLiteral("a=1;").repeated(50000) +
             "</SCRIPT></HEAD><BODY TEXT=red>" + QStringLiteral("word ").repeated(40000)},
        {"a BODY tag the page ends inside", head + "</HEAD><BODY TEXT=red"},
        {"an empty page", QString()},
    };
}

// Reduces each META of one kind to its start offset, in order, so two readings compare as plain
// lists of numbers.
QList<qsizetype> metaStarts(const PageHeadTags &tags, PageMeta which) {
    QList<qsizetype> starts;
    for (const PageMetaTag &m : tags.meta[int(which)])
        starts.append(m.tag.start);
    return starts;
}

// -1 stands for a missing tag, the same value findBodyStartTag uses.
qsizetype startOf(const std::optional<StartTag> &tag) { return tag ? tag->start : -1; }

QList<qsizetype> startsOf(const QList<StartTag> &tags) {
    QList<qsizetype> starts;
    for (const StartTag &t : tags)
        starts.append(t.start);
    return starts;
}

// What a reading through pieces found against a reading of the whole page.
void expectTheWholePageRead(const PageHead &read, const QString &page) {
    // readHeadTags over the whole string is the reference; every field of the piecewise reading
    // must match it.
    const PageHeadTags whole = readHeadTags(page);
    EXPECT_EQ(startOf(read.tags.html), startOf(whole.html));
    EXPECT_EQ(startOf(read.tags.head), startOf(whole.head));
    EXPECT_EQ(startOf(read.tags.title), startOf(whole.title));
    EXPECT_EQ(read.tags.hiddenTitle, whole.hiddenTitle);
    EXPECT_EQ(startOf(read.tags.style), startOf(whole.style));
    EXPECT_EQ(read.tags.headEnd, whole.headEnd);
    const BodyStartTag wholeBody = findBodyStartTag(page, whole), readBody = findBodyStartTag(read);
    EXPECT_EQ(readBody.start, wholeBody.start);
    EXPECT_EQ(readBody.end, wholeBody.end);
    // read.body holds the tag from "<" through ">" inclusive, hence a length of end - start + 1,
    // or empty when no tag was found.
    EXPECT_EQ(read.body, wholeBody.found() ? page.mid(wholeBody.start, wholeBody.end - wholeBody.start + 1) : QString());
    EXPECT_EQ(startsOf(read.tags.laterBodies), startsOf(whole.laterBodies));
    // Bounded by the shorter list so no index runs past either; a difference in count already
    // fails the startsOf comparison above.
    for (qsizetype k = 0; k < qMin(read.laterBodies.size(), whole.laterBodies.size()); ++k)
        EXPECT_EQ(read.laterBodies[k], whole.laterBodies[k].source(page));
    QString wholeTitle;
    // The title comes from the whole-page tags; the piecewise reading must have one exactly when
    // this finds one, with the same text.
    const bool titled = readPageTitle(page, whole, &wholeTitle);
    EXPECT_EQ(read.title.has_value(), titled);
    EXPECT_EQ(read.title.value_or(QString()), wholeTitle);
    for (const PageMeta which : {PageMeta::Description, PageMeta::Keywords, PageMeta::Refresh})
        EXPECT_EQ(metaStarts(read.tags, which), metaStarts(whole, which));
}

// The same reader appending the page to the reading's window instead: the editor's own, or one
// that hands out just the characters asked for.
TextAppender appenderFor(const std::string &reader, const QString &page, const RichTextBox *box) {
    // The "editor" reader appends through the text box; any other name, including the empty one
    // the random test passes, gets the lambda below.
    if (reader == "editor")
        return textAppenderOf(box);
    // The page is captured by value. From pos, the lambda appends at least atLeast characters,
    // never fewer than one asked for, and returns how many it appended. pos is clamped to the
    // page's size, so past the end it appends nothing and returns 0.
    return [page](int pos, int atLeast, QString &to) {
        const QStringView part = QStringView(page).mid(qMin<qsizetype>(pos, page.size()), qMax(1, atLeast));
        to += part;
        return int(part.size());
    };
}

// Each case is read by every piece reader pieceReadersOf gives. The windows are a large one,
// exactly 16384, which the placed cases straddle, and 1000. Every reading, with and without an
// appender, must match the whole-page reading.
TEST(PageProperties, ThePageReadAPieceAtATimeShowsWhatTheWholePageShows) {
    RichTextBox box;
    for (const auto &[what, page] : headReadCases()) {
        for (const auto &[reader, pieces] : pieceReadersOf(page, box)) {
            for (const int window : {1 << 18, 16384, 1000}) {
                SCOPED_TRACE(std::string(what) + ", read by " + reader + ", window " + std::to_string(window));
                expectTheWholePageRead(readPageHead(pieces, int(page.size()), false, window), page);
                expectTheWholePageRead(readPageHead(pieces, int(page.size()), false, window, appenderFor(reader, page, &box)), page);
                // Read only as far as the BODY tag, the same BODY tag.
                const BodyStartTag upToBody = findBodyStartTag(readPageHead(pieces, int(page.size()), true, window));
                EXPECT_EQ(upToBody.start, findBodyStartTag(page).start);
                EXPECT_EQ(upToBody.end, findBodyStartTag(page).end);
            }
        }
    }
}

// A page, and what a browser makes of it (html5lib, scripts on): its title, the body's colours,
// the description and the style sheet the style dialogs edit. A TITLE or STYLE the page never
// ends is none here: the dialogs have no end to write up to.
struct BrowserCase {
    // Label for SCOPED_TRACE.
    const char *what;
    QString page;
    // nullopt when a browser would take no title from the page.
    std::optional<QString> title;
    QString bgColor, text;
    QString description;
    // nullopt when the page has no STYLE the dialogs could write up to.
    std::optional<QString> sheet;
};

// Rows that set only what and page leave the colours and description empty and the sheet nullopt,
// so most rows list only the fields that differ.
std::vector<BrowserCase> browserCases() {
    // Most rows begin with this prefix, so their expected title is "T".
    const QString head = "<html><head><title>T</title>";
    std::vector<BrowserCase> cases = {
        {"a TITLE after the BODY tag and a thousand lines",
         "<html><head></head><body>\r\n" + QStringLiteral("<p>A line of the page.</p>\r\n").repeated(1000) +
             "<title>Late title</title>\r\n</body></html>",
         "Late title"},
        {"a STYLE written in a comment", head + "<!-- <style>p{color:red}</style> --></head><body>", "T"},
        {"a STYLE written in a script", head + "<script>document.write('<style>p{}</style>')</script></head><body>", "T"},
        {"a STYLE written in the title", "<html><head><title>a <style>p{}</style></title></head><body>", "a <style>p{}</style>"},
        {"a STYLE written in an attribute", head + "<meta name=x content=\"<style>p{}</style>\"></head><body>", "T"},
        {"a STYLE in the head's NOSCRIPT", head + "<noscript><style>p{}</style></noscript></head><body>", "T"},
        {"a STYLE in a TEMPLATE", head + "<template><style>p{}</style></template></head><body>", "T"},
        {"the real STYLE after those",
         head + "<!-- <style>a{}</style> --><noscript><style>b{}</style></noscript><style>p{}</style></head><body>", "T",
         "", "", "", "p{}"},
        {"a STYLE never closed", head + "<style>p{}</head><body bgcolor=red>", "T"},
        {"a second BODY tag adds its colour", head + "</head><body><body bgcolor=\"red\">x</body></html>", "T", "red"},
        {"the first BODY tag's colour comes first", head + "</head><body bgcolor=white>\r\n<body bgcolor=red text=blue>", "T",
         "white", "blue"},
        {"a BODY tag after the page's end tags", head + "</head><body>x</body></html>\r\n<body text=navy>", "T", "", "navy"},
        {"a BODY tag in the head's NOSCRIPT",
         "<html><head><noscript><body bgcolor=red></noscript><title>T</title></head><body text=blue>", "T", "", "blue"},
        {"a BODY tag and a TITLE in the head's TEMPLATE",
         "<html><head><template><body bgcolor=red><title>X</title></template><title>T</title></head><body text=blue>", "T",
         "", "blue"},
        {"a BODY tag in a TEMPLATE in the body", head + "</head><body><template><body bgcolor=red></template>", "T"},
        {"a BODY tag in the body's NOSCRIPT", head + "</head><body><noscript><body bgcolor=red></noscript>", "T"},
        {"TEMPLATEs within a TEMPLATE",
         "<html><head><template><template><title>Y</title></template><title>X</title></template><title>T</title>", "T"},
        {"a TEMPLATE end tag without a TEMPLATE", "<html><head></template><title>T</title></head><body bgcolor=red>", "T", "red"},
        {"a TEMPLATE never closed", head + "</head><body><template><body bgcolor=red><title>X</title>", "T"},
        {"META tags in a NOSCRIPT, a TEMPLATE and a comment before the real one",
         head + "<noscript><meta name=description content=n></noscript><template><meta name=description content=t>"
                "</template><!-- <meta name=description content=c> --><meta name=description content=real></head><body>",
         "T", "", "", "real"},
        {"no HEAD end tag", "<html><head><title>T</title><body bgcolor=red>x", "T", "red"},
        {"a comment never closed before the BODY tag", head + "<!-- <body bgcolor=red><title>X</title>", "T"},
        {"a script never closed before the BODY tag", "<html><head><script><body bgcolor=red><title>X</title>", std::nullopt},
        {"a title never closed", "<html><head><title>T</head><body bgcolor=red>", std::nullopt},
        {"a PLAINTEXT, the rest of the page its text",
         head + "</head><body><plaintext><body bgcolor=red><title>X</title><meta name=description content=p>", "T"},
        {"a TITLE in a STYLE, the next one the page's", "<html><head><style><title>X</title></style><title>T</title>", "T",
         "", "", "", "<title>X</title>"},
        // SVG and MathML content: a TITLE there is the picture's or the formula's, not the page's,
        // until the root's end tag or a tag that breaks out of it; inside SVG's DESC,
        // FOREIGNOBJECT and TITLE and MathML's MI, MO, MN, MS and MTEXT tags are HTML again.
        {"a TITLE in SVG", "<html><head></head><body><svg><title>S</title></svg>\r\n<p>x</p>", std::nullopt},
        {"a TITLE in MathML", "<html><head></head><body><math><title>M</title></math>", std::nullopt},
        {"a TITLE in SVG, then the page's", "<html><head></head><body><svg><g><title>S</title></g></svg><title>T</title>", "T"},
        {"SVG in the head, which begins the body", "<html><head><svg><title>S</title></svg><title>T</title>", "T"},
        {"a TITLE after SVG closed by \"/>\"", "<html><head></head><body><svg/><title>T</title>", "T"},
        {"a TITLE after a P that breaks out of SVG", "<html><head></head><body><svg><p><title>T</title>", "T"},
        {"a TITLE in an SVG CDATA section", "<html><head></head><body><svg><![CDATA[<title>C</title>]]></svg><title>T</title>", "T"},
        {"a BODY tag in an SVG CDATA section after a \">\"", head + "</head><svg><![CDATA[ a > b <body bgcolor=red> ]]></svg>", "T"},
        {"a TITLE in SVG's DESC, where HTML goes on", "<html><head></head><body><svg><desc><title>D</title></desc></svg>", "D"},
        {"a TITLE in MathML's MI, where HTML goes on", "<html><head></head><body><math><mi><title>M</title></mi></math>", "M"},
        // A later BODY tag left open runs, as a browser reads it, to its first ">" outside quotes:
        // "<p" is one of its attributes, and so is what follows up to that ">".
        {"a later BODY tag left open before a line's P", head + "</head><body>\r\n<body text=\"blue\"\r\n<p>x</p>", "T", "",
         "blue"},
        {"a later BODY tag left open, an attribute after the tag that cut it",
         head + "</head><body text=navy>\r\n<body text=blue\r\n<p bgcolor=red>x</p>", "T", "red", "navy"},
        // A TITLE tag that ends a tag left open is that tag's attribute; a later TITLE is the page's.
        {"a late TITLE after a tag left open", "<html><head></head><body>\r\n<p class=x\r\n<title>Late</title>\r\n</body>",
         std::nullopt},
        {"a TITLE in the head after a tag left open", "<html><head><link rel=icon\r\n<title>T</title></head><body>", std::nullopt},
        {"a TITLE after one a tag left open took", "<html><head></head><body><p class=x <title>A</title><title>B</title>", "B"},
    };
    // The elements whose text is no markup, holding a STYLE, a BODY tag, a META and a TITLE (no
    // end tag, which could end the element): the page's own come after.
    for (const char *element : {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes", "noscript"}) {
        // The inner text holds a STYLE, a BODY tag, a META and an unended TITLE. The element's
        // text is not markup, so none of these counts, and the title and body colour come from the
        // tags after it.
        const QString e = QLatin1String(element);
        const QString inside = "<style>p{}<body bgcolor=red><meta name=description content=in><title>X";
        BrowserCase c{element, "<html><head><" + e + ">" + inside + "</" + e + "><title>T</title></head><body text=blue>", "T",
                      "", "blue"};
        // In the TITLE element the inner text is the title itself, and the page's later TITLE does
        // not replace it.
        if (e == u"title")
            c.title = inside;
        // Inside STYLE the same text is the style sheet.
        if (e == u"style")
            c.sheet = inside;
        cases.push_back(c);
    }
    return cases;
}

// The body's colours as the dialog shows them.
std::pair<QString, QString> shownColors(const PageHead &head) {
    // The first BODY tag and the later ones are read together, so a later tag fills in an
    // attribute the first lacks while the first wins where both set it. With no BODY tag the
    // defaults are all empty.
    const BodyAttributes a = head.body.isEmpty() ? BodyAttributes{} : bodyTagValues(QList<QString>{head.body} + head.laterBodies);
    return {a.bgColor, a.text};
}

// Each case is read by each piece reader, at large windows and at every size from 1 to 40, with no
// appender and with one. Each reading must give the browser's title, colours and description and
// must match the whole-page reading. Reading up to the BODY tag must still give the style sheet.
TEST(PageProperties, ThePageIsReadAsABrowserReadsItWhereverItsPiecesEnd) {
    RichTextBox box;
    for (const BrowserCase &c : browserCases()) {
        for (const auto &[reader, pieces] : pieceReadersOf(c.page, box)) {
            // Small windows put their ends at every place of the head.
            QList<int> windows{1 << 18, 64, 100, 1000};
            for (int w = 1; w <= 40; ++w)
                windows.append(w);
            for (const int window : windows) {
                SCOPED_TRACE(std::string(c.what) + ", read by " + reader + ", window " + std::to_string(window));
                // A default-constructed TextAppender means the reader appends nothing of its own.
                for (const TextAppender &append : {TextAppender(), appenderFor(reader, c.page, &box)}) {
                    const PageHead head = readPageHead(pieces, int(c.page.size()), false, window, append);
                    EXPECT_EQ(head.title, c.title);
                    EXPECT_EQ(shownColors(head), std::make_pair(c.bgColor, c.text));
                    MetaTagStrings meta;
                    // The description is read from the tags the piecewise reading found, not from
                    // the whole page.
                    readMetaTagsFromPage(head.tags, meta);
                    EXPECT_EQ(meta.MetaDescription, c.description);
                    expectTheWholePageRead(head, c.page);
                }
                // Stopping at the BODY tag still has to find the same style sheet, or none.
                EXPECT_EQ(readPageHead(pieces, int(c.page.size()), true, window).styleSheet, c.sheet);
            }
            // With no sheet, pageStyleSheetText gives an empty string, hence value_or.
            EXPECT_EQ(pageStyleSheetText(pieces, int(c.page.size())), c.sheet.value_or(QString())) << c.what;
        }
    }
}

// Pages made of markup a browser reads in different ways, past a BODY tag and before one: read a
// piece at a time over small windows, which end inside every kind of markup, each shows what the
// whole page shows. Past the BODY tag the page is skimmed rather than read tag by tag, and markup
// a window's end cuts is looked through without being held; both must end everything where the
// reading of the whole page ends it.
TEST(PageProperties, AnyMarkupReadAPieceAtATimeShowsWhatTheWholePageShows) {
    // Fragments include lone quotes, unclosed tags, comment and CDATA openers, raw-text elements,
    // SVG and MathML roots, and several TITLE, META and BODY tags, so random joins produce every
    // kind of cut markup.
    static const char *const kMarkup[] = {
        "<p>Some text</p>\r\n", "<!-- a <title>C</title> -->", "<!-- ", " -->", "--!>", "<!-->", "<!--->",
        "<script>t = '<title>S</title>';</script>", "<script>", "</script>", "<!--<script>", "<style>p{}</style>",
        "<textarea><body bgcolor=red></textarea>", "<noscript>", "</noscript>", "<xmp>", "</xmp>", "<iframe>",
        "<title>", "</title>", "<title>Late</title>", "<TITLE>Later</TITLE>", "<meta name=description content=\"d\">",
        "<META NAME=keywords CONTENT='k'>", "<meta http-equiv=refresh content=5>", "<body text=navy>",
        "<body bgcolor=red\r\n", "<BODY LINK=\"#00f\">", "<p title=\"", "\">", "'", "<p class=x ", "<a href=x/>",
        "<a href = '>'>", "<p title='", "<img alt=", "<p x='<title>Q</title>'>", "<i =a", "<u/ a", "</p title=\">\">", "</td x=\"", "<!DOCTYPE x>", "<?php x ?>", "</ x>", "<!x", "<svg>",
        "</svg>", "<svg/>", "<desc>", "</desc>", "<![CDATA[", "]]>", "<math>", "</math>", "<mi>", "<template>",
        "</template>", "<head>", "</head>", "<html lang=en>", "<plaintext>", "<", ">", "=", "\"", " ", "\r\n", "<br/>",
        "<!", "</", "<b", "<p\r\n", "<td class=\"a\" <title>Cut</title>",
    };
    // A fixed seed makes every run build the same pages, so a failure repeats.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pick(0, int(std::size(kMarkup)) - 1);
    for (int n = 0; n < 2000; ++n) {
        // Most pages have their BODY tag early; some have markup before it.
        QString page = n % 4 == 0 ? QStringLiteral("<html><head>") : QStringLiteral("<html><head></head><body>\r\n");
        // 24 random fragments per page, with repeats allowed.
        for (int k = 0; k < 24; ++k)
            page += QLatin1String(kMarkup[pick(random)]);
        // The pieces always start exactly at pos. The reference capture holds because the page
        // outlives the readings in this loop pass.
        const TextPieces pieces = [&page](int pos, int atLeast, int *start) {
            *start = pos;
            return page.mid(pos, qMax(1, atLeast));
        };
        // Besides the large window, sizes 5, 16 and 37 put window ends at many different places in
        // each fragment.
        for (const int window : {1 << 18, 5, 16, 37}) {
            SCOPED_TRACE(page.toStdString() + "\nwindow " + std::to_string(window));
            expectTheWholePageRead(readPageHead(pieces, int(page.size()), false, window), page);
            // An empty reader name and a null box select the lambda appender, since no editor
            // holds this page.
            expectTheWholePageRead(readPageHead(pieces, int(page.size()), false, window, appenderFor("", page, nullptr)), page);
            // Returns at the first failing page, so the report shows that page and window alone
            // instead of many repeats.
            if (HasFailure())
                return;
        }
    }
}

}  // namespace

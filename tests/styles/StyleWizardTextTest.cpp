/*
 * Exercises the text helpers behind the style wizard without opening any window. It covers
 * building a declaration list from StyleChoices in two layouts, naming a selector, and reading a
 * page rule into choices and storing it back with styleChoicesOf and storeStyleChoices. It also
 * covers the preview page and where an inline style goes relative to the caret. Most tests are
 * table driven: each row is run through the helper under test and its label is streamed into the
 * failure message. The last test checks that caretInsideEndTag gives the same answer for a page
 * read in pieces as for the whole string.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/TestDocument.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleWizardText.h"
#include "support/PieceReaders.h"

namespace {

// One composition row: fill sets fields on a default StyleChoices, oneLine is the expected result
// with the layout flag false, and lines is the expected result with it true.
struct ComposeCase {
    const char *what;
    std::function<void(StyleChoices &)> fill;
    const char *oneLine;
    const char *lines;
};
// The expected strings fix the output: one line joins declarations with a single blank, while the
// other layout puts a tab before each and joins them with CRLF, with no CRLF after the last. A
// value without its unit is written bare (text-indent:3), a unit without its value writes nothing,
// and underline alone keeps a blank before the semicolon.
const ComposeCase kComposeCases[] = {
    {"nothing set", [](StyleChoices &) {}, "", ""},
    {"font, size and bold",
     [](StyleChoices &c) {
         c.font = "Arial";
         c.fontSize = "12";
         c.fontSizeUnit = "pt";
         c.bold = true;
     },
     "font-family:Arial; font-size:12pt; font-weight:bold;", "\tfont-family:Arial;\r\n\tfont-size:12pt;\r\n\tfont-weight:bold;"},
    {"underline alone keeps its blank", [](StyleChoices &c) { c.underline = true; }, "text-decoration:underline ;",
     "\ttext-decoration:underline ;"},
    {"all three decorations",
     [](StyleChoices &c) { c.underline = c.overline = c.strikethrough = true; },
     "text-decoration:underline overline line-through;", "\ttext-decoration:underline overline line-through;"},
    {"emptied unit", [](StyleChoices &c) { c.indent = "3"; }, "text-indent:3;", "\ttext-indent:3;"},
    {"a unit alone writes nothing", [](StyleChoices &c) { c.widthUnit = "px"; }, "", ""},
    {"tiling without an image", [](StyleChoices &c) { c.bgImageTile = "repeat-x"; }, "background-repeat:repeat-x;",
     "\tbackground-repeat:repeat-x;"},
    {"colours get #, height before width",
     [](StyleChoices &c) {
         // A bare hex value gets a '#' in front, so ff0000 is written as color:#ff0000; the row
         // also fixes the order height, width, z-index.
         c.fontColor = "ff0000";
         c.bgColor = "00ff00";
         c.width = "10";
         c.widthUnit = "px";
         c.height = "5";
         c.heightUnit = "%";
         c.zIndex = "2";
     },
     "color:#ff0000; background-color:#00ff00; height:5%; width:10px; z-index:2;",
     "\tcolor:#ff0000;\r\n\tbackground-color:#00ff00;\r\n\theight:5%;\r\n\twidth:10px;\r\n\tz-index:2;"},
    {"a colour typed with its #, a name or rgb() is written as typed",
     [](StyleChoices &c) {
         // A value that already starts with '#', a colour name or an rgb() form gains nothing and
         // is written exactly as typed.
         c.fontColor = "#00ff00";
         c.bgColor = "yellow";
     },
     "color:#00ff00; background-color:yellow;", "\tcolor:#00ff00;\r\n\tbackground-color:yellow;"},
    {"rgb()", [](StyleChoices &c) { c.bgColor = "rgb(0,0,255)"; }, "background-color:rgb(0,0,255);",
     "\tbackground-color:rgb(0,0,255);"},
};

// A fresh StyleChoices for each row keeps fields set by an earlier row from leaking into the next.
TEST(StyleWizardText, ComposesTheDeclarationsInBothLayouts) {
    for (const auto &c : kComposeCases) {
        StyleChoices choices;
        c.fill(choices);
        EXPECT_EQ(BuildStyleDefinition(choices, false), c.oneLine) << c.what;
        EXPECT_EQ(BuildStyleDefinition(choices, true), c.lines) << c.what;
    }
}

// kind picks which text names the selector, and classChosen picks the '.' or '#' prefix for a
// custom name.
struct NameCase {
    StyleNameKind kind;
    const char *element, *custom;
    bool classChosen;
    const char *expected;
};
// Element kind returns the element text as given, even when empty. Custom ignores the element and
// prefixes the custom name, keeping a leading '.' only for a class: ".x" stays ".x", while "#x" as
// a class becomes ".#x" and ".x" as an ID becomes "#.x". Blanks inside the name are kept, and None
// gives an empty name.
const NameCase kNameCases[] = {
    {StyleNameKind::Element, "H1", "x", true, "H1"},  {StyleNameKind::Element, "", "x", true, ""},
    {StyleNameKind::Custom, "H1", "x", true, ".x"},   {StyleNameKind::Custom, "", ".x", true, ".x"},
    {StyleNameKind::Custom, "", "#x", true, ".#x"},   {StyleNameKind::Custom, "", "x", false, "#x"},
    {StyleNameKind::Custom, "", ".x", false, "#.x"},  {StyleNameKind::Custom, "", "a b", true, ".a b"},
    {StyleNameKind::None, "H1", "x", true, ""},
};

TEST(StyleWizardText, NamesTheSelector) {
    for (const auto &c : kNameCases)
        EXPECT_EQ(styleNameOf(c.kind, c.element, c.custom, c.classChosen), c.expected) << c.custom;
}

// A rule read from a page, shown in the wizard and stored back unchanged, must mean what it meant.
struct KeepCase {
    // body is rule text as read from a page; definition is the exact Definition expected after
    // storing the unchanged choices, including where a trailing CRLF is expected.
    const char *body, *definition;
};
// The rows hold values the wizard's fields must not lose or invert, such as normal weights and
// styles, small-caps, text-decoration:none, the background shorthand, margin and keyword sizes.
const KeepCase kKeepCases[] = {
    {"font-weight:normal", "font-weight:normal;"},
    {"font-style:normal;font-variant:normal", "font-style:normal;font-variant:normal;"},
    {"font-weight:bold;font-style:italic;font-variant:small-caps", "font-weight:bold;font-style:italic;font-variant:small-caps;"},
    {"text-decoration:none", "text-decoration:none;"},
    {"background:url(a.gif) no-repeat;background-color:#fff", "background:url(a.gif) no-repeat;background-color:#fff;"},
    {"color:#ff0000;margin:0", "color:#ff0000;margin:0;\r\n"},
    {"font-size:large;line-height:normal", "font-size:large;line-height:normal;"},
};

// Each row reads a P rule, takes its choices, stores them straight back and expects the Definition
// shown in the table and a Status of 1.
TEST(StyleWizardText, StoringAnUnchangedRuleKeepsItsMeaning) {
    for (const auto &c : kKeepCases) {
        CSSstyle rule = styleRuleFromDefinition("P", c.body);
        storeStyleChoices(rule, styleChoicesOf(rule));
        EXPECT_EQ(rule.Definition, c.definition) << c.body;
        EXPECT_EQ(rule.Status, 1) << c.body;
    }
}

// One rule mixes a normal weight, a small-caps variant, two decorations, a sized font and a hashed
// colour, so each field is read apart from the others.
TEST(StyleWizardText, FieldsOfAStoredRule) {
    CSSstyle rule = styleRuleFromDefinition("P", "font-weight:normal;font-variant:small-caps;text-decoration:underline overline;"
                                                 "font-size:12pt;color:#00ff00");
    const StyleChoices c = styleChoicesOf(rule);
    EXPECT_FALSE(c.bold);
    EXPECT_TRUE(c.smallCaps);
    EXPECT_TRUE(c.underline);
    EXPECT_TRUE(c.overline);
    EXPECT_FALSE(c.strikethrough);
    // The size splits into number and unit, 12pt giving "12" and "pt", and the colour loses its
    // '#'.
    EXPECT_EQ(c.fontSize, "12");
    EXPECT_EQ(c.fontSizeUnit, "pt");
    EXPECT_EQ(c.fontColor, "00ff00");
    // Ticking Bold on a normal rule makes it bold; clearing a box of a bold rule drops the weight.
    StyleChoices bold = c;
    bold.bold = true;
    storeStyleChoices(rule, bold);
    EXPECT_EQ(rule.FontWeight, "bold");
    bold.bold = false;
    storeStyleChoices(rule, bold);
    EXPECT_EQ(rule.FontWeight, "");
    // The variant read as small-caps is stored back spelled with a blank, as "small caps", and the
    // weight after clearing Bold is empty rather than "normal".
    EXPECT_EQ(rule.FontVariant, "small caps");
}

// The preview always shows the selector as a class: P becomes rule .P on span class P, #top
// becomes .top, .test is used as class test, and A:hover keeps its pseudo-class in the rule. The
// definition is placed right after the opening brace, with nothing added.
TEST(StyleWizardText, PreviewPageShowsTheStyleAsAClass) {
    EXPECT_EQ(stylePreviewPage("P", "\tcolor:red;"),
              "<html><head><style>\r\n.P {\tcolor:red;}</style></head><body><span class=\"P\">This is a preview of the Style "
              "that you've created.</span></body></html>\r\n");
    EXPECT_TRUE(stylePreviewPage("#top", "").contains(".top {}"));
    EXPECT_TRUE(stylePreviewPage(".test", "").contains("class=\"test\""));
    EXPECT_TRUE(stylePreviewPage("A:hover", "").contains(".A:hover {}"));
}

// caret is an index into text, and selected is the text selected at that caret, empty when there
// is none.
struct InlineCase {
    const char *what, *text;
    int caret;
    const char *selected, *expected;
};
// In "<p>x", caret 2 falls between p and '>', inside the tag, so a style attribute with a blank on
// each side is returned for insertion. Caret 3 is just after '>' and caret 0 is before '<'; both,
// like text with no tag, give an empty span.
const InlineCase kInlineCases[] = {
    {"around the selection", "<p>Hello</p>", 3, "Hello", "<span style=\"color:red;\">Hello</span>"},
    {"inside a tag", "<p>x", 2, "", " style=\"color:red;\" "},
    {"after a tag", "<p>x", 3, "", "<span style=\"color:red;\"></span>"},
    {"at the very start", "<p>x", 0, "", "<span style=\"color:red;\"></span>"},
    {"plain text, no tag", "abc", 2, "", "<span style=\"color:red;\"></span>"},
};

TEST(StyleWizardText, InlineStyleByWhereTheCaretIs) {
    for (const auto &c : kInlineCases) {
        // inlineStylePlace only decides the place; inlineStyleHtml then builds the text for that
        // place around the declarations.
        const InlinePlace place = inlineStylePlace(c.text, c.caret, c.selected);
        EXPECT_EQ(inlineStyleHtml(place, "color:red;", c.selected), c.expected) << c.what;
    }
    // A quote in a value cannot end the attribute.
    EXPECT_EQ(inlineStyleHtml(InlinePlace::EmptySpan, "font-family:\"Times New Roman\";", ""),
              "<span style=\"font-family:&quot;Times New Roman&quot;;\"></span>");
}

// Each page is read through every reader pieceReadersOf offers, and at every caret that
// caretsAroundTags yields, the answer from pieces must equal the answer from the whole string.
TEST(StyleWizardText, AnEndTagAtTheCaretIsToldFromPiecesAsFromTheWholePage) {
    // 41 characters repeated 300 times give 12300 characters, so the '<' of a tag can lie far from
    // the caret and across many pieces.
    const QString filler = QStringLiteral("a long run of text without any tag in it ").repeated(300);
    // The pages cover an end tag split by CRLF before its '>', an end tag with a blank and filler
    // before '>', an unclosed "</" or start tag at the very start, an unfinished end tag mid-page,
    // a page with no tag, and an empty page.
    const QString pages[] = {
        QStringLiteral("<P>text</P>\r\n<B>bold</B> and </I\r\n>"),
        QStringLiteral("<P>") + filler + QStringLiteral("</P ") + filler + QStringLiteral(" >"),
        QStringLiteral("</") + filler,   // the "<" far before the caret, at the page's start
        QStringLiteral("<B>") + filler,  // a start tag as far
        filler + QStringLiteral("</P\r\n") + filler,
        filler,
        QString(),
    };
    RichTextBox box;
    for (const QString &page : pages) {
        for (const auto &[reader, pieces] : pieceReadersOf(page, box)) {
            // The page length goes to the piece version as well, since the pieces alone do not
            // give it.
            const int size = int(page.size());
            for (const int caret : caretsAroundTags(page))
                EXPECT_EQ(caretInsideEndTag(pieces, size, caret), caretInsideEndTag(page, caret))
                    << "caret " << caret << " of " << size << ", read by " << reader;
        }
    }
}

}  // namespace

/*
 * Checks that GetStyleDefinition rebuilds Definition from a rule's fields. Each table row fills a
 * fresh CSSstyle, seeds Definition with a stale value and compares the result with the full
 * expected text. The rows cover which fields produce output, how some values are rewritten
 * (weights, decorations, colours) and the fixed order the properties come out in.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "styles/CSSStyleCollection.h"
#include "styles/CSSstyle.h"
#include "support/TestDocument.h"

namespace {

// what names the row in failure messages, fill sets the fields under test on a fresh rule, and
// expected is the whole text Definition must hold afterwards.
struct DefinitionCase {
    const char *what;
    std::function<void(CSSstyle &)> fill;
    const char *expected;
};

// An unset rule gives an empty definition, and a unit with no size writes nothing, while a size
// with no unit is written bare. Any weight other than normal becomes bold, and hex colours gain a
// "#" while names and functions stay as they are. Only lower-case decoration words count,
// reordered as underline before line-through.
const DefinitionCase kDefinitionCases[] = {
    {"nothing set", [](CSSstyle &) {}, ""},
    {"size without unit", [](CSSstyle &r) { r.FontSize = "12"; }, "font-size:12;"},
    {"unit without size", [](CSSstyle &r) { r.FontSizeUnit = "pt"; }, ""},
    {"any weight is bold", [](CSSstyle &r) { r.FontWeight = "bolder"; }, "font-weight:bold;"},
    // An explicit normal undoes an inherited or the element's own bold, so it stays normal.
    {"normal weight stays normal", [](CSSstyle &r) { r.FontWeight = "Normal"; }, "font-weight:normal;"},
    {"normal style stays normal", [](CSSstyle &r) { r.FontStyle = "normal"; }, "font-style:normal;"},
    {"normal variant stays normal", [](CSSstyle &r) { r.FontVariant = "normal"; }, "font-variant:normal;"},
    {"a keyword in place of a length stays", [](CSSstyle &r) { r.FontSizeUnit = "large"; }, "font-size:large;"},
    {"auto width stays", [](CSSstyle &r) { r.StyleWidthUnit = "auto"; }, "width:auto;"},
    {"background shorthand written as such, before the colour",
     [](CSSstyle &r) {
         // With BackgroundShorthand set, the image text is written under "background:", ahead of
         // the background colour.
         r.BackgroundColor = "FFFFFF";
         r.BackgroundImage = "url(a.gif) no-repeat";
         r.BackgroundShorthand = true;
     },
     "background:url(a.gif) no-repeat;background-color:#FFFFFF;"},
    {"variant flag", [](CSSstyle &r) { r.FontVariant = "small caps"; }, "font-variant:small-caps;"},
    {"italic flag", [](CSSstyle &r) { r.FontStyle = "x"; }, "font-style:italic;"},
    {"decorations reordered", [](CSSstyle &r) { r.TextDecoration = "line-through underline"; }, "text-decoration:underline line-through;"},
    {"two decorations keep a blank", [](CSSstyle &r) { r.TextDecoration = "underline overline"; }, "text-decoration:underline overline ;"},
    {"underline alone", [](CSSstyle &r) { r.TextDecoration = "underline "; }, "text-decoration:underline ;"},
    {"none in any case", [](CSSstyle &r) { r.TextDecoration = "NONE"; }, "text-decoration:none;"},
    {"capital Underline is not a word", [](CSSstyle &r) { r.TextDecoration = "Underline"; }, ""},
    {"unknown word dropped", [](CSSstyle &r) { r.TextDecoration = "blink"; }, ""},
    {"hex colour gets #", [](CSSstyle &r) { r.Color = "FF0000"; }, "color:#FF0000;"},
    {"short hex colour gets #", [](CSSstyle &r) { r.Color = "f00"; }, "color:#f00;"},
    // A name read from a page must not become "#red", which no browser reads.
    {"named colour kept", [](CSSstyle &r) { r.Color = "red"; }, "color:red;"},
    {"function colour kept", [](CSSstyle &r) { r.Color = "rgb(0,0,255)"; }, "color:rgb(0,0,255);"},
    {"hex with priority", [](CSSstyle &r) { r.Color = "ff0000 !important"; }, "color:#ff0000 !important;"},
    {"background colour", [](CSSstyle &r) { r.BackgroundColor = "C0C0C0"; }, "background-color:#C0C0C0;"},
    {"height before width",
     [](CSSstyle &r) {
         // Worked example: width 100 px and height 50 px give "height:50px;width:100px;", with
         // height first.
         r.StyleWidth = "100";
         r.StyleWidthUnit = "px";
         r.StyleHeight = "50";
         r.StyleHeightUnit = "px";
     },
     "height:50px;width:100px;"},
    {"extra attributes last with their line break",
     [](CSSstyle &r) {
         // ExtraAttributes is appended last exactly as given, its CRLF included, after font-family
         // and z-index.
         r.ExtraAttributes = "margin:0;\r\n";
         r.ZIndex = "3";
         r.FontFamily = "Arial";
     },
     "font-family:Arial;z-index:3;margin:0;\r\n"},
    {"full order",
     [](CSSstyle &r) {
         // Read across the expected text, the order runs from text-transform through line-height
         // and the background pair, then left, top and position, and visibility comes last.
         r.Position = "absolute";
         r.StyleTop = "1";
         r.StyleTopUnit = "px";
         r.StyleLeft = "2";
         r.StyleLeftUnit = "em";
         r.BackgroundRepeat = "no-repeat";
         r.BackgroundImage = "url(a.gif)";
         r.LineHeight = "3";
         r.LetterSpacing = "4";
         r.LetterSpacingUnit = "pt";
         r.TextIndent = "5";
         r.TextIndentUnit = "%";
         r.TextAlign = "center";
         r.VerticalAlign = "top";
         r.TextTransform = "uppercase";
         r.Visibility = "hidden";
     },
     "text-transform:uppercase;vertical-align:top;text-align:center;text-indent:5%;letter-spacing:4pt;line-height:3;"
     "background-image:url(a.gif);background-repeat:no-repeat;left:2em;top:1px;position:absolute;visibility:hidden;"},
};

TEST(CSSstyle, GetStyleDefinitionWritesTheFieldsInAFixedOrder) {
    for (const auto &c : kDefinitionCases) {
        CSSstyle r;
        c.fill(r);
        // Seeding "stale" shows the call replaces Definition rather than appending to it; the
        // empty expectations would fail if it were kept.
        r.Definition = "stale";
        r.GetStyleDefinition();
        EXPECT_EQ(r.Definition, c.expected) << c.what;
    }
}

}  // namespace

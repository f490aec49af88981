/*
 * Checks the text-level style sheet helpers: telling a .css document by its caption, taking a
 * page's sheet out of its STYLE block, finding one rule by its whole selector, splitting values
 * into number and unit, parsing a rule body into `CSSstyle` fields, laying bodies out, and
 * inserting, replacing or removing a rule. Writing is tested both as edits applied to a string
 * (`styleRuleEdits` with `applyStyleTextEdits`) and through the active editor (`WriteStyleRule`),
 * which must give the same text. A page read in pieces through `pieceReadersOf` must give the same
 * sheet as the whole string, including when a tag or a CR LF straddles a piece's end. Tests that
 * use `styleState()` reset it before and after.
 */
#include <gtest/gtest.h>

#include "support/TestDocument.h"
#include "styles/ActiveStyleSheet.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleState.h"
#include "support/TestDocument.h"
#include "support/PieceReaders.h"

namespace {

// The caption counts only when it ends in ".css", in any case; ".css" earlier in the path does not
// count.
TEST(StyleSheetText, StyleSheetDocumentsAreKnownByTheirCaption) {
    EXPECT_TRUE(isStyleSheetDocument("/site/main.css"));
    EXPECT_TRUE(isStyleSheetDocument("/site/MAIN.CSS"));
    EXPECT_FALSE(isStyleSheetDocument("/site/x.css/index.html"));
    EXPECT_FALSE(isStyleSheetDocument("Untitled:1"));
}

struct SheetCase {
    const char *what, *text;
    bool sheetDocument;
    const char *expected;
};
// In page mode the text between the first STYLE start tag, matched in any case and with
// attributes, and its end tag is returned. No block, or a block without an end, gives "". In sheet
// mode the whole text comes back unchanged.
const SheetCase kSheetCases[] = {
    {"inside the first block", "<HEAD><style type=\"text/css\">A{x:1}</STYLE><STYLE>B{y:2}</STYLE>", false, "A{x:1}"},
    {"no block", "<HTML><BODY>text</BODY></HTML>", false, ""},
    {"block not closed", "<STYLE>A{x:1}", false, ""},
    {"style sheet whole", "A{x:1}\r\nB{y:2}", true, "A{x:1}\r\nB{y:2}"},
};

TEST(StyleSheetText, ReadsTheFirstStyleBlockOrTheWholeSheet) {
    for (const auto &c : kSheetCases)
        EXPECT_EQ(styleSheetTextOf(c.text, c.sheetDocument), c.expected) << c.what;
}

TEST(StyleSheetText, GetStyleSheetTextReadsTheActiveDocumentByItsCaption) {
    {
        // Each document lives only inside its braces, so the last call runs with none open. An
        // upper-case .CSS caption is read whole, while a page in a folder named x.css is read
        // through its STYLE block.
        TestDocument doc("A {color:red}", "/site/MAIN.CSS");
        EXPECT_EQ(GetStyleSheetText(), "A {color:red}");
    }
    {
        TestDocument doc("<style>A {color:red}</style>", "/site/x.css/page.html");
        EXPECT_EQ(GetStyleSheetText(), "A {color:red}");
    }
    EXPECT_EQ(GetStyleSheetText(), "");  // no document open
}

struct FindCase {
    const char *what, *selector, *sheet, *expected;
};
// A match must be the whole selector, ignoring case and any blanks after it, and must start the
// sheet or follow a '}', a comment marker, a CSS comment or an at-rule. Text after a blank inside
// a selector (UL A), a comma, a '.' or a ':' does not count. The body loses its CR, LF and tabs
// but keeps its blanks, and a rule without '}' or '{' gives "". The last cases check that runs of
// the selector or many '{' with no '}' end with no rule, or with the one real rule later on.
const FindCase kFindCases[] = {
    {"case ignored", "a:hover", "A:HOVER {color:red}", "color:red"},
    {"blanks inside stay", "A:hover", "A:hover { color : red ; }", " color : red ; "},
    {"line breaks and tabs go", "H1", "H1\r\n{\r\n\tcolor:red;\r\n\tfont-size:12pt;\r\n}", "color:red;font-size:12pt;"},
    {"not inside a longer selector", "A", "TABLE A {color:red}", ""},
    {"not a descendant selector", "A", "UL A {color:red}\r\nA {color:blue}", "color:blue"},
    {"not a class of the same name", "A", ".a {color:red}\r\nA {color:blue}", "color:blue"},
    {"not a grouped selector", "A", "H1, A {color:red}", ""},
    {"not a pseudo-class", "A", "A:hover {color:red}\r\nA:link {x:1}", ""},
    {"not the tail of another selector", "hover", "A:hover {color:red}", ""},
    {"class not inside an element's class", ".a", "DIV.a {color:red}\r\n.a {color:blue}", "color:blue"},
    {"after a comment marker", "A", "<!--\r\nA {color:red}\r\n-->", "color:red"},
    {"after a CSS comment", "A", "/* links */ A {color:red}", "color:red"},
    {"after an at-rule", "A", "@import url(x.css);\r\nA {color:red}", "color:red"},
    {"first of two wins", "P", "P {a:1}\r\nP {b:2}", "a:1"},
    {"rule without end", "P", "P {a:1", ""},
    {"rule without braces", "P", "P a:1", ""},
    {"empty selector", "", "P {a:1}", ""},
    {"a run of the selector before one brace", "A", "AAAAAAAA{x:1}", ""},
    {"the selector repeated with blanks, then its rule", "A", "A A A A\r\n}A {x:1}", "x:1"},
    {"many rule starts without a rule end", "A", "A{A{A{A{", ""},
    {"a selector ending in blanks", "A  ", "}A     {x:1}", "x:1"},
};

TEST(StyleSheetText, FindStyleDefinitionMatchesOnlyTheWholeSelector) {
    for (const auto &c : kFindCases)
        EXPECT_EQ(FindStyleDefinition(c.selector, c.sheet), c.expected) << c.what;
}

struct SplitCase {
    const char *value, *number, *unit;
};
// The number is an optional '-' then digits, and a '.' is taken only before any digit: "1.5em"
// gives "1" and ".5em", while ".5em" gives ".5" and "em". Blanks are dropped, so "12 px" splits as
// "12" and "px". A value with no leading number, even a lone "-", is all unit.
const SplitCase kSplitCases[] = {
    {"12pt", "12", "pt"},     {"12 px", "12", "px"},     {"100%", "100", "%"}, {"1.5em", "1", ".5em"},
    {"12", "12", ""},         {"bold", "", "bold"},      {"", "", ""},         {"  7 ", "7", ""},
    {"-5px", "-5", "px"},     {".5em", ".5", "em"},      {"-.5em", "-.5", "em"}, {"url(a1.gif)", "", "url(a1.gif)"},
    {"-", "", "-"},
};

TEST(StyleSheetText, SplitValueAndUnitTakesTheLeadingNumber) {
    for (const auto &c : kSplitCases) {
        // Both outputs start as "old", so every case also checks that each output is overwritten,
        // even when the result is empty.
        QString unit = "old", number = "old";
        SplitValueAndUnit(c.value, unit, number);
        EXPECT_EQ(number, c.number) << c.value;
        EXPECT_EQ(unit, c.unit) << c.value;
        // Written back one after the other they read as the value did.
        EXPECT_EQ(number + unit, QString(c.value).trimmed().remove(' ')) << c.value;
    }
}

TEST(StyleSheetText, ParseFillsTheFieldsAndKeepsTheRestInExtraAttributes) {
    // Property names are matched without regard to case, and '#' is stripped from the colour.
    // Unknown "name:value" pairs go to `ExtraAttributes` with their blanks removed, each ending in
    // ";\r\n". Empty entries, "foo" with no colon and "x:" with no value are dropped, while
    // `Definition` keeps the body as given.
    const CSSstyle r = styleRuleFromDefinition("H1", "color:#ff0000;FONT-WEIGHT:bold;margin:0;;foo;x:;Margin:1;padding : 2px");
    EXPECT_EQ(r.StyleName, "H1");
    EXPECT_EQ(r.Definition, "color:#ff0000;FONT-WEIGHT:bold;margin:0;;foo;x:;Margin:1;padding : 2px");
    EXPECT_EQ(r.Color, "ff0000");
    EXPECT_EQ(r.FontWeight, "bold");
    EXPECT_EQ(r.ExtraAttributes, "margin:0;\r\nMargin:1;\r\npadding:2px;\r\n");
    EXPECT_EQ(r.Status, 0);
}

struct FieldCase {
    const char *body;
    // A pointer to a member, so one table can check any `QString` field of the parsed rule.
    QString CSSstyle::*field;
    const char *value;
};
// A numeric weight such as 700 leaves `FontWeight` empty. "auto" is all unit with an empty number,
// a later declaration of the same property wins, and background-image is not a known field, so it
// lands in the extras.
const FieldCase kFieldCases[] = {
    {"font-size:12pt", &CSSstyle::FontSize, "12"},
    {"font-size:12pt", &CSSstyle::FontSizeUnit, "pt"},
    {"font-weight:700", &CSSstyle::FontWeight, ""},
    {"font-weight:normal", &CSSstyle::FontWeight, "normal"},
    {"font-family:Arial, sans-serif", &CSSstyle::FontFamily, "Arial, sans-serif"},
    {"font-style:italic", &CSSstyle::FontStyle, "italic"},
    {"font-variant:small-caps", &CSSstyle::FontVariant, "small-caps"},
    {" color : red ", &CSSstyle::Color, "red"},
    {"text-decoration:underline", &CSSstyle::TextDecoration, "underline"},
    {"text-transform:lowercase", &CSSstyle::TextTransform, "lowercase"},
    {"text-indent:2em", &CSSstyle::TextIndentUnit, "em"},
    {"letter-spacing:3px", &CSSstyle::LetterSpacing, "3"},
    {"line-height:150%", &CSSstyle::LineHeightUnit, "%"},
    {"text-align:center", &CSSstyle::TextAlign, "center"},
    {"vertical-align:top", &CSSstyle::VerticalAlign, "top"},
    {"background:url(a.gif) no-repeat", &CSSstyle::BackgroundImage, "url(a.gif) no-repeat"},
    {"background-color:#C0C0C0", &CSSstyle::BackgroundColor, "C0C0C0"},
    {"width:auto", &CSSstyle::StyleWidthUnit, "auto"},
    {"width:auto", &CSSstyle::StyleWidth, ""},
    {"height:50px", &CSSstyle::StyleHeight, "50"},
    {"left:-5px", &CSSstyle::StyleLeft, "-5"},
    {"top:10px", &CSSstyle::StyleTopUnit, "px"},
    {"position:absolute", &CSSstyle::Position, "absolute"},
    {"visibility:hidden", &CSSstyle::Visibility, "hidden"},
    {"z-index:2", &CSSstyle::ZIndex, "2"},
    {"color:red;color:blue", &CSSstyle::Color, "blue"},
    {"background-image:url(b.gif)", &CSSstyle::ExtraAttributes, "background-image:url(b.gif);\r\n"},
};

TEST(StyleSheetText, ParseSetsEachKnownProperty) {
    for (const auto &c : kFieldCases)
        EXPECT_EQ(styleRuleFromDefinition("X", c.body).*c.field, c.value) << c.body;
}

TEST(StyleSheetText, ParseAndRegenerateRoundTrips) {
    CSSstyle r = styleRuleFromDefinition("P", "width:auto;background:url(a.gif) no-repeat;color:red;margin:0");
    // Regenerating writes colour, then background, then width, then the extras, each ending in
    // ';', with a CR LF at the end.
    r.GetStyleDefinition();
    // The shorthand stays a shorthand and "auto" stays: the regenerated rule means what the page said.
    EXPECT_EQ(r.Definition, "color:red;background:url(a.gif) no-repeat;width:auto;margin:0;\r\n");
}

TEST(StyleSheetText, ParseStyleDefinitionAddsToPageStylesAndTheFirstRuleWins) {
    resetStyleStateForTest();
    // With no collection, the rule is still parsed into `CurrentStyle`.
    ParseStyleDefinition("A:hover", "color:red");  // no collection: nothing stored
    ASSERT_TRUE(styleState().CurrentStyle);
    EXPECT_EQ(styleState().CurrentStyle->Color, "red");

    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    ParseStyleDefinition("A:hover", "color:red");
    auto first = styleState().CurrentStyle;
    EXPECT_EQ(styleState().PageStyles->Item("a:HOVER"), first);
    // The same selector in another case makes a new `CurrentStyle`, but the collection keeps the
    // first rule and its red.
    ParseStyleDefinition("a:HOVER", "color:blue");
    EXPECT_NE(styleState().CurrentStyle, first);
    EXPECT_EQ(styleState().CurrentStyle->Color, "blue");
    EXPECT_EQ(styleState().PageStyles->Count(), 1);
    EXPECT_EQ(styleState().PageStyles->Item("A:hover")->Color, "red");
    // Reset again so that no later test sees this collection.
    resetStyleStateForTest();
}

struct FormatCase {
    const char *body;
    int mode;
    const char *expected;
};
// Mode 0 drops one blank after each ';' in a single pass, so "a:1;  b:2" keeps one blank. Mode 1
// puts each property on its own line, indented by four blanks and followed by a trailing indent.
// Mode 2 indents with tabs and puts CR LF only between properties. Text already in mode 2 layout
// is left unchanged, and an empty body gives a lone tab.
const FormatCase kFormatCases[] = {
    {"color:red; font-size:12pt;", 0, "color:red;font-size:12pt;"},
    {"color:red; font-size:12pt;", 1, "\r\n    color:red;\r\n    font-size:12pt;\r\n    "},
    {"color:red; font-size:12pt;", 2, "\tcolor:red;\r\n\tfont-size:12pt;"},
    {"\tcolor:red;\r\n\tfont-size:12pt", 2, "\tcolor:red;\r\n\tfont-size:12pt"},
    {"", 2, "\t"},
    {"a:1;  b:2", 0, "a:1; b:2"},  // one pass: a second blank stays
};

TEST(StyleSheetText, FormatStyleDefinitionLaysOutForDisplayOrForPages) {
    for (const auto &c : kFormatCases) {
        QString body = c.body;
        EXPECT_EQ(FormatStyleDefinition(body, c.mode), c.expected) << c.body << " mode " << c.mode;
        // The body is rewritten in place as well as returned.
        EXPECT_EQ(body, c.expected);
    }
}

struct WriteCase {
    const char *what, *before, *selector, *body;
    bool page, remove;
    const char *after;
};
// A page with no STYLE block gets one before </HEAD>. Without a HEAD, a HEAD holding a
// single-quoted STYLE tag goes after the HTML start tag, or at the start of a fragment. A new rule
// goes right after the first STYLE tag. A replacement keeps the selector as written and swaps the
// text from '{' to '}'. A removal drops the rule but keeps the line breaks around it. In a bare
// sheet a new rule is added at the end. A '}' found only after the STYLE block does not close a
// rule.
const WriteCase kWriteCases[] = {
    {"new block before </HEAD>", "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY></BODY></HTML>", "A:hover", "\tfont-weight:bold;", true, false,
     "<HTML><HEAD><TITLE>t</TITLE>\r\n<STYLE type=\"text/css\">\r\nA:hover\r\n{\r\n\tfont-weight:bold;\r\n}\r\n\r\n\r\n</STYLE>\r\n\r\n</HEAD><BODY></BODY></HTML>"},
    {"new HEAD after <HTML>", "<html><body></body></html>", "P", "\tx:1;", true, false,
     "<html>\r\n<HEAD>\r\n<STYLE type='text/css'>\r\nP\r\n{\r\n\tx:1;\r\n}\r\n\r\n\r\n</STYLE>\r\n\r\n</HEAD><body></body></html>"},
    {"new HEAD after an HTML tag with attributes", "<html lang=\"en\"><body></body></html>", "P", "\tx:1;", true, false,
     "<html lang=\"en\">\r\n<HEAD>\r\n<STYLE type='text/css'>\r\nP\r\n{\r\n\tx:1;\r\n}\r\n\r\n\r\n</STYLE>\r\n\r\n</HEAD><body></body></html>"},
    {"fragment gets a HEAD at its start", "<p>hi</p>", "P", "\tx:1;", true, false,
     "<HEAD>\r\n<STYLE type='text/css'>\r\nP\r\n{\r\n\tx:1;\r\n}\r\n\r\n\r\n</STYLE>\r\n\r\n</HEAD>\r\n<p>hi</p>"},
    {"new rule right after the first STYLE tag", "<style>\r\nB {y:2}\r\n</style><STYLE></STYLE>", "A", "\tx:1;", true, false,
     "<style>\r\nA\r\n{\r\n\tx:1;\r\n}\r\n\r\nB {y:2}\r\n</style><STYLE></STYLE>"},
    {"replace keeps the selector as written", "<style>\r\n  a:HOVER   {color:red}\r\n</style>", "A:hover", "\tcolor:#00FF00;", true, false,
     "<style>\r\n  a:HOVER   {\r\n\tcolor:#00FF00;\r\n}\r\n</style>"},
    {"writing A leaves UL A and .a alone", "<style>\r\nUL A {x:1}\r\n.a {x:2}\r\nA:link {x:3}\r\n</style>", "A", "\tx:9;", true, false,
     "<style>\r\nA\r\n{\r\n\tx:9;\r\n}\r\n\r\nUL A {x:1}\r\n.a {x:2}\r\nA:link {x:3}\r\n</style>"},
    {"writing A replaces A after UL A", "<style>\r\nUL A {x:1}\r\nA {x:2}\r\n</style>", "A", "\tx:9;", true, false,
     "<style>\r\nUL A {x:1}\r\nA {\r\n\tx:9;\r\n}\r\n</style>"},
    {"remove keeps the line breaks", "<style>\r\nB {y:2}\r\nA:hover {x:1}\r\n</style>", "A:HOVER", "", true, true,
     "<style>\r\nB {y:2}\r\n\r\n</style>"},
    {"remove of a missing rule changes nothing", "<html><head></head></html>", "A", "", true, true, "<html><head></head></html>"},
    {"remove leaves a rule sharing a suffix", "<style>\r\nUL A {x:1}\r\n</style>", "A", "", true, true, "<style>\r\nUL A {x:1}\r\n</style>"},
    {"style sheet: new rule at the end", "H1 {x:1}", "H2", "\ty:2;", false, false, "H1 {x:1}\r\nH2\r\n{\r\n\ty:2;\r\n}\r\n"},
    {"style sheet: replace", "H1 {x:1}\r\nH2 {y:2}", "h2", "\ty:3;", false, false, "H1 {x:1}\r\nH2 {\r\n\ty:3;\r\n}"},
    {"style sheet: .a is not A", ".a {x:1}", "A", "\ty:2;", false, false, ".a {x:1}\r\nA\r\n{\r\n\ty:2;\r\n}\r\n"},
    {"style sheet: remove", "H1 {x:1}\r\nH2 {y:2}", "H1", "", false, true, "\r\nH2 {y:2}"},
    {"a rule without its end is left alone", "<style>A {x:1</style>", "A", "\ty:2;", true, false, "<style>A {x:1</style>"},
    {"an end after the block is not the rule's", "<style>A {x:1</style><script>if (a) {}</script>", "A", "", true, true,
     "<style>A {x:1</style><script>if (a) {}</script>"},
    // A CSS example in the page's text is not a rule of the page.
    {"a rule shown in the body is left alone", "<style>\r\n</style><pre>\r\nA {color:red}</pre>", "A", "\tx:1;", true, false,
     "<style>\r\nA\r\n{\r\n\tx:1;\r\n}\r\n\r\n</style><pre>\r\nA {color:red}</pre>"},
    {"rules in a second block are found", "<style></style><style>\r\nP {a:1}\r\n</style>", "P", "\tb:2;", true, false,
     "<style></style><style>\r\nP {\r\n\tb:2;\r\n}\r\n</style>"},
};

TEST(StyleSheetText, RuleStartsOutsideTheStyleBlockAreNotRules) {
    // Many "A{" after the STYLE block: none is a rule of the page, so a new one goes in the block.
    QString body;
    // 2000 copies of "A{" after the block; none may be taken for the rule A.
    for (int i = 0; i < 2000; ++i)
        body += "A{";
    const QString page = "<html><head><style>\r\nB {y:1}\r\n</style></head><body>" + body + "</body></html>";
    EXPECT_EQ(applyStyleTextEdits(page, styleRuleEdits(page, "A", "\tx:1;", true, false)),
              "<html><head><style>\r\nA\r\n{\r\n\tx:1;\r\n}\r\n\r\nB {y:1}\r\n</style></head><body>" + body +
                  "</body></html>");
    // A STYLE block late in the page still holds its rule.
    const QString late = body + "<style>A {x:2}</style>";
    EXPECT_EQ(applyStyleTextEdits(late, styleRuleEdits(late, "A", "\tx:3;", true, false)),
              body + "<style>A {\r\n\tx:3;\r\n}</style>");
    // An HTML tag that never closes gets its STYLE block at the start.
    const QString open = "<HTML <HTML <HTML x";
    // The HTML start tag never closes, so no place after it is found and the block goes at the
    // text's start.
    EXPECT_TRUE(applyStyleTextEdits(open, styleRuleEdits(open, "A", "\tx:1;", true, false)).startsWith("<HEAD>"));
}

TEST(StyleSheetText, WriteStyleRuleInsertsReplacesAndRemoves) {
    for (const auto &c : kWriteCases) {
        // Each edit is checked first on a plain string, then through an editor.
        EXPECT_EQ(applyStyleTextEdits(c.before, styleRuleEdits(c.before, c.selector, c.body, c.page, c.remove)), c.after) << c.what;
        // The same through the active editor.
        TestDocument doc(c.before, c.page ? "/site/page.html" : "/site/site.css");
        WriteStyleRule(c.selector, c.body, c.page, c.remove);
        EXPECT_EQ(doc.text(), c.after) << c.what << " (editor)";
    }
}

TEST(StyleSheetText, RulesWrittenOneAfterAnotherStackAboveEachOther) {
    TestDocument doc("<HTML><HEAD></HEAD><BODY></BODY></HTML>");
    // Each new rule is written at the top of the block, so the last one written comes first. The
    // block made by the first write is reused, which leaves one STYLE tag.
    WriteStyleRule("A:hover", "\tfont-weight:bold;", true, false);
    WriteStyleRule("A:link", "\ttext-decoration:none;", true, false);
    WriteStyleRule("A:visited", "\ttext-decoration:none;", true, false);
    const QString t = doc.text();
    EXPECT_LT(t.indexOf("A:visited"), t.indexOf("A:link"));
    EXPECT_LT(t.indexOf("A:link"), t.indexOf("A:hover"));
    EXPECT_EQ(t.count("<STYLE"), 1);
    // And each can be found and read back.
    EXPECT_EQ(FindStyleDefinition("A:link", GetStyleSheetText()), "text-decoration:none;");
    EXPECT_EQ(FindStyleDefinition("A:hover", GetStyleSheetText()), "font-weight:bold;");
}

// Once no document is active (the page below is open but no longer the active one), writing a
// rule must not reach any page.
TEST(StyleSheetText, WriteStyleRuleWithoutADocumentLeavesThePagesAlone) {
    const QString before = "<style>\r\nA {x:1}\r\n</style>";
    TestDocument doc(before);
    // With both provider arguments null, no document is active, although `doc` still holds its
    // page.
    setActiveDocumentProvider(nullptr, nullptr);
    WriteStyleRule("A", "\tx:2;", true, false);
    WriteStyleRule("B", "\ty:3;", true, false);
    EXPECT_EQ(doc.text(), before);
    EXPECT_EQ(GetStyleSheetText(), "");
}

// "A" first matches inside "background"; the search must go on from the next character, not from
// the next "{", or the rule A right after would be missed.
TEST(StyleSheetText, ARuleRightAfterAFalseMatchIsFound) {
    const QString sheet = "P {background:red}\r\nA {color:blue}";
    EXPECT_EQ(FindStyleDefinition("A", sheet), "color:blue");
    EXPECT_EQ(applyStyleTextEdits(sheet, styleRuleEdits(sheet, "A", "\tcolor:red;", false, false)),
              "P {background:red}\r\nA {\r\n\tcolor:red;\r\n}");
}

// `before`, then blanks up to `at`, then `rest`: what stands at `at` falls where a piece ends (the
// reader asks for 16384 characters first, then twice as many each time).
QString sheetPlacedAt(const QString &before, int at, const QString &rest) {
    // The blanks put `rest` at index `at`, so `at` must not be less than `before.size()`. With the
    // first piece ending at 16384 and the next at 16384 + 32768 = 49152: at 16382 "<STYLE" takes
    // 16382..16387; at 16370 the 23-character start tag ends at 16392; at 49150 "</STYLE"
    // straddles 49152; at 16383 the CR ends one piece and the LF starts the next.
    return before + QString(at - before.size(), QLatin1Char(' ')) + rest;
}

TEST(StyleSheetText, APageReadAPieceAtATimeGivesTheSameSheet) {
    // 31 characters a line times 4000 lines is 124000, so the page spans several pieces.
    const QString body = QStringLiteral("<P>Some text of the page.</P>\r\n").repeated(4000);
    const QString head = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n");
    const QString sheet = QStringLiteral("<STYLE type=\"text/css\">\r\nA:hover\r\n{\r\n\tcolor:red;\r\n}\r\n</STYLE>\r\n");
    const std::pair<const char *, QString> pages[] = {
        {"a sheet in the head", head + sheet + "</HEAD><BODY>\r\n" + body},
        {"no sheet", head + "</HEAD><BODY>\r\n" + body},
        {"lower case", head + QString(sheet).toLower() + "</HEAD><BODY>\r\n" + body},
        {"a sheet far down the body", head + "</HEAD><BODY>\r\n" + body + sheet + body},
        {"no end tag", head + "<STYLE>\r\nP { color:red; }\r\n</HEAD><BODY>\r\n" + body},
        {"a start tag never closed", head + "<STYLE type=\"text/css\"\r\n" + body},
        {"<STYLE across a piece's end", sheetPlacedAt(head, 16382, sheet + body)},
        {"the start tag's > across a piece's end", sheetPlacedAt(head, 16370, sheet + body)},
        {"</STYLE across a piece's end", sheetPlacedAt(head + "<STYLE>\r\n", 49150, "</STYLE>\r\n" + body)},
        {"a CR LF across a piece's end", sheetPlacedAt(head + "<STYLE>\r\nP{}", 16383, "\r\n</STYLE>" + body)},
        {"a page of one long line", "<HTML><HEAD>" + QStringLiteral("<META NAME=a CONTENT=b>").repeated(10000) +
                                        "<STYLE>P{color:red}</STYLE></HEAD><BODY>" + QStringLiteral("word ").repeated(40000)},
        {"an empty page", QString()},
    };
    RichTextBox box;
    // Every reader that `pieceReadersOf` gives over `box` must find the same sheet as reading the
    // whole string does.
    for (const auto &[what, page] : pages)
        for (const auto &[reader, pieces] : pieceReadersOf(page, box))
            EXPECT_EQ(styleSheetTextOf(pieces, int(page.size())), styleSheetTextOf(page, false)) << what << ", read by " << reader;
}

TEST(StyleSheetText, APageSheetIsReadFromItsHeadAlone) {
    const QString body = QStringLiteral("<P>Some text of the page.</P>\r\n").repeated(4000);
    const QString sheet = QStringLiteral("<STYLE>\r\nA:hover { color:red; }\r\n</STYLE>");
    // A "<STYLE" written in a comment is no STYLE, whatever "</STYLE" follows.
    const QString commented = "<HEAD><!-- <STYLE --></HEAD><BODY>" + body + "</STYLE>";
    struct Case {
        const char *what;
        QString page, expected;
    };
    // The sheet is searched for only before the BODY tag, or in the whole page when there is no
    // BODY tag, and HEAD tags are not needed. The first block in the head wins, and a block found
    // only after BODY gives "".
    const Case cases[] = {
        {"a sheet in the head", "<HEAD>" + sheet + "</HEAD><BODY>" + body, "\r\nA:hover { color:red; }\r\n"},
        {"no HEAD tags", sheet + "<BODY>" + body, "\r\nA:hover { color:red; }\r\n"},
        {"the head's first of two", "<HEAD>" + sheet + "<STYLE>P{}</STYLE></HEAD><BODY>" + body, "\r\nA:hover { color:red; }\r\n"},
        {"no sheet", "<HEAD></HEAD><BODY>" + body, ""},
        {"a sheet only after the BODY tag", "<HEAD></HEAD><BODY>" + body + sheet, ""},
        {"<STYLE written in a head comment", commented, ""},
        {"no BODY tag", "<P>x</P>" + sheet, "\r\nA:hover { color:red; }\r\n"},
    };
    RichTextBox box;
    for (const Case &c : cases)
        for (const auto &[reader, pieces] : pieceReadersOf(c.page, box))
            EXPECT_EQ(pageStyleSheetText(pieces, int(c.page.size())), c.expected) << c.what << ", read by " << reader;
}

}  // namespace

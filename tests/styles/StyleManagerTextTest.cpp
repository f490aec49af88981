/*
 * Checks how style rules are read from sheet text, loaded into the shared page collection, written
 * back to a page or sheet as text edits, applied to a selection as a class or id, and shown in a
 * preview page. The tests that touch `styleState()` reset it and give it a fresh
 * `CSSStyleCollection` first, because `loadStyleRules` and the write-back read and fill that one
 * shared collection. A rule's `Status` of 2 marks it removed: the write-back deletes its text and
 * the preview leaves it out. Table-driven tests add each case's `what` to a failure so the failing
 * case can be told apart.
 */
#include <gtest/gtest.h>

#include "support/TestDocument.h"
#include "styles/StyleManagerText.h"
#include "styles/StyleState.h"
#include "styles/StyleWizardText.h"

namespace {

// One sheet text, with the selectors and bodies that `readSheetRules` must give back, in sheet
// order.
struct ReadCase {
    const char *what, *sheet;
    QStringList selectors;
    QStringList bodies;
};
// The bodies show that a blank after a ';' is dropped but a blank after a ':' stays. A rule whose
// '{' has no '}' stops the reading, and the rules before it are still returned.
const ReadCase kReadCases[] = {
    {"two rules", "H1 {color:red}\r\n.note {font-size: 12pt; color:blue}", {"H1", ".note"},
     {"color:red", "font-size: 12pt;color:blue"}},
    {"selector over lines", "\r\n\tH1\r\n{\r\n\tcolor:red;\r\n}", {"H1"}, {"color:red;"}},
    {"comment markers glue to the first selector", "<!--\r\nP {x:1}\r\n-->", {"<!--P"}, {"x:1"}},
    {"a { without } ends the reading", "P {x:1}\r\nH1 {y:2\r\n", {"P"}, {"x:1"}},
    {"only a {", "{", {}, {}},
    {"empty", "", {}, {}},
};

TEST(StyleManagerText, ReadsEveryRuleOfTheSheet) {
    for (const auto &c : kReadCases) {
        QStringList selectors, bodies;
        // Each rule is split into two parallel lists so that a whole case is compared in two
        // checks.
        for (const SheetRule &r : readSheetRules(c.sheet)) {
            selectors << r.selector;
            bodies << r.body;
        }
        EXPECT_EQ(selectors, c.selectors) << c.what;
        EXPECT_EQ(bodies, c.bodies) << c.what;
    }
}

// `loadStyleRules` lists every selector it read, duplicates included. The collection looks names
// up without regard to case, so "p" is found as the "P" already stored and only the first
// definition is kept.
TEST(StyleManagerText, ASelectorTwiceIsListedTwiceAndTheFirstRuleKept) {
    resetStyleStateForTest();
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    EXPECT_EQ(loadStyleRules("P {a:1}\r\np {b:2}"), QStringList({"P", "p"}));
    ASSERT_EQ(styleState().PageStyles->Count(), 1);
    EXPECT_EQ(styleState().PageStyles->Item("P")->Definition, "a:1");
}

// Reading a page's rules and writing back with nothing changed leaves the page as it was.
TEST(StyleManagerText, WritingBackUnchangedRulesChangesNothing) {
    const QString page = "<HTML><HEAD><STYLE>\r\nH1 { font-weight : normal }\r\nP {background:url(a.gif)}\r\n</STYLE></HEAD></HTML>";
    resetStyleStateForTest();
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    loadStyleRules(styleSheetTextOf(page, false));
    // `true` reads the text as an HTML page. The H1 rule is written "font-weight : normal", with
    // blanks that a regenerated rule would not have, yet an unedited rule yields no edit.
    EXPECT_TRUE(styleWriteBackEdits(page, *styleState().PageStyles, true).isEmpty());
}

TEST(StyleManagerText, WritesChangedAndRemovedRulesBack) {
    const QString page = "<HTML><HEAD><STYLE>\r\nH1 {color:red}\r\nP {background:url(a.gif)}\r\n.x {a:1}\r\n</STYLE></HEAD></HTML>";
    resetStyleStateForTest();
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    CSSStyleCollection &styles = *styleState().PageStyles;
    loadStyleRules(styleSheetTextOf(page, false));
    // H1 edited in the wizard with nothing changed, P edited to add a colour, .x removed, A added.
    storeStyleChoices(*styles.Item("H1"), styleChoicesOf(*styles.Item("H1")));
    StyleChoices p = styleChoicesOf(*styles.Item("P"));
    p.fontColor = "0000ff";
    storeStyleChoices(*styles.Item("P"), p);
    // Status 2 removes .x. Its text goes but its line break stays, which leaves the "\r\n\r\n"
    // before </STYLE>.
    styles.Item(".x")->Status = 2;
    CSSstyle a;
    a.StyleName = "A";
    StyleChoices bold;
    bold.bold = true;
    storeStyleChoices(*styles.Add(a, "A"), bold);
    // The new rule A is written right after the STYLE tag, in the "selector, CRLF, {, lines, }"
    // layout followed by a blank line. P's new colour is written ahead of its kept background.
    const QString after = applyStyleTextEdits(page, styleWriteBackEdits(page, styles, true));
    EXPECT_EQ(after, "<HTML><HEAD><STYLE>\r\nA\r\n{\r\n\tfont-weight:bold;\r\n}\r\n\r\n"
                     "H1 {\r\n\tcolor:red;\r\n}\r\nP {\r\n\tcolor:#0000ff;\r\n\tbackground:url(a.gif);\r\n}\r\n\r\n</STYLE></HEAD></HTML>");
}

// `false` reads the text as a bare style sheet, so a new rule goes at its end after one blank line
// and not into a STYLE block.
TEST(StyleManagerText, AStyleSheetGetsNewRulesAtItsEnd) {
    const QString sheet = "P {x:1}\r\n";
    resetStyleStateForTest();
    styleState().PageStyles = std::make_unique<CSSStyleCollection>();
    CSSstyle a;
    a.StyleName = ".n";
    StyleChoices c;
    c.italic = true;
    storeStyleChoices(*styleState().PageStyles->Add(a, ".n"), c);
    EXPECT_EQ(applyStyleTextEdits(sheet, styleWriteBackEdits(sheet, *styleState().PageStyles, false)),
              "P {x:1}\r\n\r\n.n\r\n{\r\n\tfont-style:italic;\r\n}\r\n");
}

// `name` is the selector chosen, `div` asks for a DIV instead of a SPAN, and `caret` and
// `selected` give the editor position and the selected text in `text`.
struct ApplyCase {
    const char *what, *name;
    bool div;
    const char *text;
    int caret;
    const char *selected, *expected;
};
// A '.' name writes a class and a '#' name writes an id. A caret inside a tag, after "<p", gets
// just the attribute padded with blanks. With no selection, an empty element is written, and a
// name with neither prefix is used whole as the class.
const ApplyCase kApplyCases[] = {
    {"class around a selection", ".note", false, "Hello", 0, "Hello", "<span class=\"note\">Hello</span>"},
    {"ID in a DIV", "#top", true, "Hello", 0, "Hello", "<div id=\"top\">Hello</div>"},
    {"inside a tag", ".note", false, "<p>", 2, "", " class=\"note\" "},
    {"at the start", ".note", true, "<p>", 0, "", "<div class=\"note\"></div>"},
    {"element name as class", "P", false, "x", 1, "", "<span class=\"P\"></span>"},
};

TEST(StyleManagerText, ApplyWritesAClassOrAnId) {
    for (const auto &c : kApplyCases)
        EXPECT_EQ(appliedStyleHtml(c.name, c.div, c.text, c.caret, c.selected), c.expected) << c.what;
}

TEST(StyleManagerText, PreviewShowsEveryRuleNotRemoved) {
    CSSStyleCollection styles;
    CSSstyle h1, top, gone;
    h1.StyleName = "H1";
    h1.Definition = "color:red;";
    top.StyleName = "#top";
    top.Definition = "x:1;";
    gone.StyleName = ".gone";
    gone.Status = 2;
    styles.Add(h1, "H1");
    styles.Add(top, "#top");
    styles.Add(gone, ".gone");
    // In the preview's own style block the id #top becomes the class .top, so that its sample span
    // can use it. The removed .gone rule appears nowhere in the page.
    const QString page = styleManagerPreviewPage(styles);
    EXPECT_TRUE(page.startsWith("<html><head><style>\r\nH1{color:red;}\r\n.top{x:1;}\r\n</style></head><body>"
                                "<span class=\"top\">This is a preview of #top</span><br><br>\r\n<hr>Body text"));
    EXPECT_FALSE(page.contains("gone"));
    EXPECT_TRUE(page.endsWith("</table></body></html>\r\n"));
}

}  // namespace

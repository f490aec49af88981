/*
 * Tests `hyperlinkHtml`, which builds an A tag from the link choices in either tag case, and
 * `applyHoverChoices`, which moves bold and underline onto the hover rule of a page's link styles.
 * `linkRules` builds the three link rules, each bold and underlined, that the hover tests start
 * from.
 */
#include <gtest/gtest.h>

#include "dialogs/text/HyperlinkHtml.h"
#include "support/TestDocument.h"
#include "styles/CSSStyleCollection.h"

namespace {

// The choices for one link, the tag case to write in, and the exact tag expected.
struct LinkCase {
    const char *what;
    HyperlinkChoices choices;
    bool upper;
    const char *expected;
};
// The pieces are written in a fixed order: href, with "#name" appended when the anchor flag is
// set, then target, the status handlers and title. An empty address with an anchor gives "#top".
// Target keeps its case in either tag case, and the OnMouseOver and OnMouseOut names are always
// mixed case. In the status script, an apostrophe becomes \&#39; and a quote becomes \&quot;,
// while the link text stays raw.
const LinkCase kLinkCases[] = {
    {"plain", {"http://x.org/", false, "", "", "", "", "X"}, true, "<A HREF=\"http://x.org/\">X</A>"},
    {"plain lower", {"http://x.org/", false, "", "", "", "", "X"}, false, "<a href=\"http://x.org/\">X</a>"},
    {"anchor", {"page.htm", true, "part2", "", "", "", "P"}, false, "<a href=\"page.htm#part2\">P</a>"},
    {"same-page anchor", {"", true, "top", "", "", "", "Up"}, true, "<A HREF=\"#top\">Up</A>"},
    {"target keeps its case", {"a.htm", false, "", "_Blank", "", "", "A"}, false, "<a href=\"a.htm\" target=\"_Blank\">A</a>"},
    {"target upper", {"a.htm", false, "", "main", "", "", "A"}, true, "<A HREF=\"a.htm\" TARGET=\"main\">A</A>"},
    {"status text in mixed-case handlers",
     {"a.htm", false, "", "", "Go there", "", "A"},
     true,
     "<A HREF=\"a.htm\" OnMouseOver=\"window.status='Go there'; return true\" OnMouseOut=\"window.status=' '; return true\">A</A>"},
    {"tip", {"a.htm", false, "", "", "", "Tip", "A"}, false, "<a href=\"a.htm\" title=\"Tip\">A</a>"},
    {"all pieces in order",
     {"a.htm", true, "n", "_top", "S", "T", "L"},
     false,
     "<a href=\"a.htm#n\" target=\"_top\" OnMouseOver=\"window.status='S'; return true\" OnMouseOut=\"window.status=' '; return "
     "true\" title=\"T\">L</a>"},
    // Quotes typed into the boxes cannot end the attribute or the script string early.
    {"quotes escaped",
     {"a\".htm", true, "x\"y", "t\"", "it's \"here\"", "say \"hi\"", "<i>L</i>"},
     false,
     "<a href=\"a&quot;.htm#x&quot;y\" target=\"t&quot;\" OnMouseOver=\"window.status='it\\&#39;s \\&quot;here\\&quot;'; return true\" "
     "OnMouseOut=\"window.status=' '; return true\" title=\"say &quot;hi&quot;\"><i>L</i></a>"},
};

TEST(HyperlinkHtml, BuildsTheLinkPiecesInOrder) {
    for (const auto &c : kLinkCases)
        EXPECT_EQ(hyperlinkHtml(c.choices, c.upper), c.expected) << c.what;
}

// The three link rules as a page might hold them: every rule bold and underlined.
CSSStyleCollection linkRules() {
    CSSStyleCollection styles;
    for (const char *selector : kLinkRuleSelectors) {
        CSSstyle rule;
        rule.StyleName = QLatin1String(selector);
        rule.FontWeight = "bold";
        rule.TextDecoration = "underline";
        styles.Add(rule, rule.StyleName);
    }
    return styles;
}

// With both boxes ticked, the hover rule keeps bold and underline, while the link and visited
// rules lose their weight and get the decoration "none".
TEST(HyperlinkHtml, HoverChoicesMoveBoldAndUnderlineToTheHoverRule) {
    CSSStyleCollection styles = linkRules();
    applyHoverChoices(styles, true, true);
    EXPECT_EQ(styles.Item("A:hover")->FontWeight, "bold");
    EXPECT_EQ(styles.Item("A:hover")->TextDecoration, "underline");
    for (const char *other : {"A:link", "A:visited"}) {
        EXPECT_EQ(styles.Item(other)->FontWeight, "") << other;
        EXPECT_EQ(styles.Item(other)->TextDecoration, "none") << other;
    }

    // A clear box changes nothing.
    styles = linkRules();
    // With both boxes clear, all three rules keep bold and underline.
    applyHoverChoices(styles, false, false);
    for (const char *selector : kLinkRuleSelectors) {
        EXPECT_EQ(styles.Item(selector)->FontWeight, "bold") << selector;
        EXPECT_EQ(styles.Item(selector)->TextDecoration, "underline") << selector;
    }
}

// With A:visited gone, the call leaves A:link bold and underlined, so no rule is changed unless
// all three are present.
TEST(HyperlinkHtml, HoverChoicesNeedAllThreeRules) {
    CSSStyleCollection styles = linkRules();
    styles.Remove("A:visited");
    applyHoverChoices(styles, true, true);
    EXPECT_EQ(styles.Item("A:link")->FontWeight, "bold");
    EXPECT_EQ(styles.Item("A:link")->TextDecoration, "underline");
}

}  // namespace

/*
 * Checks jumpMenuCode, which turns menu item texts, their URLs and a target into a JumpTo script
 * for the head and a form with a SELECT for the body. Tests compare a golden file, the exact body
 * text, and head lines by index, where index 6 is the line that sends the browser to the chosen
 * option's value. Both parts end without a trailing CR LF.
 */
#include <gtest/gtest.h>

#include "effects/JumpMenuCode.h"
#include "effects/ScriptLines.h"
#include "support/QStringPrinting.h"

namespace {

// Builds choices with the target "self" and the list shown as a drop-down unless asked otherwise.
JumpMenuChoices menu(const QStringList &items, const QStringList &urls, const QString &target = QStringLiteral("self"),
                     bool showAll = false) {
    JumpMenuChoices c;
    c.items = items;
    c.urls = urls;
    c.target = target;
    c.showAllItems = showAll;
    return c;
}

const QString kFrameLine = QStringLiteral("    window.parent.frames['%1'].location = form.elements[0].options[i].value;");
// The new-window line closes the function with its own brace, so no "}" line follows it and the
// next line is the comment end.
const QString kNewWindowLine = QStringLiteral("    window.open(form.elements[0].options[i].value, 'newWin', '')}");

}  // namespace

TEST(JumpMenuCode, OneEntryGivesTheGoldenScriptAndForm) {
    const EffectCode code = jumpMenuCode(menu({"Home"}, {"index.html"}));
    expectGolden("jumpmenu-one-entry", handedOver(EffectJumpMenu, code));
    expectCrLfLines(code.head, false, "head");
    expectCrLfLines(code.body, false, "body");
    EXPECT_EQ(code.body, "<FORM METHOD=POST ACTION=\"#\" onSubmit=\"return false\">\r\n"
                         "    <SELECT>\r\n"
                         "          <OPTION VALUE=\"index.html\">Home\r\n"
                         "\r\n"
                         "    </SELECT>\r\n"
                         "  <INPUT TYPE=Submit NAME=\"Submit\" VALUE=\"Go to\" onClick=\"JumpTo(this.form)\">\r\n"
                         "</FORM>");
}

// A target opens a new window only when it starts with lower-case "blank", so "blankety" does too
// while "_blank" and "Blank" are frame names. An empty or all-space target falls back to 'self',
// but one with text keeps its spaces.
TEST(JumpMenuCode, TargetPicksTheFrameOrANewWindow) {
    struct Case { const char *target; const char *line7; };
    const Case cases[] = {
        {"self", "    window.parent.frames['self'].location = form.elements[0].options[i].value;"},
        {"blank - Open in new window", nullptr},
        {"blankety", nullptr},
        {"blank", nullptr},
        {"_blank", "    window.parent.frames['_blank'].location = form.elements[0].options[i].value;"},
        {"Blank", "    window.parent.frames['Blank'].location = form.elements[0].options[i].value;"},
        {"", "    window.parent.frames['self'].location = form.elements[0].options[i].value;"},
        {"   ", "    window.parent.frames['self'].location = form.elements[0].options[i].value;"},
        {" main ", "    window.parent.frames[' main '].location = form.elements[0].options[i].value;"},
        {"parent", "    window.parent.frames['parent'].location = form.elements[0].options[i].value;"},
        // A quote or the end of the script element typed as a frame name stays in the string.
        {"it's", "    window.parent.frames['it\\'s'].location = form.elements[0].options[i].value;"},
        {"</script>", "    window.parent.frames['<\\/script>'].location = form.elements[0].options[i].value;"},
    };
    for (const Case &k : cases) {
        const EffectCode code = jumpMenuCode(menu({"Home"}, {"index.html"}, QLatin1String(k.target)));
        const QStringList lines = crLfLines(code.head);
        EXPECT_EQ(lines.value(5), "   i = form.elements[0].selectedIndex;") << k.target;
        if (k.line7) {
            EXPECT_EQ(lines.value(6), QLatin1String(k.line7)) << k.target;
            EXPECT_EQ(lines.value(7), "}") << k.target;
        } else {
            EXPECT_EQ(lines.value(6), kNewWindowLine) << k.target;
            EXPECT_EQ(lines.value(7), "//-->") << k.target;
        }
        // The head ends at </SCRIPT> with no line break after it, whichever branch was taken.
        EXPECT_TRUE(code.head.endsWith("//-->\r\n</SCRIPT>")) << k.target;
    }
}

// SIZE counts every entry including separators: one item gives 1, and Home, separator and News
// give 3. A separator option jumps to "#" and shows a row of dashes.
TEST(JumpMenuCode, ShowingAllItemsCountsSeparatorsToo) {
    EXPECT_EQ(crLfLines(jumpMenuCode(menu({"Home"}, {"index.html"}, "self", true)).body).value(1), "    <SELECT SIZE=\"1\">");
    const EffectCode code = jumpMenuCode(menu({"Home", kMenuSeparator, "News"}, {"index.html", "", "news.html"}, "self", true));
    const QStringList lines = crLfLines(code.body);
    EXPECT_EQ(lines.value(1), "    <SELECT SIZE=\"3\">");
    EXPECT_EQ(lines.value(2), "          <OPTION VALUE=\"index.html\">Home");
    EXPECT_EQ(lines.value(3), "          <OPTION VALUE=\"#\">--------------------");
    EXPECT_EQ(lines.value(4), "          <OPTION VALUE=\"news.html\">News");
    // An empty line stands between the last option and </SELECT>.
    EXPECT_EQ(lines.value(5), "");
    EXPECT_EQ(lines.value(6), "    </SELECT>");
}

// Inside VALUE only the double quote is turned into &quot;, while the label escapes < and > but
// leaves & and quotes alone. An item whose text is the dash row becomes a separator.
TEST(JumpMenuCode, EntriesAreEscapedForWhereTheyStand) {
    struct Case { const char *item, *url, *option; };
    const Case cases[] = {
        {"Q&A", "faq.html?a=1&b=2", "          <OPTION VALUE=\"faq.html?a=1&b=2\">Q&A"},
        {"Say \"hi\"", "a\"b.html", "          <OPTION VALUE=\"a&quot;b.html\">Say \"hi\""},
        {"</SELECT><b>", "x.html", "          <OPTION VALUE=\"x.html\">&lt;/SELECT&gt;&lt;b&gt;"},
        {"It's", "it's.html", "          <OPTION VALUE=\"it's.html\">It's"},
        // A separator jumps to "#" whatever URL it holds.
        {"--------------------", "ignored.html", "          <OPTION VALUE=\"#\">--------------------"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(crLfLines(jumpMenuCode(menu({QString::fromUtf8(k.item)}, {QString::fromUtf8(k.url)})).body).value(2),
                  QString::fromUtf8(k.option))
            << k.item;
}

// The check is case-sensitive and looks at the start of the text only; an empty target opens no
// window.
TEST(JumpMenuCode, OnlyBlankAtTheStartOpensANewWindow) {
    EXPECT_TRUE(opensNewWindow("blank - Open in new window"));
    EXPECT_TRUE(opensNewWindow("blank"));
    EXPECT_TRUE(opensNewWindow("blank "));
    EXPECT_FALSE(opensNewWindow("_blank"));
    EXPECT_FALSE(opensNewWindow("Blank"));
    EXPECT_FALSE(opensNewWindow("self"));
    EXPECT_FALSE(opensNewWindow(""));
}

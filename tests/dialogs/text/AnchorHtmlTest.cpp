/*
 * Checks anchorHtml, which builds the anchor tag from a name and text in upper or lower tag case.
 * It keeps a blank name and markup in the text as given, and writes a quote in the name as &quot;.
 */
#include <gtest/gtest.h>

#include "dialogs/text/AnchorHtml.h"
#include "support/TestDocument.h"

namespace {

struct AnchorHtmlCase {
    const char *name, *text;
    bool upper;
    const char *expected;
};
const AnchorHtmlCase kAnchorHtmlCases[] = {
    {"top", "Top", true, "<A NAME=\"top\">Top</A>"},
    {"top", "Top", false, "<a name=\"top\">Top</a>"},
    {"ch1", "", false, "<a name=\"ch1\"></a>"},
    {"  ", "x", true, "<A NAME=\"  \">x</A>"},
    {"a\"b", "<b>x</b>", false, "<a name=\"a&quot;b\"><b>x</b></a>"},  // a quote cannot end the name
};

TEST(AnchorHtml, WritesTheAnchorInTheTagCaseItIsGiven) {
    for (const auto &c : kAnchorHtmlCases)
        EXPECT_EQ(anchorHtml(c.name, c.text, c.upper), c.expected) << c.name;
}

}  // namespace

#include <gtest/gtest.h>

#include "dialogs/text/AnchorHtml.h"
#include "support/TestDocument.h"

namespace {

void setUpper(bool upper) {
    resetSettingsForTest();
    settings().TagCaseUpper = upper ? 1 : 0;
}

struct AnchorCase {
    const char *name, *text;
    bool upper;
    const char *expected;
};
const AnchorCase kAnchorCases[] = {
    {"top", "Top", true, "<A NAME=\"top\">Top</A>"},
    {"top", "Top", false, "<a name=\"top\">Top</a>"},
    {"ch1", "", false, "<a name=\"ch1\"></a>"},
    {"  ", "x", true, "<A NAME=\"  \">x</A>"},
    {"a\"b", "<b>x</b>", false, "<a name=\"a&quot;b\"><b>x</b></a>"},
};

TEST(AnchorHtml, WritesTheAnchorInTheConfiguredCase) {
    for (const auto &c : kAnchorCases) {
        setUpper(c.upper);
        EXPECT_EQ(anchorHtml(c.name, c.text), c.expected) << c.name;
    }
}

}  // namespace

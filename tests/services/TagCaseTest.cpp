/*
 * Checks that formatAttribute changes only the name's case, double-quotes the value and escapes
 * typed quotes, that keywordInTagCase only ever lowers a word, and that inTagCase raises or lowers
 * a whole tag.
 */
#include <gtest/gtest.h>

#include "services/TagCase.h"
#include "support/QStringPrinting.h"

namespace {

// True when upper-case tags are wanted.
struct AttributeCase {
    bool upper;
    const char *name, *value, *expected;
};
// Names include their leading blank and "=", which come back unchanged apart from case.
const AttributeCase kAttributeCases[] = {
    {false, " TARGET=", "_blank", " target=\"_blank\""},
    {true, " target=", "_Blank", " TARGET=\"_Blank\""},  // only the name changes case
    {false, " alt=", "say \"hi\"", " alt=\"say &quot;hi&quot;\""},  // a typed quote cannot end the value
    {true, " alt=", "", " ALT=\"\""},
};

TEST(TagCase, FormatAttributeWritesTheNameInTheTagCase) {
    for (const auto &c : kAttributeCases)
        EXPECT_EQ(formatAttribute(c.name, c.value, c.upper), c.expected) << c.expected;
}

TEST(TagCase, KeywordsFollowTheTagCaseOnlyDownwards) {
    EXPECT_EQ(keywordInTagCase("Center", true), "Center");
    EXPECT_EQ(keywordInTagCase("Center", false), "center");
    EXPECT_EQ(inTagCase("<Li>", true), "<LI>");
    EXPECT_EQ(inTagCase("<Li>", false), "<li>");
}

}  // namespace

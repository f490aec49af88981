/*
 * Checks the helpers that turn list choices into ordered, bulleted and descriptive list HTML. Each
 * result is compared with the exact expected string, including its \r\n breaks and tab indents. In
 * the numbered cases, numberedItem builds the item and numberedList wraps it, so both must be
 * given the same case flag for the item tag to match the list tags.
 */
#include <gtest/gtest.h>

#include "dialogs/text/ListHtml.h"
#include "support/TestDocument.h"

namespace {

struct NumberedCase {
    const char *type, *start;
    bool upper;
    const char *startTag;
};
// The expected tags show the rules. START is left out when it is "1". A typed start keeps a
// leading zero ("03"). In lower case the start is lowered too ("5X" becomes "5x"). "Greek letters"
// gives a bare OL with no TYPE.
const NumberedCase kNumberedCases[] = {
    {"Numbers (default)", "1", true, "<OL TYPE=\"1\">"},
    {"Uppercase letters (A)", "3", true, "<OL TYPE=\"A\" START=\"3\">"},
    {"Lowercase letters (a)", "03", false, "<ol type=\"a\" start=\"03\">"},
    {"Large Roman numerals (I)", "1", false, "<ol type=\"I\">"},
    {"Small Roman numerals (i)", "2", true, "<OL TYPE=\"i\" START=\"2\">"},
    {"Greek letters", "1", true, "<OL>"},
    {"Numbers (default)", "5X", false, "<ol type=\"1\" start=\"5x\">"},
};

TEST(ListHtml, NumberedListAttributes) {
    for (const auto &c : kNumberedCases) {
        const QString items = numberedItem("one", c.upper);
        EXPECT_EQ(numberedList(items, c.type, c.start, c.upper),
                  QStringLiteral("\r\n%1\r\n\t%2one\r\n%3\r\n").arg(c.startTag, c.upper ? "<LI>" : "<li>", c.upper ? "</OL>" : "</ol>"))
            << c.type << " " << c.start;
    }
}

// The refused starts are empty, non-numeric, zero, negative and fractional. A leading space (" 7")
// and letters after a digit ("2abc") are accepted.
TEST(ListHtml, StartNumbersBelowOneAreRefused) {
    for (const char *start : {"0", "", "x", "-2", "0.5"})
        EXPECT_TRUE(numberedStartRefused(start)) << start;
    for (const char *start : {"1", "03", " 7", "2abc"})
        EXPECT_FALSE(numberedStartRefused(start)) << start;
}

TEST(ListHtml, BulletedItemsAndTypes) {
    // The second argument to bulletedItem drops the space after the LI tag when true. The third
    // argument picks the tag case.
    EXPECT_EQ(bulletedItem("a", false, true), "\t<LI> a\r\n");
    EXPECT_EQ(bulletedItem("b", true, true), "\t<LI>b\r\n");
    // The type index picks the bullet: 0 gives disc, 1 gives circle, 2 gives square, and -1 gives
    // a UL with no TYPE. The list puts no line break after the closing tag.
    EXPECT_EQ(bulletedList("", 1, true), "\r\n<UL TYPE=\"CIRCLE\">\r\n</UL>");
    EXPECT_EQ(bulletedList("", -1, true), "\r\n<UL>\r\n</UL>");
    EXPECT_EQ(bulletedItem("a", false, false), "\t<li> a\r\n");
    EXPECT_EQ(bulletedList("x", 2, false), "\r\n<ul type=\"square\">\r\nx</ul>");
    EXPECT_EQ(bulletedList("x", 0, false), "\r\n<ul type=\"disc\">\r\nx</ul>");
}

TEST(ListHtml, DescriptiveItemsAndTopicStyles) {
    // Unlike the bulleted list, the descriptive list ends with \r\n after its closing tag. An
    // empty description still writes its DD tag.
    EXPECT_EQ(descriptiveItem("T", "D", false), "\t<dt>T\r\n\t\t<dd>D\r\n");
    EXPECT_EQ(descriptiveList("x", false), "\r\n<dl>\r\nx</dl>\r\n");
    EXPECT_EQ(descriptiveItem("T", "", true), "\t<DT>T\r\n\t\t<DD>\r\n");
    EXPECT_EQ(wrapTopic(wrapTopic("T", "B"), "B"), "<B><B>T</B></B>");
    EXPECT_EQ(wrapTopic("T", "I"), "<I>T</I>");  // always upper case, whatever the tag case
}

}  // namespace

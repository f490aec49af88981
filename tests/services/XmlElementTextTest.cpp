/*
 * Checks GetXmlElementText, which finds a named element case-insensitively by its opening tag but
 * needs its closing tag to match exactly, and XmlUnescape, which decodes four entities.
 */
#include <gtest/gtest.h>

#include "services/XmlElementText.h"
#include "support/QStringPrinting.h"

namespace {
TEST(XmlElementText, FindsTheFirstElementWithItsEndTagSpelledExactly) {
    const struct {
        const char *what, *name, *xml, *expected;
    } cases[] = {
        {"plain", "name", "<item><name>Write</name></item>", "Write"},
        {"an opening tag in capitals is found", "name", "<NAME>Write</name>", "Write"},
        {"a closing tag in capitals is not", "name", "<name>Write</NAME>", ""},
        {"attributes are skipped", "desc", "<desc lang=\"en\">Text</desc>", "Text"},
        {"the first element counts", "name", "<name>one</name><name>two</name>", "one"},
        {"a missing element is empty", "syntax", "<name>x</name>", ""},
        {"a missing closing tag is empty", "name", "<name>x", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetXmlElementText(c.name, c.xml), c.expected) << c.what;
}

TEST(XmlElementText, XmlUnescapeReplacesFourEntitiesInOrder) {
    EXPECT_EQ(XmlUnescape("&lt;b&gt; &quot;x&quot; &amp; y"), "<b> \"x\" & y");
    EXPECT_EQ(XmlUnescape("&amp;quot;"), "&quot;");  // an encoded ampersand stays an entity's text
    // An uppercase name, apos and a numeric reference are not among the four, so they come back
    // unchanged.
    EXPECT_EQ(XmlUnescape("&LT; &apos; &#60;"), "&LT; &apos; &#60;");
}
}  // namespace

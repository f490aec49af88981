#include <gtest/gtest.h>

#include "services/HtmlEscape.h"
#include "support/QStringPrinting.h"

namespace {

TEST(HtmlEscape, QuotesCannotEndAnAttributeOrAScriptString) {
    EXPECT_EQ(escapeAttribute("a\"b'c&amp;d"), "a&quot;b'c&amp;d");
    EXPECT_EQ(escapeScriptString("it's \"x\" a\\b"), "it\\'s \\\"x\\\" a\\\\b");
    EXPECT_EQ(escapeScriptString("one\r\ntwo"), "one\\r\\ntwo");
    EXPECT_EQ(escapeAttribute(""), "");
    // The program's own tag readers end a tag at any ">".
    EXPECT_EQ(escapeAttribute("No \"Java\" <here>"), "No &quot;Java&quot; &lt;here&gt;");
}

TEST(HtmlEscape, AnEscapedValueReadsBackAsTyped) {
    for (const char *typed : {"a\"b'c&amp;d", "", "\"\"", "x\" < > &y"})
        EXPECT_EQ(unescapeAttribute(escapeAttribute(typed)), typed);
    // An entity typed by hand reads back as the character it stands for, and writes the same.
    EXPECT_EQ(unescapeAttribute("q=&quot;"), "q=\"");
    EXPECT_EQ(escapeAttribute(unescapeAttribute("q=&quot;")), "q=&quot;");
    EXPECT_EQ(escapeAttribute(unescapeAttribute("a&lt;b&gt;")), "a&lt;b&gt;");
}

}  // namespace

#include <gtest/gtest.h>

#include "services/HtmlEscape.h"

// Shows texts in failure messages as text.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(HtmlEscape, QuotesCannotEndAnAttributeOrAScriptString) {
    EXPECT_EQ(escapeAttribute("a\"b'c&amp;d"), "a&quot;b'c&amp;d");
    EXPECT_EQ(escapeScriptString("it's \"x\" a\\b"), "it\\'s \\\"x\\\" a\\\\b");
    EXPECT_EQ(escapeScriptString("one\r\ntwo"), "one\\r\\ntwo");
    EXPECT_EQ(escapeAttribute(""), "");
}

}  // namespace

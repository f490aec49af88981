#include <gtest/gtest.h>

#include "ConvertedTable.h"

#include "dialogs/text/ConvertTextHtml.h"
#include "support/QStringPrinting.h"

TEST(ConvertTextHtml, SplitsLinesIntoRowsAtEachDelimiterCharacter) {
    const struct {
        const char *text, *delimiter;
        QString expected;
    } cases[] = {
        {"Dog, Cat\r\nMouse", ",", table({row({"Dog", " Cat"}), row({"Mouse"})})},
        {"Dog Cat Mouse", " ", table({row({"Dog", "Cat", "Mouse"})})},
        {"a\tb", "\t", table({row({"a", "b"})})},
        {"a,,b", ",", table({row({"a", "", "b"})})},           // two delimiters: an empty cell
        {"a,b,", ",", table({row({"a", "b", ""})})},            // a delimiter at the end: an empty last cell
        {"a,\r\nb", ",", table({row({"a", ""}), row({"b"})})},
        {"a\r\n\r\nb", ",", table({row({"a"}), row({""}), row({"b"})})},  // an empty line: one empty cell
        {"a\r\nb\r\n", ",", table({row({"a"}), row({"b"})})},  // a closing line break adds no row
        {"a;b", ";", table({row({"a", "b"})})},
        {"a;;b", ";;", table({row({"a;;b"})})},                 // only one character can match
        {"a b", "", table({row({"a b"})})},                     // nor can nothing
        {"a\rb\nc", ",", table({row({"a\rb\nc"})})},            // lone CR and LF stay in the cell
        {"", ",", table({})},
        {"x", ",", table({row({"x"})})},
        {",", ",", table({row({"", ""})})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(convertTextToTable(c.text, c.delimiter), c.expected) << c.text;
}

TEST(ConvertTextHtml, MakesOneListItemPerLine) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"Dog\r\nCat", "<UL>\r\n<LI>Dog\r\n<LI>Cat\r\n</UL>"},
        {"Dog\r\n\r\nCat", "<UL>\r\n<LI>Dog\r\n<LI>\r\n<LI>Cat\r\n</UL>"},
        {"Dog\r\n", "<UL>\r\n<LI>Dog\r\n</UL>"},
        {"a, b", "<UL>\r\n<LI>a, b\r\n</UL>"},
        {"a\rb", "<UL>\r\n<LI>a\rb\r\n</UL>"},
        {"", "<UL>\r\n</UL>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(convertTextToList(c.text), c.expected) << c.text;
}

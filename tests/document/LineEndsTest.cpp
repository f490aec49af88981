#include <gtest/gtest.h>

#include "document/LineEnds.h"

TEST(LineEnds, ImportReplacesOnlyTheChosenCharacter) {
    const struct { const char *text; char lineEnd; const char *expected; } cases[] = {
        {"a\rb\r", '\r', "a\r\nb\r\n"},          // a Mac file
        {"a\rb\r", '\n', "a\rb\r"},              // the same taken as UNIX keeps its CRs
        {"a\nb\n", '\n', "a\r\nb\r\n"},          // a UNIX file
        {"a\r\nb\r\n", '\n', "a\r\r\nb\r\r\n"},  // CR LF taken as UNIX
        {"a\r\nb\r\n", '\r', "a\r\n\nb\r\n\n"},  // CR LF taken as Mac
        {"", '\n', ""},
        {"no break", '\r', "no break"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineEndsToCrLf(c.text, QLatin1Char(c.lineEnd)), QString(c.expected)) << c.text;
}

TEST(LineEnds, ExportWritesOneFormAndAFinalBreak) {
    const struct { const char *text, *platform, *expected; } cases[] = {
        {"one\r\ntwo", "UNIX", "one\ntwo\n"},
        {"one\r\ntwo", "Mac", "one\rtwo\r"},
        {"one\r\ntwo\r\n", "UNIX", "one\ntwo\n\n"},
        {"", "Mac", "\r"},
        {"stray\ralone\n", "UNIX", "strayalone\n\n"},
        {"one\r\ntwo", "unix", "one\r\ntwo"},  // the word is compared exactly
    };
    for (const auto &c : cases)
        EXPECT_EQ(textForPlatform(c.text, c.platform), QString(c.expected)) << c.text << " " << c.platform;
}

TEST(LineEnds, PlainTextBecomesHtml) {
    const struct { const char *text, *expected; } cases[] = {
        {"a < b > c\r\nTom & Jerry", "a &lt; b &gt; c<BR>\r\nTom & Jerry"},
        {"line\r\n", "line<BR>\r\n"},
        {"\"quoted\"\tand\ttabs\n\r", "\"quoted\"\tand\ttabs\n\r"},  // lone LF and CR stay
        {"<<>>", "&lt;&lt;&gt;&gt;"},
        {"a\r\r\nb\r", "a\r<BR>\r\nb\r"},  // only a CR that an LF follows gets the tag
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plainTextAsHtml(c.text), QString(c.expected)) << c.text;
}

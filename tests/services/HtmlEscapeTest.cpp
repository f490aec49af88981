/*
 * Tests the HTML escaping helpers by writing each escaped value into a small page and reading it
 * back with the browser-like readers from test support: start tags, character references, script
 * strings, raw-text ends and style declarations. A value passes when the reader ends exactly where
 * the surrounding markup ends and gives back the typed text unchanged. The typed texts in kTyped
 * carry quotes, references, a script end tag, percent signs, backslashes and line breaks. Where an
 * unescape exists, its round trip with the escape is checked too.
 */
#include <gtest/gtest.h>

#include "services/HtmlEscape.h"
#include "support/BrowserReading.h"
#include "support/QStringPrinting.h"

namespace {

TEST(HtmlEscape, QuotesCannotEndAnAttributeOrAScriptString) {
    // A double quote becomes "&quot;", but a single quote stays. An already written "&amp;" also
    // passes unchanged, so the ampersand is not escaped again.
    EXPECT_EQ(escapeAttribute("a\"b'c&amp;d"), "a&quot;b'c&amp;d");
    // In a script string, the single quote, the double quote and the backslash each get a
    // backslash in front, and a backslash is doubled, not dropped.
    EXPECT_EQ(escapeScriptString("it's \"x\" a\\b"), "it\\'s \\\"x\\\" a\\\\b");
    // CR and LF become the two-letter escapes \r and \n, so the string literal never spans a line.
    EXPECT_EQ(escapeScriptString("one\r\ntwo"), "one\\r\\ntwo");
    // Empty input gives empty output; nothing is added around the value.
    EXPECT_EQ(escapeAttribute(""), "");
    // The program's own tag readers end a tag at any ">".
    EXPECT_EQ(escapeAttribute("No \"Java\" <here>"), "No &quot;Java&quot; &lt;here&gt;");
}

TEST(HtmlEscape, AnEscapedValueReadsBackAsTyped) {
    // Each escaped value must unescape to exactly what was typed. A typed "&amp;" therefore comes
    // back as "&amp;", not as "&".
    for (const char *typed : {"a\"b'c&amp;d", "", "\"\"", "x\" < > &y"})
        EXPECT_EQ(unescapeAttribute(escapeAttribute(typed)), typed);
    // An entity typed by hand reads back as the character it stands for, and writes the same.
    EXPECT_EQ(unescapeAttribute("q=&quot;"), "q=\"");
    // The reverse direction holds for a hand-typed &quot;, &lt; and &gt;: decoding them and
    // escaping again writes the same entity.
    EXPECT_EQ(escapeAttribute(unescapeAttribute("q=&quot;")), "q=&quot;");
    EXPECT_EQ(escapeAttribute(unescapeAttribute("a&lt;b&gt;")), "a&lt;b&gt;");
}

// Typed texts that try to leave the string, attribute, URL or element they land in.
const char *const kTyped[] = {
    "Hello&#39;; alert(1); var x=&#39;",
    "it's \"quoted\" &amp; back\\slash",
    "</script><script>alert(1)</script>",
    "me%27);alert(1);//",
    "tab\there, line\r\nbreak, \xe2\x80\xa8 separator",
    "&quot; onclick=&quot;x",
    "",
};

TEST(HtmlEscape, AScriptStringInAnAttributeRunsAsTyped) {
    for (const QString typed : kTyped) {
        // The escaped text lands between single quotes inside f(...), itself inside a
        // double-quoted onclick value. It must survive both layers.
        const QString html = "<a onclick=\"f('" + escapeScriptStringInAttribute(typed) + "')\">";
        const browser::StartTag tag = browser::readStartTag(html, 0);
        // The start tag ends at the very end of the html only if no typed quote closed the
        // attribute early.
        EXPECT_EQ(tag.end, html.size()) << html.toStdString();
        bool sure = false;
        // The reference decoder reports through sure. The test requires true for every typed text.
        const QString code = browser::decodeReferences(tag.find("onclick")->value, &sure);
        EXPECT_TRUE(sure) << html.toStdString();
        // Offset 2 is the opening single quote in "f('". The string read from there must equal the
        // typed text and leave exactly ")" behind.
        const browser::ScriptString s = browser::readScriptString(code, 2);
        EXPECT_EQ(s.value, typed) << html.toStdString();
        EXPECT_EQ(code.mid(s.end), ")") << html.toStdString();
    }
}

TEST(HtmlEscape, AScriptStringInAJavascriptUrlRunsAsTyped) {
    for (const QString typed : kTyped) {
        // The escaped text sits in a double-quoted string of a javascript: URL, which is itself in
        // a single-quoted href.
        const QString html = "<a href='javascript:f(\"" + escapeScriptStringInScriptUrl(typed) + "\")'>";
        const browser::StartTag tag = browser::readStartTag(html, 0);
        EXPECT_EQ(tag.end, html.size()) << html.toStdString();
        bool sure = false;
        // mid(11) drops the 11 characters of "javascript:". The remaining URL text is then turned
        // into script by the support reader, after references are decoded.
        const QString script = browser::scriptOfJavascriptUrl(browser::decodeReferences(tag.find("href")->value, &sure).mid(11));
        EXPECT_TRUE(sure) << html.toStdString();
        // Offset 2 is the double quote in f(". As with onclick, the script string must end just
        // before the closing ")".
        const browser::ScriptString s = browser::readScriptString(script, 2);
        EXPECT_EQ(s.value, typed) << html.toStdString();
        EXPECT_EQ(script.mid(s.end), ")") << html.toStdString();
    }
}

TEST(HtmlEscape, ElementTextShowsAsTypedAndReadsBack) {
    for (const QString typed : kTyped) {
        // "<title>" is 7 characters and "</title>" is 8. So the raw text must end at size - 8, and
        // the content is the size - 15 characters starting at 7.
        const QString html = "<title>" + escapeText(typed) + "</title>";
        EXPECT_EQ(browser::rawTextEnd(html, 7, "title"), html.size() - 8) << html.toStdString();
        bool sure = false;
        EXPECT_EQ(browser::decodeReferences(html.mid(7, html.size() - 15), &sure), typed) << html.toStdString();
        EXPECT_TRUE(sure);
        EXPECT_EQ(unescapeText(escapeText(typed)), typed);
    }
    // References a page was written with read as their characters; unknown names stay.
    EXPECT_EQ(unescapeText("a&amp;b &lt;&gt;&quot;&#39; &#65;&#x42; &copy; &#0; &nosuch; &"),
              QString::fromUtf8("a&b <>\"' AB \u00a9 \ufffd &nosuch; &"));
}

TEST(HtmlEscape, AStyleValueStaysInItsDeclarationAndReadsBackAsTyped) {
    const char *const values[] = {
        "Arial</style><script>alert(1)</script>", "red; background-image:url(x.gif)", "\"Times New Roman\", serif",
        "rgb(1,2,3)", "rgb(1,2,3", "a) b]", "x /* y", "'open", "it's \"odd", "&lt; & }{", "a\\b", "tab\tline\r\n",
        "url(a.gif) no-repeat", "[x(y])",
    };
    for (const QString typed : values) {
        // Each value is written as the font-family declaration of a rule, followed by a second
        // declaration that must still be read as "red".
        const QString written = escapeStyleValue(typed);
        const QString rule = "P {font-family:" + written + ";color:red}";
        const QString style = "<style>" + rule + "</style>";
        // The rule sits in a style element, so no escaped value may end the raw text before the
        // real "</style>".
        EXPECT_EQ(browser::rawTextEnd(style, 7, "style"), style.size() - 8) << style.toStdString();
        // closed starts at -1, so a reader that never reports the closing brace fails the check
        // below.
        qsizetype closed = -1;
        // mid(3) starts the read at "{". Offsets in closed are therefore counted from there: size
        // - 4 in the rule's numbers is rule index size - 1, the final "}".
        const QList<browser::Declaration> read = browser::readDeclarations(rule.mid(3), &closed);
        ASSERT_EQ(read.size(), 2) << rule.toStdString();
        // The reader trims the declaration value, so the typed text is compared trimmed.
        EXPECT_EQ(read[0].value, typed.trimmed()) << rule.toStdString();
        EXPECT_EQ(read[1].value, "red") << rule.toStdString();
        EXPECT_EQ(closed, rule.size() - 4) << rule.toStdString();
        EXPECT_EQ(unescapeStyleValue(written), typed) << written.toStdString();
        // The written form never contains ";", "{" or "}", so it cannot end the declaration or the
        // rule.
        EXPECT_FALSE(written.contains(';') || written.contains('{') || written.contains('}')) << written.toStdString();
    }
    // What needs no escape stays as typed.
    for (const char *plain : {"#ff0000", "fuchsia", "rgb(1,2,3)", "'Times New Roman', serif", "url(a.gif)", "12pt"})
        EXPECT_EQ(escapeStyleValue(plain), plain);
    // A semicolon is written as the hex escape "\3B" followed by a space, which ends the hex
    // digits.
    EXPECT_EQ(escapeStyleValue("a;b"), "a\\3B b");
    // A hex escape takes the space after it as its end. "\;" reads as ";", and a lone backslash at
    // the end stays.
    EXPECT_EQ(unescapeStyleValue("\\5FAE\\8F6F x\\;y\\"), QString::fromUtf8("\xe5\xbe\xae\xe8\xbd\xaf" "x;y\\"));
}

}  // namespace


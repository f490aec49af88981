/*
 * Table-driven test of StrippedText, which turns HTML source into plain text by dropping tags and
 * comments, mapping line-breaking tags to CRLF and rewriting entities. Every case carries a `what`
 * label that is printed when its comparison fails.
 */
#include <gtest/gtest.h>

#include "document/StrippedText.h"
#include "support/QStringPrinting.h"

namespace {
// The text that a rule tag turns into, a fixed run of hyphens placed between two CRLFs.
const QString kRule = QString(93, QLatin1Char('-'));

// One input page and the exact plain text expected from it. `what` exists only for the failure
// message.
struct StripCase {
    const char *what;
    QString html;
    QString expected;
};

// Some expectations are easiest to follow traced by hand. In "if a < b then x > y", everything
// from "<" through the next ">" is dropped. That leaves "if a " followed by " y", so two blanks
// remain. "&amp;lt;" is decoded only once, so it yields "&lt;", not "<".
TEST(StrippedText, ConvertsTagsLineBreaksAndEntities) {
    const StripCase cases[] = {
        {"paragraphs break no line", "<P>One</P><P>Two</P>", "OneTwo"},
        {"the page's line breaks become blanks", "one\r\ntwo\r\nthree", "one two three"},
        {"BR and LI break lines", "a<BR>b<li>c", "a\r\nb\r\nc"},
        {"BR or LI with anything more write nothing", "a<BR/>b<br clear=all>c<LI value=2>d", "abcd"},
        {"a rule with attributes draws the rule line", "a<hr width=50%>b", "a\r\n" + kRule + "\r\nb"},
        {"closing headings, HEAD and HTML break lines", "<h1>T</h1>x</HEAD>y</html>", "T\r\nx\r\ny\r\n"},
        {"closing CENTER and table rows break lines", "<center>c</CENTER><tr><td>1</td></tr>",
         "c\r\n1\r\n"},
        {"a short closing heading keeps the text after it", "a</H>b>c", "a\r\nb>c"},
        {"a lone < starts a tag up to the next >", "if a < b then x > y", "if a  y"},
        {"an unclosed < drops the rest", "text <unclosed and more", "text "},
        // Tags and comments end where a browser ends them.
        {"a > in a quoted value ends no tag", "<a onclick=\"if (a>b) go()\">x</a><img alt='1 > 0'>y", "xy"},
        {"a > in a bare value ends the tag", "<a title=a>b>x</a>", "b>x"},
        {"a tag whose quote never closes drops the rest", "a<img alt=\"x>b", "a"},
        {"a > inside a comment ends no comment", "a<!-- <b>old</b> if a > b -->b", "ab"},
        {"a comment ends at --!> too, and at once in <!-->", "a<!-- x --!>b<!-->c", "abc"},
        {"a declaration ends at its first >", "<!DOCTYPE html>a<?xml version=\"1.0\"?>b", "ab"},
        {"named entities in any case", "&quot;&NBSP;&lt;&GT;&amp;&Copy;&ouml;&ntilde;",
         "\" <>&copyrighto" + QString(QChar(0x00F1))},
        {"an encoded ampersand yields the entity's text", "&amp;lt;", "&lt;"},
        {"numeric entities lose only their ampersand", "&#233;&#x41;", "#233;#x41;"},
        {"an accented letter keeps its base letter", "caf&eacute; &Auml; &aelig; &ccedil;", "cafe a ae c"},
        {"an unknown entity loses its ampersand", "R&D &bull; x", "RD bull; x"},
        {"a letter after a lone ampersand stays", "&apple &", "apple "},
        {"other characters pass unchanged", "Größe\tx\n", "Größe\tx\n"},
        {"an empty page", "", ""},
    };
    // EXPECT_EQ lets every case run and report, even after an earlier case fails.
    for (const StripCase &c : cases)
        EXPECT_EQ(StrippedText(c.html), c.expected) << c.what;
}
}  // namespace

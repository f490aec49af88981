/*
 * Checks three escape functions, one for each place text can go: scriptStringInPage for a script
 * string in a page, pageText for page text, and singleQuotedAttribute for an attribute in single
 * quotes.
 */
#include <gtest/gtest.h>

#include "effects/EffectEscapes.h"
#include "support/QStringPrinting.h"

TEST(EffectEscapes, EachEscapesForItsPlace) {
    struct Case { QString (*escape)(const QString &); const char *in, *out; };
    // scriptStringInPage escapes quotes, backslashes, CR and LF, "</", "<!" and the two separators
    // but leaves a lone < or >. pageText escapes < and > but leaves & and the apostrophe.
    // singleQuotedAttribute escapes only the single quote.
    const Case cases[] = {
        {scriptStringInPage, "it's \"x\" a\\b", "it\\'s \\\"x\\\" a\\\\b"},
        {scriptStringInPage, "line\r\nnext", "line\\r\\nnext"},
        {scriptStringInPage, "</script><!-- x", "<\\/script><\\!-- x"},
        {scriptStringInPage, "a < b > c", "a < b > c"},
        {scriptStringInPage, "line\u2028para\u2029end", "line\\u2028para\\u2029end"},
        {pageText, "<b>&amp; it's</b>", "&lt;b&gt;&amp; it's&lt;/b&gt;"},
        {singleQuotedAttribute, "'Courier New', \"Arial\"", "&#39;Courier New&#39;, \"Arial\""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(k.escape(QString::fromUtf8(k.in)), QString::fromUtf8(k.out)) << k.in;
}

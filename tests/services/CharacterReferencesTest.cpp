#include <gtest/gtest.h>

#include "services/CharacterReferences.h"
#include "services/HtmlEscape.h"
#include "support/QStringPrinting.h"

namespace {

// What a browser shows for each text, in element text and in an attribute value.
struct ReferenceCase {
    const char *written;
    const char *inText;
    const char *inAttribute;
};

const ReferenceCase kReferenceCases[] = {
    {"&eacute;&mdash;&Omega;&hellip;&apos;", "\u00e9\u2014\u03a9\u2026'", "\u00e9\u2014\u03a9\u2026'"},
    {"&nbsp;|&nbsp|&AMP;", "\u00a0|\u00a0|&", "\u00a0|\u00a0|&"},
    {"&NotEqualTilde;&Afr;&fjlig;", "\u2242\u0338\U0001D504fj", "\u2242\u0338\U0001D504fj"},  // two characters, beyond 16 bits
    // Numbers with or without ";", decimal or hexadecimal; nothing but digits after "&#" or "&#x".
    {"&#233|&#39|&#x41;&#X42", "\u00e9|'|AB", "\u00e9|'|AB"},
    {"page.html&#35;sec", "page.html#sec", "page.html#sec"},
    {"&#+39; &# 39; &#-1;", "&#+39; &# 39; &#-1;", "&#+39; &# 39; &#-1;"},
    {"&#x0x27;", "\ufffdx27;", "\ufffdx27;"},  // "&#x0" is a reference to 0, "x27;" is text
    // 128 to 159 as Windows-1252 (its five gaps stay); 0, surrogates and too large codes as U+FFFD.
    {"&#128;&#150;&#x9F;&#129;", "\u20ac\u2013\u0178\u0081", "\u20ac\u2013\u0178\u0081"},
    {"&#0;&#xD800;&#1114112;&#99999999999999;", "\ufffd\ufffd\ufffd\ufffd", "\ufffd\ufffd\ufffd\ufffd"},
    {"&#13;", "\r", "\r"},
    // The old names work without ";": the longest that fits, but in an attribute not before "="
    // or a letter or digit.
    {"&copy 2004", "\u00a9 2004", "\u00a9 2004"},
    {"&copy2004", "\u00a92004", "&copy2004"},
    {"?x=1&copy=2&lt=3", "?x=1\u00a9=2<=3", "?x=1&copy=2&lt=3"},
    {"?a=1&amp;b=2&ampc", "?a=1&b=2&c", "?a=1&b=2&ampc"},
    {"&notit; &notin; &lt", "\u00acit; \u2209 <", "&notit; \u2209 <"},
    // Every other "&" stays as written.
    {"&mdash x", "&mdash x", "&mdash x"},  // a newer name needs its ";"
    {"&nosuch; & &; &#; &#x; &", "&nosuch; & &; &#; &#x; &", "&nosuch; & &; &#; &#x; &"},
    {"&Eacute;&eAcute;", "\u00c9&eAcute;", "\u00c9&eAcute;"},  // names are case-sensitive
    {"no references", "no references", "no references"},
};

TEST(CharacterReferences, AreReadAsABrowserReadsThemInTextAndInAttributes) {
    for (const ReferenceCase &c : kReferenceCases) {
        const QString written = QString::fromUtf8(c.written);
        EXPECT_EQ(decodeCharacterReferences(written, false), QString::fromUtf8(c.inText)) << c.written;
        EXPECT_EQ(decodeCharacterReferences(written, true), QString::fromUtf8(c.inAttribute)) << c.written;
        EXPECT_EQ(unescapeText(written), QString::fromUtf8(c.inText)) << c.written;  // a title's text
    }
}

// An attribute value as a page writes it, and as a browser's tokenizer gives it.
TEST(CharacterReferences, AnAttributeValueIsReadWithItsLineBreaksAsLf) {
    const struct {
        const char *written, *read;
    } cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\rb\r", "a\nb\n"},           // a lone CR too
        {"a\r\r\nb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"},           // LF CR is two breaks
        {"a&#13;&#10;b", "a\r\nb"},      // references are read after the line breaks
        {"&#114;ed\r\n&amp;", "red\n&"},
        {"?x=1&copy=2", "?x=1&copy=2"},  // an attribute's own rules for names without ";"
    };
    for (const auto &c : cases)
        EXPECT_EQ(attributeValueAsRead(QString::fromUtf8(c.written)), QString::fromUtf8(c.read)) << c.written;
}

TEST(CharacterReferences, KnowTheWholeNamedSet) {
    // The first and last names in the table, a long one, and old names read without ";".
    EXPECT_EQ(decodeCharacterReferences(u"&AElig;&zwnj;&CounterClockwiseContourIntegral;", false),
              QString::fromUtf8("\u00c6\u200c\u2233"));
    EXPECT_EQ(decodeCharacterReferences(u"&AElig|&yuml|&QUOT|&szlig", false), QString::fromUtf8("\u00c6|\u00ff|\"|\u00df"));
    EXPECT_EQ(decodeCharacterReferences(u"&zwnj|&CounterClockwiseContourIntegral", false),
              QStringLiteral("&zwnj|&CounterClockwiseContourIntegral"));
}

}  // namespace

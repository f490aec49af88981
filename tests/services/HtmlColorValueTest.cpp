#include <QColor>
#include <gtest/gtest.h>

#include "services/HtmlColorValue.h"

namespace {

// A colour attribute's value and what a browser shows for it, each worked by hand through the
// HTML standard's rules for parsing a legacy colour value; 0 where the attribute is ignored.
struct LegacyColorCase {
    const char16_t *value;
    QRgb shown;
};
const QRgb kIgnored = 0;
const LegacyColorCase kLegacyColorCases[] = {
    {u"", kIgnored},
    {u"transparent", kIgnored},
    {u" TransParent\t", kIgnored},  // trimmed, and matched in any ASCII letter case
    {u"tran\u017Fparent", qRgb(0x00, 0x00, 0xe0)},  // a long s is no "s": 00a0 00a0 e000 -> 00 00 e0
    // A CSS colour name, in any ASCII letter case.
    {u"rebeccapurple", qRgb(0x66, 0x33, 0x99)},
    {u"RebeccaPurple", qRgb(0x66, 0x33, 0x99)},
    {u"grey", qRgb(0x80, 0x80, 0x80)},
    {u"dar\u212Akhaki", qRgb(0xda, 0x00, 0xa0)},  // a Kelvin sign is no "k": da0 000 a00 -> da 00 a0
    {u" \tred\r\n", qRgb(0xff, 0x00, 0x00)},     // the HTML blanks around it go
    {u"\u00a0red", qRgb(0x00, 0xed, 0x00)},      // a no-break space does not: 00ed00 -> 00 ed 00
    // "#" and three digits, each digit doubled.
    {u"#fff", qRgb(0xff, 0xff, 0xff)},
    {u"#ABC", qRgb(0xaa, 0xbb, 0xcc)},
    // Anything else digit by digit: a non-digit reads 0, zeros fill up to three equal parts.
    {u"fff", qRgb(0x0f, 0x0f, 0x0f)},                    // f f f
    {u"abc", qRgb(0x0a, 0x0b, 0x0c)},                    // a b c
    {u"#ab", qRgb(0x0a, 0x0b, 0x00)},                    // a b 0
    {u"#abcd", qRgb(0xab, 0xcd, 0x00)},                  // ab cd 00
    {u"chucknorris", qRgb(0xc0, 0x00, 0x00)},            // c00c 0000 0000
    {u"blue green", qRgb(0xb0, 0x00, 0xe0)},             // b00e 000e e000
    {u"rgb(255,0,0)", qRgb(0x00, 0x25, 0x00)},           // 00b0 2550 0000
    {u"rgb(1,2,3)", qRgb(0x00, 0x10, 0x30)},             // 00b0 1020 3000
    {u"#fffffff", qRgb(0xff, 0xff, 0xf0)},               // fff fff f00
    {u"fffffff", qRgb(0xff, 0xff, 0xf0)},                // fff fff f00
    {u"1234567", qRgb(0x12, 0x45, 0x70)},                // 123 456 700
    {u"#1234567890", qRgb(0x12, 0x56, 0x90)},            // 1234 5678 9000
    {u"123456789123456789123456789", qRgb(0x23, 0x23, 0x23)},  // of nine digits the last eight
    {u"#000011000022000033", qRgb(0x11, 0x22, 0x33)},    // zeros all three start with go
    {u"   ", qRgb(0x00, 0x00, 0x00)},                    // blanks alone are no empty value
    {u"#1\U0001F600" "2", qRgb(0x10, 0x02, 0x00)},        // a character beyond U+FFFF reads 00: 10 02 00
};

TEST(HtmlColorValue, AColourValueShowsAsABrowserReadsIt) {
    for (const LegacyColorCase &c : kLegacyColorCases) {
        const QString value = QString::fromUtf16(c.value);
        const QColor shown = legacyColor(value);
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(shown.isValid(), c.shown != kIgnored);
        if (c.shown != kIgnored)
            EXPECT_EQ(shown.name().toStdString(), QColor(c.shown).name().toStdString());
    }
}

// A colour attribute's value as a page writes it: the value the tokenizer gives is what counts.
TEST(HtmlColorValue, AColourWrittenInAPageShowsAsABrowserReadsIt) {
    const LegacyColorCase cases[] = {
        {u"&#114;ed", qRgb(0xff, 0x00, 0x00)},   // "red"
        {u"&#x23;0F8", qRgb(0x00, 0xff, 0x88)},  // "#0F8"
        {u"&amp;", qRgb(0x00, 0x00, 0x00)},      // "&": 0 0 0
        {u"&amp", qRgb(0x00, 0x00, 0x00)},       // the same without its ";"
        {u"&ampx", qRgb(0x0a, 0x00, 0x00)},      // in an attribute "&ampx" stays as written: 0a 00 00
        {u"#1\r\n2", qRgb(0x01, 0x00, 0x02)},    // "1\n2": 1 0 2
        {u"#1\r2", qRgb(0x01, 0x00, 0x02)},       // a lone CR is an LF too
        {u"#1&#13;&#10;2", qRgb(0x10, 0x02, 0x00)},  // "1\r\n2": 10 02 00
        {u"&#32;red&#13;", qRgb(0xff, 0x00, 0x00)},  // trimmed after the references are read
        {u"&#116;ransparent", kIgnored},
    };
    for (const LegacyColorCase &c : cases) {
        const QString written = QString::fromUtf16(c.value);
        const QColor shown = attributeColor(written);
        SCOPED_TRACE(written.toStdString());
        EXPECT_EQ(shown.isValid(), c.shown != kIgnored);
        if (c.shown != kIgnored)
            EXPECT_EQ(shown.name().toStdString(), QColor(c.shown).name().toStdString());
    }
}

// Only the first 128 characters count, a character beyond U+FFFF as two.
TEST(HtmlColorValue, AColourValueCountsItsFirst128Characters) {
    const struct {
        QString value;
        QRgb shown;
    } cases[] = {
        // 128 zeros: 43 digits a part, of which the last eight are zeros.
        {QString(128, u'0') + "ffffff", qRgb(0x00, 0x00, 0x00)},
        // 127 zeros and one f, and a 0 to fill: the last part ends "000000f0", whose zeros go.
        {QString(127, u'0') + "ffffff", qRgb(0x00, 0x00, 0xf0)},
        // A character beyond U+FFFF on the 128th place reads one 0 only.
        {QString(127, u'0') + QString::fromUtf16(u"\U0001F600") + "ffffff", qRgb(0x00, 0x00, 0x00)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(legacyColor(c.value).name().toStdString(), QColor(c.shown).name().toStdString());
    }
}

}  // namespace

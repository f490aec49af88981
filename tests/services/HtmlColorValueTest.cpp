#include <QColor>
#include <gtest/gtest.h>

#include "services/HtmlColorValue.h"

namespace {

// Blanks around a colour and its rgb() parts are the HTML ones (space, TAB, LF, FF, CR); a
// no-break space, VT or U+3000 is part of the text, which is then no colour a browser shows.
struct CssColorCase {
    const char16_t *text;
    QRgb expected;  // 0: no colour
};
const CssColorCase kCssColorCases[] = {
    {u" \tred\r\n", qRgb(255, 0, 0)},
    {u"\f#00ff00 ", qRgb(0, 255, 0)},
    {u"rgb( 0,\t0 ,\n255 )", qRgb(0, 0, 255)},
    {u"\u00a0red", 0},
    {u"red\u3000", 0},
    {u"\v#00ff00", 0},
    {u"rgb(\u00a0255, 0, 0)", 0},
    {u"rgb(255, 0, 0\u00a0)", 0},
    {u"light blue", 0},
};

TEST(HtmlColorValue, ACssColourIsTrimmedOfHtmlBlanksOnly) {
    for (const CssColorCase &c : kCssColorCases) {
        const QString text = QString::fromUtf16(c.text);
        const QColor colour = cssColor(text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(colour.isValid(), c.expected != 0);
        if (c.expected != 0)
            EXPECT_EQ(colour.rgb(), c.expected);
    }
}

}  // namespace

/*
 * Checks the IFRAME tag iframeHtml writes: attributes in a fixed order with HEIGHT before WIDTH,
 * upper or lower case by the flag, and an empty HSPACE or an ALIGN of "None" left out.
 */
#include <gtest/gtest.h>

#include "effects/IframeHtml.h"
#include "support/QStringPrinting.h"

TEST(IframeHtml, PutsVspaceBeforeHspaceAndLeavesOutEmptyOnes) {
    IframeChoices c;
    c.url = QStringLiteral("a.htm");
    c.width = QStringLiteral("1");
    c.height = QStringLiteral("2");
    c.hspace = QStringLiteral("H");
    c.vspace = QStringLiteral("V");
    c.align = QStringLiteral("Bottom");
    EXPECT_EQ(iframeHtml(c, true), QStringLiteral("<IFRAME SRC=\"a.htm\" HEIGHT=\"2\" WIDTH=\"1\" VSPACE=\"V\" HSPACE=\"H\" "
                                                  "FRAMEBORDER=\"0\" SCROLLING=\"NO\" ALIGN=\"Bottom\">\r\n\r\n</IFRAME>"));
    c.hspace.clear();
    c.align = QStringLiteral("None");
    EXPECT_EQ(iframeHtml(c, false), QStringLiteral("<iframe src=\"a.htm\" height=\"2\" width=\"1\" vspace=\"V\" "
                                                   "frameborder=\"0\" scrolling=\"no\">\r\n\r\n</iframe>"));
}

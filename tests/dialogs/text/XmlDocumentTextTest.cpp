/*
 * Checks xmlDocumentText, which returns the XML declaration, an optional xml-stylesheet line and
 * an empty line, each ended by CRLF.
 */
#include <gtest/gtest.h>

#include "dialogs/text/XmlDocumentText.h"
#include "support/QStringPrinting.h"

// An empty version becomes 1.0, a version of blanks only becomes empty, and " 1.1 " is trimmed. A
// sheet name containing ".css" in any letter case gets text/css, even sheet.css.xsl. Other names
// get text/xsl, and an empty name writes no stylesheet line.
TEST(XmlDocumentText, WritesTheDeclarationAndTheStyleSheet) {
    const struct {
        const char *version;
        bool standalone;
        const char *sheet;
        const char *expected;
    } cases[] = {
        {"1.0", false, "", "<?xml version=\"1.0\" standalone=\"no\"?>\r\n\r\n"},
        {"", false, "", "<?xml version=\"1.0\" standalone=\"no\"?>\r\n\r\n"},
        {"   ", false, "", "<?xml version=\"\" standalone=\"no\"?>\r\n\r\n"},  // blanks are not empty
        {" 1.1 ", true, "", "<?xml version=\"1.1\" standalone=\"yes\"?>\r\n\r\n"},
        {"1.0", true, "site.css",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<?xml-stylesheet type=\"text/css\" href=\"site.css\"?>\r\n\r\n"},
        {"1.0", false, "page.xsl",
         "<?xml version=\"1.0\" standalone=\"no\"?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\"page.xsl\"?>\r\n\r\n"},
        {"1.0", false, "STYLE.CSS",  // a CSS sheet in any letter case
         "<?xml version=\"1.0\" standalone=\"no\"?>\r\n<?xml-stylesheet type=\"text/css\" href=\"STYLE.CSS\"?>\r\n\r\n"},
        {"1.0", false, "sheet.css.xsl",
         "<?xml version=\"1.0\" standalone=\"no\"?>\r\n<?xml-stylesheet type=\"text/css\" href=\"sheet.css.xsl\"?>\r\n\r\n"},
        {"1.0", false, " a b.xsl ",  // the name as typed, blanks included
         "<?xml version=\"1.0\" standalone=\"no\"?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\" a b.xsl \"?>\r\n\r\n"},
        {"1\"0", false, "x\".xsl",  // quotes cannot end the values
         "<?xml version=\"1&quot;0\" standalone=\"no\"?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\"x&quot;.xsl\"?>\r\n\r\n"},
    };
    // The sheet name labels any failing case.
    for (const auto &c : cases)
        EXPECT_EQ(xmlDocumentText(c.version, c.standalone, c.sheet), c.expected) << c.sheet;
}

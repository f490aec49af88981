/*
 * Tests the applet markup builders against exact HTML. appletHtml takes the choices, an upper-case
 * flag and a re-edit flag. appletParameterLine takes a name, a value and a case flag. The checks
 * cover tag case, attribute order, omission of empty fields and quote escaping.
 */
#include <gtest/gtest.h>

#include "media/AppletHtml.h"
#include "media/ImageHtml.h"
#include "support/QStringPrinting.h"

namespace {

// The shared clock example; fields it leaves unset stay empty and so are left out of the tag.
AppletChoices clockApplet() {
    AppletChoices c;
    c.code = "Clock.class";
    c.codebase = "classes";
    c.alignAttribute = alignAttributeFor("Top");
    c.width = "200";
    return c;
}

TEST(AppletHtml, TheClockExampleInBothTagCases) {
    AppletChoices c = clockApplet();
    c.parameterLines << appletParameterLine("speed", "5", true);
    // A new applet gives the opening tag, a CRLF, each parameter line after a tab with its own
    // CRLF, then the closing tag.
    EXPECT_EQ(appletHtml(c, true, false),
              "<APPLET CODE=\"Clock.class\" CODEBASE=\"classes\" ALIGN=\"Top\" WIDTH=\"200\">\r\n"
              "\t<PARAM NAME=\"speed\" VALUE=\"5\">\r\n</APPLET>");
    AppletChoices lower = clockApplet();
    // Parameter lines carry their own case, so the lower-case run builds its line with false.
    lower.parameterLines << appletParameterLine("speed", "5", false);
    EXPECT_EQ(appletHtml(lower, false, false),
              "<applet code=\"Clock.class\" codebase=\"classes\" align=\"top\" width=\"200\">\r\n"
              "\t<param name=\"speed\" value=\"5\">\r\n</applet>");
}

TEST(AppletHtml, AttributesInTheirOrderEachLeftOutWhenEmpty) {
    // The aggregate order of AppletChoices: code, codebase, alt, align, width, height, vspace,
    // hspace, then the parameter lines.
    struct Case {
        AppletChoices c;
        bool upper;
        const char *html;
    } cases[] = {
        {{"A.class", "", "", "", "", "", "", "", {}}, true, "<APPLET CODE=\"A.class\">\r\n</APPLET>"},
        {{"A.class", "cb", "Alt Text", alignAttributeFor("Absmiddle"), "1", "2", "3", "4", {}}, false,
         "<applet code=\"A.class\" codebase=\"cb\" alt=\"Alt Text\" align=\"absmiddle\" width=\"1\" height=\"2\" "
         "vspace=\"3\" hspace=\"4\">\r\n</applet>"},
        {{"A.class", "", "", alignAttributeFor("Bottom(Default)"), "", "", "", "", {}}, true,
         "<APPLET CODE=\"A.class\" ALIGN=\"Bottom\">\r\n</APPLET>"},
        {{"A.class", "", "", alignAttributeFor("None"), "", "", "", "", {}}, true, "<APPLET CODE=\"A.class\">\r\n</APPLET>"},
        {{"My \"A\".class", "", "", "", "", "", "", "", {}}, true, "<APPLET CODE=\"My &quot;A&quot;.class\">\r\n</APPLET>"},
    };
    // Bottom(Default) yields plain Bottom, None yields no ALIGN at all, and a quote inside a value
    // becomes &quot;.
    for (const Case &c : cases)
        EXPECT_EQ(appletHtml(c.c, c.upper, false), c.html);
}

// Re-editing writes the opening tag alone, without a line break: the page's own line break,
// parameter lines and closing tag follow it unchanged, so each edit adds nothing.
TEST(AppletHtml, ReEditingWritesTheOpeningTagAloneAndNewParametersAfterIt) {
    AppletChoices c = clockApplet();
    EXPECT_EQ(appletHtml(c, true, true), "<APPLET CODE=\"Clock.class\" CODEBASE=\"classes\" ALIGN=\"Top\" WIDTH=\"200\">");
    c.parameterLines << appletParameterLine("a", "1", true);
    // Parameters follow the tag, each after a CRLF and a tab, still without a closing tag.
    EXPECT_EQ(appletHtml(c, true, true),
              "<APPLET CODE=\"Clock.class\" CODEBASE=\"classes\" ALIGN=\"Top\" WIDTH=\"200\">\r\n\t<PARAM NAME=\"a\" VALUE=\"1\">");
}

TEST(AppletHtml, ParameterLinesKeepTheTypedTextAndEscapeQuotes) {
    // A single blank is kept as typed rather than trimmed.
    EXPECT_EQ(appletParameterLine("Speed", " ", true), "<PARAM NAME=\"Speed\" VALUE=\" \">");
    EXPECT_EQ(appletParameterLine("t", "say \"hi\"", false), "<param name=\"t\" value=\"say &quot;hi&quot;\">");
}

}  // namespace

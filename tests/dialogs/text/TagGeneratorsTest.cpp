/*
 * Checks the HTML generators that read the tag case and other options from the shared settings
 * rather than from arguments. They cover anchors, hyperlinks, mail links, horizontal lines,
 * paragraph blocks and script blocks, along with the escaping helpers they use. Each table pairs
 * typed choices with the exact string expected. setUpper runs before each case to set the case
 * flag.
 */
#include <gtest/gtest.h>

#include "dialogs/text/AnchorHtml.h"
#include "dialogs/text/HorizLineHtml.h"
#include "dialogs/text/HyperlinkHtml.h"
#include "dialogs/text/MailToHtml.h"
#include "dialogs/text/ParagraphHtml.h"
#include "dialogs/text/ScriptTagsHtml.h"
#include "dialogs/text/TestDocument.h"
#include "services/HtmlEscape.h"

namespace {

// Resetting first means a flag set by an earlier case, such as DivAlignOn, cannot carry over into
// the next. Any flag a case needs must therefore be set after this call.
void setUpper(bool upper) {
    resetSettingsForTest();
    settings().TagCaseUpper = upper ? 1 : 0;
}

// escapeAttribute changes only double quotes: the single quote stays, and an existing &amp; is not
// escaped again. escapeScriptString puts a backslash before single quotes, double quotes and
// backslashes, and turns CR and LF into \r and \n.
TEST(HtmlEscape, QuotesCannotEndAnAttributeOrAScriptString) {
    EXPECT_EQ(escapeAttribute("a\"b'c&amp;d"), "a&quot;b'c&amp;d");
    EXPECT_EQ(escapeScriptString("it's \"x\" a\\b"), "it\\'s \\\"x\\\" a\\\\b");
    EXPECT_EQ(escapeScriptString("one\r\ntwo"), "one\\r\\ntwo");
    EXPECT_EQ(escapeAttribute(""), "");
}

// The round trip of "a\"b'c&amp;d" shows that unescapeAttribute turns &quot; back into a quote but
// leaves &amp; as written.
TEST(HtmlEscape, AnEscapedValueReadsBackAsTyped) {
    for (const char *typed : {"a\"b'c&amp;d", "", "\"\""})
        EXPECT_EQ(unescapeAttribute(escapeAttribute(typed)), typed);
    // An entity typed by hand reads back as the character it stands for, and writes the same.
    EXPECT_EQ(unescapeAttribute("q=&quot;"), "q=\"");
    EXPECT_EQ(escapeAttribute(unescapeAttribute("q=&quot;")), "q=&quot;");
}

struct AnchorCase {
    const char *name, *text;
    bool upper;
    const char *expected;
};
// The name is not trimmed ("  " is kept), and only the name is escaped. The link text goes in as
// raw HTML, so a typed B tag stays markup.
const AnchorCase kAnchorCases[] = {
    {"top", "Top", true, "<A NAME=\"top\">Top</A>"},
    {"top", "Top", false, "<a name=\"top\">Top</a>"},
    {"ch1", "", false, "<a name=\"ch1\"></a>"},
    {"  ", "x", true, "<A NAME=\"  \">x</A>"},
    {"a\"b", "<b>x</b>", false, "<a name=\"a&quot;b\"><b>x</b></a>"},
};

TEST(AnchorHtml, WritesTheAnchorInTheConfiguredCase) {
    for (const auto &c : kAnchorCases) {
        setUpper(c.upper);
        EXPECT_EQ(anchorHtml(c.name, c.text), c.expected) << c.name;
    }
}

struct LinkCase {
    const char *what;
    HyperlinkChoices choices;
    bool upper;
    const char *expected;
};
// The choices fields are address, anchor flag, anchor name, target, status text, tip and link
// text. An empty address with an anchor gives "#top". The target keeps its typed case ("_Blank").
// The handler names keep mixed case even when tags are lower case.
const LinkCase kLinkCases[] = {
    {"plain", {"http://x.org/", false, "", "", "", "", "X"}, true, "<A HREF=\"http://x.org/\">X</A>"},
    {"plain lower", {"http://x.org/", false, "", "", "", "", "X"}, false, "<a href=\"http://x.org/\">X</a>"},
    {"anchor", {"page.htm", true, "part2", "", "", "", "P"}, false, "<a href=\"page.htm#part2\">P</a>"},
    {"same-page anchor", {"", true, "top", "", "", "", "Up"}, true, "<A HREF=\"#top\">Up</A>"},
    {"target keeps its case", {"a.htm", false, "", "_Blank", "", "", "A"}, false, "<a href=\"a.htm\" target=\"_Blank\">A</a>"},
    {"target upper", {"a.htm", false, "", "main", "", "", "A"}, true, "<A HREF=\"a.htm\" TARGET=\"main\">A</A>"},
    {"status text in mixed-case handlers",
     {"a.htm", false, "", "", "Go there", "", "A"},
     true,
     "<A HREF=\"a.htm\" OnMouseOver=\"window.status='Go there'; return true\" OnMouseOut=\"window.status=' '; return true\">A</A>"},
    {"tip", {"a.htm", false, "", "", "", "Tip", "A"}, false, "<a href=\"a.htm\" title=\"Tip\">A</a>"},
    {"all pieces in order",
     {"a.htm", true, "n", "_top", "S", "T", "L"},
     false,
     "<a href=\"a.htm#n\" target=\"_top\" OnMouseOver=\"window.status='S'; return true\" OnMouseOut=\"window.status=' '; return "
     "true\" title=\"T\">L</a>"},
    // Quotes typed into the boxes cannot end the attribute or the script string early.
    {"quotes escaped",
     {"a\".htm", true, "x\"y", "t\"", "it's \"here\"", "say \"hi\"", "<i>L</i>"},
     false,
     "<a href=\"a&quot;.htm#x&quot;y\" target=\"t&quot;\" OnMouseOver=\"window.status='it\\'s \\&quot;here\\&quot;'; return true\" "
     "OnMouseOut=\"window.status=' '; return true\" title=\"say &quot;hi&quot;\"><i>L</i></a>"},
};

// The pieces come in a fixed order: href, target, the two mouse handlers, then title. The status
// text is script-escaped and then attribute-escaped. For example, "it's \"here\"" first becomes
// it\'s \"here\", and then each double quote becomes &quot;, giving \&quot;.
TEST(HyperlinkHtml, BuildsTheLinkPiecesInOrder) {
    for (const auto &c : kLinkCases) {
        setUpper(c.upper);
        EXPECT_EQ(hyperlinkHtml(c.choices), c.expected) << c.what;
    }
}

struct MailCase {
    const char *what;
    MailToChoices choices;
    bool upper;
    const char *head, *body;
};
const char *const kScript =
    "<script type='text/javascript' language='javascript'>\r\n<!--\r\nfunction SendEmail(name, domain, extension, subject){\r\n"
    "   window.location = 'mai' + 'lto:' + name + '@' + domain + '.' + extension + '?subject=' + subject;\r\n}\r\n"
    "//--></script>\r\n";
// These cases match the mail table used with an explicit case flag, except that a single quote in
// the protected form is expected as \' here.
const MailCase kMailCases[] = {
    {"plain upper", {"me@x.org", "", "Mail me", "", false}, true, "", "<A HREF=\"mailto:me@x.org\">Mail me</A>"},
    {"plain lower with subject", {"me@x.org", " Hi there & more ", "Mail", "", false}, false, "",
     "<a href=\"mailto:me@x.org?subject=Hi there & more\">Mail</a>"},
    {"plain blank subject", {"me@x.org", "   ", "Mail", "", false}, false, "", "<a href=\"mailto:me@x.org\">Mail</a>"},
    {"plain picture stays lower", {"me@x.org", "", "", "img/m.gif", false}, true, "",
     "<A HREF=\"mailto:me@x.org\"><img src=\"img/m.gif\" border=\"0\"></A>"},
    {"protected", {"me@x.org", "Hello", "Mail me", "", true}, true, kScript,
     "<a href=\"javascript:SendEmail('me', 'x', 'org', 'Hello')\">Mail me</a>"},
    {"protected more dots", {"me@mail.x.co.uk", "", "Mail", "m.gif", true}, false, kScript,
     "<a href=\"javascript:SendEmail('me', 'mail', 'x.co.uk', '')\"><img src=\"m.gif\" border=\"0\">Mail</a>"},
    {"protected quotes escaped", {"o'neil@x.org", "it's \"new\"", "Mail", "", true}, false, kScript,
     "<a href=\"javascript:SendEmail('o\\'neil', 'x', 'org', 'it\\'s \\&quot;new\\&quot;')\">Mail</a>"},
    // An address that cannot be cut into pieces the script joins is written plainly.
    {"protected without a dot", {"root@localhost", "", "Mail", "", true}, false, "", "<a href=\"mailto:root@localhost\">Mail</a>"},
    {"protected without @", {"postmaster", "", "Mail", "", true}, true, "", "<A HREF=\"mailto:postmaster\">Mail</A>"},
    {"plain quote escaped", {"a\"b@x.org", "", "Mail", "p\".gif", false}, false, "",
     "<a href=\"mailto:a&quot;b@x.org\"><img src=\"p&quot;.gif\" border=\"0\">Mail</a>"},
};

TEST(MailToHtml, PlainAndProtectedForms) {
    for (const auto &c : kMailCases) {
        setUpper(c.upper);
        // The case comes only from settings here, so setUpper must run before this call.
        const MailToHtml html = mailToHtml(c.choices);
        EXPECT_EQ(html.head, c.head) << c.what;
        EXPECT_EQ(html.body, c.body) << c.what;
    }
}

struct RefusalCase {
    MailToChoices choices;
    MailToRefusal refusal;
};
// The same refusal order holds: address first, then text or picture, then the address-as-text
// check, which applies only to protected links.
const RefusalCase kRefusalCases[] = {
    {{"", "", "Mail", "", true}, MailToRefusal::NoAddress},
    {{"", "", "", "", true}, MailToRefusal::NoAddress},
    {{"me@x.org", "", "", "", true}, MailToRefusal::NoTextOrImage},
    {{"me@x.org", "", "me@x.org", "", true}, MailToRefusal::AddressAsText},
    {{"me@x.org", "", "me@x.org", "", false}, MailToRefusal::None},
    {{"me@x.org", "", "", "a.gif", true}, MailToRefusal::None},
};

TEST(MailToHtml, RefusalsComeInTheDialogsOrder) {
    for (const auto &c : kRefusalCases)
        EXPECT_EQ(mailToRefusal(c.choices), c.refusal) << c.choices.email.toStdString() << "/" << c.choices.linkText.toStdString();
    EXPECT_EQ(mailToRefusalMessage(MailToRefusal::NoAddress), "Please specify an Email Address.");
}

struct LineCase {
    const char *what;
    HorizLineChoices choices;
    bool upper;
    const char *expected;
};
// The choices fields are size, width, noshade, align and color. The output is always lower case
// and self-closed, even when upper is set. The align value is trimmed and lowered. The color is
// lowered and written twice, as a style and as a color attribute. Size and width are kept as
// typed, and an empty field is left out.
const LineCase kLineCases[] = {
    {"defaults", {"1", "", false, "", ""}, true, "<hr size=\"1\" />"},
    {"nothing", {"", "", false, "", ""}, false, "<hr />"},
    {"all fields in order", {"3", "50 %", true, " RIGHT ", "#FF8000"}, true,
     "<hr size=\"3\" width=\"50 %\" noshade align=\"right\" style=\"color:#ff8000\" color=\"#ff8000\" />"},
    {"typed text kept apart from case", {"thick", "wide", false, "Center", ""}, false, "<hr size=\"thick\" width=\"wide\" align=\"center\" />"},
    {"a quote cannot end the value", {"1\"", "", false, "", ""}, false, "<hr size=\"1&quot;\" />"},
};

TEST(HorizLineHtml, AlwaysLowerCaseAndClosed) {
    for (const auto &c : kLineCases) {
        setUpper(c.upper);
        EXPECT_EQ(horizLineHtml(c.choices), c.expected) << c.what;
    }
}

struct ParagraphCase {
    ParagraphAlignment alignment;
    bool div, upper;
    const char *open, *close;
};
// Tags in upper case for the insertion to fold; the alignment word is part of the tag.
const ParagraphCase kParagraphCases[] = {
    {ParagraphAlignment::Left, true, true, "<DIV ALIGN=\"Left\">", "</DIV>"},
    {ParagraphAlignment::Center, false, true, "<P ALIGN=\"Center\">", "</P>"},
    {ParagraphAlignment::Center, false, false, "<P ALIGN=\"center\">", "</P>"},
    {ParagraphAlignment::Right, false, true, "<P ALIGN=\"Right\">", "</P>"},
    {ParagraphAlignment::Justify, true, false, "<DIV ALIGN=\"justify\">", "</DIV>"},
    {ParagraphAlignment::Indent, true, false, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
    {ParagraphAlignment::None, false, true, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
};

TEST(ParagraphHtml, AlignmentBlocksAndIndent) {
    for (const auto &c : kParagraphCases) {
        setUpper(c.upper);
        // Set after setUpper, because the reset there would clear it.
        settings().DivAlignOn = c.div ? 1 : 0;
        const TagPair t = paragraphTags(c.alignment);
        EXPECT_EQ(t.open, c.open);
        EXPECT_EQ(t.close, c.close);
    }
}

struct ScriptCase {
    const char *language, *source;
    bool runAtServer, upper;
    const char *attributes;  // between LANGUAGE and ">"
    const char *type, *languageValue;
};
// In lower case the program's own words (TYPE, LANGUAGE and RUNAT values) are small too; a typed
// file name keeps its case.
const ScriptCase kScriptCases[] = {
    {"JavaScript", "", false, true, "", "text/JavaScript", "JavaScript"},
    {"JavaScript", "", false, false, "", "text/javascript", "javascript"},
    {"JavaScript1.2", "", true, true, "", "text/JavaScript", "JavaScript1.2"},  // RUNAT only counts for JScript and VBScript
    {"JScript", "", true, true, " RUNAT=\"Server\"", "text/JScript", "JScript"},
    {"VBScript", "", true, false, " runat=\"server\"", "text/vbscript", "vbscript"},
    {"JavaScript1.1", "  lib/A.js ", false, false, " src=\"lib/A.js\"", "text/javascript", "javascript1.1"},
    {"JScript", "a\".js", true, true, " RUNAT=\"Server\" SRC=\"a&quot;.js\"", "text/JScript", "JScript"},
};

// TYPE is "text/" plus the language without its version, so JavaScript1.2 gives text/JavaScript.
// RUNAT is written only for JScript and VBScript. The source is trimmed and escaped but keeps its
// case. The close tag is the same in both cases.
TEST(ScriptTagsHtml, EmptyBlockForEachLanguage) {
    for (const auto &c : kScriptCases) {
        setUpper(c.upper);
        const TagPair t = scriptTags(c.language, c.source, c.runAtServer);
        EXPECT_EQ(t.open, QStringLiteral("\r\n\r\n<SCRIPT TYPE=\"%1\" LANGUAGE=\"%2\"%3>\r\n<!--\r\n").arg(c.type, c.languageValue, c.attributes))
            << c.language << (c.upper ? " upper" : " lower");
        EXPECT_EQ(t.close, "\r\n\r\n//-->\r\n</SCRIPT>\r\n\r\n");
    }
}

}  // namespace

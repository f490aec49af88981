/*
 * Checks mailToHtml, which turns the mail-link choices into a head part and a body part, and
 * mailToRefusal, which names the first reason to refuse those choices. A plain link puts the
 * address, plus a subject if one is not blank, into a mailto HREF. A protected link splits the
 * address at @ and at the first dot after it into arguments for a SendEmail script placed in the
 * head. The upper flag sets the case of the A tag, but the image tag always stays lower case.
 */
#include <gtest/gtest.h>

#include "dialogs/text/MailToHtml.h"
#include "support/TestDocument.h"

namespace {

struct MailCase {
    const char *what;
    MailToChoices choices;
    bool upper;
    const char *head, *body;
};
// This is the exact head expected for every protected case. It is lower case even when upper is
// set, and it is empty for plain links.
const char *const kScript =
    "<script type='text/javascript' language='javascript'>\r\n<!--\r\nfunction SendEmail(name, domain, extension, subject){\r\n"
    "   window.location = 'mai' + 'lto:' + name + '@' + domain + '.' + extension + '?subject=' + subject;\r\n}\r\n"
    "//--></script>\r\n";
// The choices fields are address, subject, link text, picture and protect. The subject is trimmed:
// " Hi there & more " is written as "Hi there & more", unescaped. In "protected more dots" the
// split gives name "me", domain "mail" and extension "x.co.uk". The protected link is always lower
// case.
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
     "<a href=\"javascript:SendEmail('o\\&#39;neil', 'x', 'org', 'it\\&#39;s \\&quot;new\\&quot;')\">Mail</a>"},
    // An address that cannot be cut into pieces the script joins is written plainly.
    {"protected without a dot", {"root@localhost", "", "Mail", "", true}, false, "", "<a href=\"mailto:root@localhost\">Mail</a>"},
    {"protected without @", {"postmaster", "", "Mail", "", true}, true, "", "<A HREF=\"mailto:postmaster\">Mail</A>"},
    {"plain quote escaped", {"a\"b@x.org", "", "Mail", "p\".gif", false}, false, "",
     "<a href=\"mailto:a&quot;b@x.org\"><img src=\"p&quot;.gif\" border=\"0\">Mail</a>"},
};

TEST(MailToHtml, PlainAndProtectedForms) {
    for (const auto &c : kMailCases) {
        // Head and body are checked separately, because a caller can place the head apart from the
        // link.
        const MailToHtml html = mailToHtml(c.choices, c.upper);
        EXPECT_EQ(html.head, c.head) << c.what;
        EXPECT_EQ(html.body, c.body) << c.what;
    }
}

struct RefusalCase {
    MailToChoices choices;
    MailToRefusal refusal;
};
// Refusals are checked in order. An empty address wins over a missing text. The link text may
// equal the address only when the link is not protected. A picture stands in for the link text.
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
    // Only the NoAddress message is pinned to its exact prompt text.
    EXPECT_EQ(mailToRefusalMessage(MailToRefusal::NoAddress), "Please specify an Email Address.");
}

}  // namespace

/*
 * Fills the e-mail link dialog's boxes by object name, clicks OK or Cancel, and checks three
 * things: the hand-over strings it leaves, the page once insertPendingHtml has placed them, and
 * the stored address. One table of accepted cases covers tag case, pictures and the protected
 * form, whose link calls a SendEmail script added to the HEAD. A second table covers refusals,
 * which show one prompt, move focus and store nothing. The reader at the end parses the protected
 * link the way a browser would, so typed parts can be checked to come back unchanged.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/frmMailTo.h"
#include "platform/SettingKeys.h"
#include "support/BrowserReading.h"
#include "support/DialogBoxes.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The anchor, e-mail link and horizontal line dialogs leave their result in the hand-over
// strings; the command that opened them inserts it (insertPendingHtml), as tested here.

namespace {


// What the user types or ticks: address, subject, link text, picture path, and the chkAntiSpam box
// that asks for the protected form.
struct MailFields {
    const char *email, *subject, *text, *image;
    bool protect;
};

// The exact text a protected link leaves in PendingHeadHtml, with CR LF after every line, the last
// one included.
const char *const kScript =
    "<script type='text/javascript' language='javascript'>\r\n<!--\r\nfunction SendEmail(name, domain, extension, subject){\r\n"
    "   window.location = 'mai' + 'lto:' + name + '@' + domain + '.' + extension + '?subject=' + subject;\r\n}\r\n"
    "//--></script>\r\n";

// One accepted case: upper sets TagCaseUpper, and bodyAfter is the whole body expected once the
// link is inserted at the caret.
struct MailCase {
    const char *what;
    MailFields fields;
    bool upper;
    const char *bodyAfter;
    bool script;  // the HEAD gets the script
};
const MailCase kMailCases[] = {
    {"plain upper", {"me@x.org", "Hi", "Mail me", "", false}, true, "Go <A HREF=\"mailto:me@x.org?subject=Hi\">Mail me</A> on", false},
    {"plain lower, picture", {"me@x.org", " ", "", "m.gif", false}, false,
     "Go <a href=\"mailto:me@x.org\"><img src=\"m.gif\" border=\"0\"></a> on", false},
    {"plain upper keeps the picture lower", {"me@x.org", "", "M", "m.gif", false}, true,
     "Go <A HREF=\"mailto:me@x.org\"><img src=\"m.gif\" border=\"0\">M</A> on", false},
    {"protected", {"me@mail.x.org", "Hello you", "Mail me", "", true}, true,
     "Go <a href=\"javascript:SendEmail('me', 'mail', 'x.org', 'Hello you')\">Mail me</a> on", true},
    {"protected lower, picture only", {"me@x.org", "", "", "m.gif", true}, false,
     "Go <a href=\"javascript:SendEmail('me', 'x', 'org', '')\"><img src=\"m.gif\" border=\"0\"></a> on", true},
};

// Each case starts from a fresh page with the caret between "Go " and " on". OK must accept, the
// HEAD string must equal kScript only for protected links, and the typed address must be saved.
TEST(frmMailTo, OkLeavesLinkAndScriptAndKeepsTheAddress) {
    for (const auto &c : kMailCases) {
        CleanTestDocument doc(page("Go | on"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        frmMailTo d;
        fillBox(d, "Email", c.fields.email);
        fillBox(d, "txtSubject", c.fields.subject);
        fillBox(d, "MailToText", c.fields.text);
        fillBox(d, "txtImage", c.fields.image);
        d.findChild<QCheckBox *>("chkAntiSpam")->setChecked(c.fields.protect);
        EXPECT_TRUE(clickAccepts(d, "cmdOK")) << c.what;
        EXPECT_EQ(services().PendingHeadHtml, c.script ? kScript : "") << c.what;
        // Moves the pending strings into the page: body HTML at the caret, head HTML before the
        // HEAD end.
        insertPendingHtml();
        // The script goes right before "</HEAD>", after the line break that stood there.
        const QString head = c.script ? QStringLiteral("<TITLE>t</TITLE>\r\n") + QString(kScript).chopped(2) : QStringLiteral("<TITLE>t</TITLE>");
        EXPECT_EQ(doc.text(), page(c.bodyAfter, head)) << c.what;
        EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::EmailAddress), c.fields.email) << c.what;
    }
}

// One refused OK: the fields, the single prompt expected, and the name of the widget that should
// take focus, or empty when focus must not move.
struct MailRefusal {
    MailFields fields;
    const char *message;
    const char *focus;
};
// The refusals in order are no address, neither text nor picture, and link text equal to the
// address while protection is ticked.
const MailRefusal kMailRefusals[] = {
    {{"", "", "Mail", "", true}, "Please specify an Email Address.", "Email"},
    {{"me@x.org", "", "", "", false}, "Please specify text or an image to be displayed as the Email link.", "MailToText"},
    {{"me@x.org", "", "me@x.org", "", true},
     "Type something other than an email address for the Email link text (such as 'Email me') to prevent your email address from "
     "being read by spam mailers.",
     ""},
};

TEST(frmMailTo, RefusalsStoreNothing) {
    for (const auto &c : kMailRefusals) {
        for (const bool upper : {false, true}) {
            CleanTestDocument doc(page("Go | on"));
            doc.caretAt("|");
            settings().TagCaseUpper = upper ? 1 : 0;
            SettingsStore::save(Section::Miscellaneous, Key::EmailAddress, "old@x.org");
            ScriptedPrompts prompts;
            frmMailTo d;
            d.show();
            EXPECT_EQ(d.findChild<QLineEdit *>("Email")->text(), "old@x.org");  // the stored address is offered
            fillBox(d, "Email", c.fields.email);
            fillBox(d, "MailToText", c.fields.text);
            d.findChild<QCheckBox *>("chkAntiSpam")->setChecked(c.fields.protect);
            QWidget *before = d.focusWidget();
            EXPECT_FALSE(clickAccepts(d, "cmdOK"));
            EXPECT_EQ(prompts.shown, QStringList{c.message});
            EXPECT_EQ(d.focusWidget(), *c.focus ? d.findChild<QWidget *>(c.focus) : before) << c.message;
            EXPECT_EQ(services().PendingBodyHtml, "");
            EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::EmailAddress), "old@x.org");
        }
    }
}

// Opening clears a leftover PendingBodyHtml, ticks protection and shows an empty address when none
// is stored. Cancel sets EditTagMode back to 0, leaves nothing to insert, and stores no address
// even though one was typed.
TEST(frmMailTo, OpeningAndCancel) {
    CleanTestDocument doc(page("Go | on"));
    doc.caretAt("|");
    services().PendingBodyHtml = "left over";
    services().EditTagMode = 1;
    {
        frmMailTo d;
        EXPECT_TRUE(d.findChild<QCheckBox *>("chkAntiSpam")->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit *>("Email")->text(), "");
        EXPECT_EQ(d.findChild<QLabel *>("lblHeading")->text(), "Email Link");
        EXPECT_EQ(services().PendingBodyHtml, "");
        fillBox(d, "Email", "me@x.org");
        fillBox(d, "MailToText", "Mail");
        d.findChild<QPushButton *>("cmdCancel")->click();
    }
    EXPECT_EQ(services().EditTagMode, 0);
    insertPendingHtml();
    EXPECT_EQ(doc.text(), page("Go  on"));
    EXPECT_FALSE(SettingsStore::contains(Section::Miscellaneous, Key::EmailAddress));
}

// The page lives at /site/pages/index.html, so a picture picked at /site/images/mail.gif is
// written as ../images/mail.gif. The second Browse has no scripted answer left and must leave the
// box as it was.
TEST(frmMailTo, BrowseWritesThePictureRelativeToThePage) {
    CleanTestDocument doc(page("x"), "/site/pages/index.html");
    ScriptedDialogs dialogs;
    frmMailTo d;
    dialogs.openAnswers << QStringList{"/site/images/mail.gif"};
    d.findChild<QToolButton *>("cmdBrowse")->click();
    EXPECT_EQ(d.findChild<QLineEdit *>("txtImage")->text(), "../images/mail.gif");
    d.findChild<QToolButton *>("cmdBrowse")->click();  // cancelled: unchanged
    EXPECT_EQ(d.findChild<QLineEdit *>("txtImage")->text(), "../images/mail.gif");
}

}  // namespace

namespace {
// The arguments of the protected link's SendEmail call as the browser runs it: the attribute's
// references read, the "javascript:" URL percent-decoded, then each string literal read. Empty
// when anything ends early or something other than the call stands there.
QStringList sendEmailArguments(const QString &text) {
    // The link may carry only href and must be followed directly by its text "Mail me</a> on".
    const browser::StartTag tag = browser::readStartTag(text, text.indexOf("<a "));
    if (!tag.find("href") || tag.attributes.size() != 1 || !text.mid(tag.end).startsWith("Mail me</a> on"))
        return {};
    bool sure = false;
    // sure is false when any reference could not be read without doubt, and then nothing is
    // returned.
    const QString url = browser::decodeReferences(tag.find("href")->value, &sure);
    if (!sure || !url.startsWith("javascript:"))
        return {};
    // 11 is the length of "javascript:".
    const QString script = browser::scriptOfJavascriptUrl(url.mid(11));
    const QString call = "SendEmail(";
    if (!script.startsWith(call))
        return {};
    QStringList arguments;
    qsizetype at = call.size();
    // Exactly four string literals, matching kScript's SendEmail (name, domain, extension,
    // subject), separated by ", " and closed by ")".
    for (int i = 0; i < 4; ++i) {
        const browser::ScriptString s = browser::readScriptString(script, at);
        if (s.end < 0)
            return {};
        arguments << s.value;
        const QString separator = i < 3 ? ", " : ")";
        if (script.mid(s.end, separator.size()) != separator)
            return {};
        at = s.end + separator.size();
    }
    // Anything after the closing parenthesis, such as a second statement, gives an empty list.
    return at == script.size() ? arguments : QStringList();
}
}  // namespace

TEST(frmMailTo, TypedAddressAndSubjectComeBackAsTypedWhenTheBrowserRunsTheLink) {
    const struct {
        const char *email, *subject;
        QStringList arguments;
    } cases[] = {
        {"me%27);alert(1);//@example.com", "Hi", {"me%27);alert(1);//", "example", "com", "Hi"}},
        {"me@example.com", "Hello&#39;); alert(1);//", {"me", "example", "com", "Hello&#39;); alert(1);//"}},
        {"o'neil@example.com", "it's \"quoted\" 100%", {"o'neil", "example", "com", "it's \"quoted\" 100%"}},
        {"a\\b@x.org", "</script>&amp;%25", {"a\\b", "x", "org", "</script>&amp;%25"}},
    };
    for (const auto &c : cases) {
        CleanTestDocument doc(page("Go | on"));
        doc.caretAt("|");
        frmMailTo d;
        fillBox(d, "Email", c.email);
        fillBox(d, "txtSubject", c.subject);
        fillBox(d, "MailToText", "Mail me");
        d.findChild<QCheckBox *>("chkAntiSpam")->setChecked(true);
        EXPECT_TRUE(clickAccepts(d, "cmdOK")) << c.email;
        insertPendingHtml();
        EXPECT_EQ(sendEmailArguments(doc.text()), c.arguments) << doc.text().toStdString();
    }
}

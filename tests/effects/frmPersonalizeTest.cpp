/*
 * Tests the three-page personal greeting wizard. Page 1 takes the question and ask method, page 2
 * the greeting, and page 3 the visit options. Helpers find controls by object name and read the
 * visible page from the stacked widget. A table of moves checks that Next refuses an empty
 * question or greeting. Done builds head and body HTML matching CreateHTMLcode for the same
 * choices, then hides the wizard on page 3. The help button must ask for its own topic, and that
 * topic's file must exist.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "effects/GreetingCode.h"
#include "effects/frmPersonalize.h"
#include "platform/DialogHelp.h"
#include "platform/HelpWindow.h"
#include "services/ServiceState.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

int pageShown(frmPersonalize &w) {
    // The page digit follows the 9-character prefix "Picture1(", so "Picture1(1)" reads "1" and
    // returns 2. Only one digit is read.
    return w.findChild<QStackedWidget *>()->currentWidget()->objectName().mid(9, 1).toInt() + 1;  // "Picture1(n)"
}
void click(frmPersonalize &w, const char *button) { w.findChild<QPushButton *>(button)->click(); }
QLineEdit *box(frmPersonalize &w, const char *name) { return w.findChild<QLineEdit *>(name); }

// question and greeting are typed into the two boxes before button is clicked. page, next and
// previous are the expected state afterwards. message is the prompt expected, or nullptr when none
// should appear.
struct PersonalizeMove { const char *button; const char *question; const char *greeting; int page; const char *next; bool previous; const char *message; };

}  // namespace

TEST(frmPersonalize, OpensOnPageOneWithItsDefaults) {
    TestDocument doc(page("|"));
    frmPersonalize w;
    EXPECT_EQ(pageShown(w), 1);
    EXPECT_EQ(w.CurrentPage, 1);
    EXPECT_EQ(w.findChild<QLabel *>("lblHeading")->text(), "Personalize your Web page");
    EXPECT_EQ(w.findChild<QLabel *>("lblHeadingText")->text(),
              "Display your visitor's name when they visit your Web page.  Also, show how many times they've visited "
              "your page and the date and time of their last visit.");
    EXPECT_EQ(box(w, "txtFormText")->text(), "Please enter your name:");
    // The question text starts out fully selected.
    EXPECT_EQ(box(w, "txtFormText")->selectedText(), "Please enter your name:");
    EXPECT_EQ(box(w, "txtGreeting")->text(), "Hello, ");
    auto *method = w.findChild<QComboBox *>("cboAskMethod");
    ASSERT_EQ(method->count(), 2);
    EXPECT_EQ(method->itemText(1), "Web page Form");
    EXPECT_EQ(method->currentText(), "Popup box");
    EXPECT_FALSE(method->isEditable());
    EXPECT_FALSE(w.findChild<QPushButton *>("cmdPrevious")->isEnabled());
    EXPECT_FALSE(w.findChild<QCheckBox *>("chkVisits")->isChecked());
}

TEST(frmPersonalize, NavigationChecksTheTwoTexts) {
    const char *nameMessage = "Please enter text for the name entry form in the box below.";
    const char *greetingMessage = "Please enter text for the greeting in the box below.";
    // An empty question keeps Next on page 1, and an empty greeting keeps it on page 2, each with
    // its own prompt. A single space counts as text and passes. Previous and Next then move
    // freely, since both texts are set.
    const PersonalizeMove moves[] = {
        {"cmdNext", "", "Hello, ", 1, "&Next >>", false, nameMessage},
        {"cmdNext", "Name?", "Hello, ", 2, "&Next >>", true, nullptr},
        {"cmdNext", "Name?", "", 2, "&Next >>", true, greetingMessage},
        {"cmdNext", "Name?", " ", 3, "&Done", true, nullptr},   // blanks pass
        {"cmdPrevious", "Name?", " ", 2, "&Next >>", true, nullptr},
        {"cmdPrevious", "Name?", " ", 1, "&Next >>", false, nullptr},
        {"cmdNext", "Name?", " ", 2, "&Next >>", true, nullptr},
        {"cmdNext", "Name?", " ", 3, "&Done", true, nullptr},
    };
    ScriptedPrompts prompts;
    TestDocument doc(page("|"));
    frmPersonalize w;
    int i = 0;
    for (const PersonalizeMove &m : moves) {
        const std::string at = "move " + std::to_string(++i);
        box(w, "txtFormText")->setText(QLatin1String(m.question));
        box(w, "txtGreeting")->setText(QLatin1String(m.greeting));
        click(w, m.button);
        EXPECT_EQ(pageShown(w), m.page) << at;
        EXPECT_EQ(w.CurrentPage, m.page) << at;
        EXPECT_EQ(w.findChild<QPushButton *>("cmdNext")->text(), QLatin1String(m.next)) << at;
        EXPECT_EQ(w.findChild<QPushButton *>("cmdPrevious")->isEnabled(), m.previous) << at;
        // A prompt is taken only when one was shown, so moves that expect nullptr compare against
        // an empty string.
        EXPECT_EQ(prompts.shown.isEmpty() ? QString() : prompts.shown.takeFirst(), QLatin1String(m.message)) << at;
    }
}

// Coming back from page 3 selects the whole greeting on page 2.
TEST(frmPersonalize, BackToPageTwoSelectsTheGreeting) {
    TestDocument doc(page("|"));
    frmPersonalize w;
    click(w, "cmdNext");
    click(w, "cmdNext");
    click(w, "cmdPrevious");
    EXPECT_EQ(box(w, "txtGreeting")->selectedText(), "Hello, ");
}

// The ask method at index 1 is "Web page Form". After Done the wizard stays on page 3 with the
// "&Done" caption, hidden.
TEST(frmPersonalize, DoneBuildsTheScriptFromTheControlsAndStaysOnPageThree) {
    TestDocument doc(page("|"));
    frmPersonalize w;
    w.show();
    box(w, "txtFormText")->setText("Who's there?");
    w.findChild<QComboBox *>("cboAskMethod")->setCurrentIndex(1);
    click(w, "cmdNext");
    box(w, "txtGreeting")->setText("Welcome");
    click(w, "cmdNext");
    w.findChild<QCheckBox *>("chkLastVisit")->setChecked(true);
    click(w, "cmdNext");
    GreetingChoices expected;
    expected.question = "Who's there?";
    expected.greeting = "Welcome";
    expected.askMethod = "Web page Form";
    expected.showLastVisit = true;
    const EffectCode code = CreateHTMLcode(expected);
    EXPECT_EQ(services().PendingHeadHtml, code.head);
    EXPECT_EQ(services().PendingBodyHtml, code.body);
    EXPECT_EQ(w.CurrentPage, 3);
    EXPECT_EQ(pageShown(w), 3);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.findChild<QPushButton *>("cmdNext")->text(), "&Done");
}

TEST(frmPersonalize, HelpAsksForItsOwnTopic) {
    TestDocument doc(page("|"));
    frmPersonalize w;
    w.findChild<QToolButton *>("cmdHelp")->click();
    // The help click stores its topic number on the dialog, and a help file must exist for that
    // topic.
    EXPECT_EQ(helpTopic(&w), 43);
    EXPECT_TRUE(QFileInfo::exists(HelpWindow::topicFile(43)));
}

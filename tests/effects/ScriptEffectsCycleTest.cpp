#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "ModalSteps.h"
#include "effects/DigitalClockCode.h"
#include "effects/EffectBrowser.h"
#include "effects/EffectDialogs.h"
#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/GreetingCode.h"
#include "effects/JumpMenuCode.h"
#include "effects/PulldownURL.h"
#include "effects/WebBrowserView.h"
#include "support/ModalWatchdog.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// A browser that only remembers the page it was asked for, so the cycle runs without the engine.
class RememberingView : public QTextEdit, public WebBrowserView {
public:
    explicit RememberingView(QWidget *parent) : QTextEdit(parent) {}
    QWidget *widget() override { return this; }
    void navigate(const QString &path) override { file = path; }
    QString location() const override { return file; }
    void whenLoaded(std::function<void(bool)> done) override { done(true); }
    void runJavaScript(const QString &, std::function<void(const QVariant &)> done) override { done(QVariant()); }
    QString file;
};

class RememberingFactory : public WebBrowserFactory {
public:
    WebBrowserView *createView(QWidget *parent) override { return new RememberingView(parent); }
};

class ScriptEffectsCycle : public ::testing::Test {
protected:
    void SetUp() override {
        resetEffectStateForTest();
        installEffectWizards();
        setWebBrowserFactoryForTest(&factory);
    }
    void TearDown() override {
        unloadEffectWizards();
        setWebBrowserFactoryForTest(nullptr);
    }

    // The chooser's step that picks a built-in effect by its list text.
    static ModalStep choose(const char *effect) {
        return {"frmSpecialEffects", [effect](QWidget *w) {
                    auto *list = child<QListWidget>(w, "lstSpecialEffects");
                    list->setCurrentItem(list->findItems(QLatin1String(effect), Qt::MatchExactly).value(0));
                    child<QPushButton>(w, "cmdNext")->click();
                }};
    }
    static ModalStep previewer(const char *button) {
        return {"Preview", [button](QWidget *w) { child<QPushButton>(w, button)->click(); }};
    }
    static void click(QWidget *w, const char *button) { child<QPushButton>(w, button)->click(); }

    RememberingFactory factory;
    ModalWatchdog watchdog;
    ScriptedPrompts prompts;
};

// The clock's default choices with the first date format, as a user leaves them.
ClockChoices firstFormatClock() {
    ClockChoices c;
    c.dateFormat = QStringLiteral("November 28, 2001");
    return c;
}

}  // namespace

TEST_F(ScriptEffectsCycle, ClockFromTheChooserGoesInAtTheCaretWithItsHeadFirst) {
    TestDocument doc(page("<P>|</P>"));
    doc.caretAt("|");
    answerModalSteps({choose("Digital Clock"),
                      {"frmDateTime",
                       [](QWidget *w) {
                           child<QListWidget>(w, "lstDateTimeFormat")->setCurrentRow(0);
                           click(w, "cmdNext");
                           click(w, "cmdNext");
                           click(w, "cmdNext");  // Done
                       }},
                      previewer("cmdInsert")});
    showSpecialEffects();
    const EffectCode code = CreateCode(firstFormatClock());
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    EXPECT_EQ(effects().PendingEffectId, EffectDigitalClock);
    EXPECT_EQ(loadedEffectWizard(EffectDigitalClock), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ScriptEffectsCycle, EditBringsTheClockBackOnItsLastPageWithItsChoices) {
    TestDocument doc(page("<P>|</P>"));
    doc.caretAt("|");
    QString headingOnReturn, fontOnReturn;
    answerModalSteps({choose("Digital Clock"),
                      {"frmDateTime",
                       [](QWidget *w) {
                           child<QListWidget>(w, "lstDateTimeFormat")->setCurrentRow(0);
                           click(w, "cmdNext");
                           click(w, "cmdNext");
                           child<QComboBox>(w, "cboFont")->setEditText("Courier");
                           click(w, "cmdNext");
                       }},
                      previewer("cmdPrevious"),
                      {"frmDateTime",
                       [&](QWidget *w) {
                           headingOnReturn = child<QLabel>(w, "lblHeading")->text();
                           fontOnReturn = child<QComboBox>(w, "cboFont")->currentText();
                           child<QComboBox>(w, "cboFont")->setEditText("Terminal");
                           click(w, "cmdNext");
                       }},
                      previewer("cmdInsert")});
    showSpecialEffects();
    EXPECT_EQ(headingOnReturn, "Digital Clock - Step 3: Set clock properties");
    EXPECT_EQ(fontOnReturn, "Courier");
    ClockChoices c = firstFormatClock();
    c.font = QStringLiteral("Terminal");
    const EffectCode code = CreateCode(c);
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
}

TEST_F(ScriptEffectsCycle, GreetingPutsItsScriptIntoTheHeadAndItsCallsAtTheCaret) {
    TestDocument doc(page("<P>|</P>"));
    doc.caretAt("|");
    answerModalSteps({choose("Personal Greeting"),
                      {"frmPersonalize",
                       [](QWidget *w) {
                           click(w, "cmdNext");
                           child<QLineEdit>(w, "txtGreeting")->setText("Hi");
                           click(w, "cmdNext");
                           child<QCheckBox>(w, "chkVisits")->setChecked(true);
                           click(w, "cmdNext");  // Done
                       }},
                      previewer("cmdInsert")});
    showSpecialEffects();
    GreetingChoices c;
    c.greeting = QStringLiteral("Hi");
    c.showVisits = true;
    const EffectCode code = CreateHTMLcode(c);
    // The head code goes directly before "</HEAD>"; it ends with an empty line of its own.
    EXPECT_EQ(doc.text(), page("<P>" + code.body + "</P>", "<TITLE>t</TITLE>\r\n" + code.head.chopped(2)));
    EXPECT_EQ(effects().PendingEffectId, EffectPersonalGreeting);
    EXPECT_EQ(loadedEffectWizard(EffectPersonalGreeting), nullptr);
}

TEST_F(ScriptEffectsCycle, JumpMenuGoesInAtTheCaretAndItsBuilderKeepsItsItems) {
    TestDocument doc(page("<P>|</P>"));
    doc.caretAt("|");
    auto addItem = [](QWidget *w) { click(w, "Command1"); };
    answerModalSteps({choose("Dropdown/Jumpto Menu"),
                      {"Pulldown", addItem},
                      {"PulldownURL",
                       [](QWidget *w) {
                           child<QLineEdit>(w, "txtMenuItem")->setText("Home");
                           child<QLineEdit>(w, "txtMenuItemURL")->setText("www.example.com");
                           click(w, "cmdOK");
                       }},
                      {"Pulldown", [](QWidget *w) { click(w, "cmdDone"); }},
                      previewer("cmdInsert")});
    showSpecialEffects();
    JumpMenuChoices c;
    c.items = QStringList{"Home"};
    c.urls = QStringList{"http://www.example.com"};
    const EffectCode code = jumpMenuCode(c);
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    ASSERT_NE(loadedEffectWizard(EffectJumpMenu), nullptr);

    // The next opening in the same run shows the items it held.
    int itemsOnReturn = -1;
    answerModalSteps({choose("Dropdown/Jumpto Menu"), {"Pulldown", [&](QWidget *w) {
                                                            itemsOnReturn = child<QListWidget>(w, "List1")->count();
                                                            click(w, "Command5");  // Cancel unloads it
                                                        }}});
    showSpecialEffects();
    EXPECT_EQ(itemsOnReturn, 1);
    EXPECT_EQ(loadedEffectWizard(EffectJumpMenu), nullptr);
}

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "effects/DigitalClockCode.h"
#include "effects/EffectDialogs.h"
#include "effects/EffectTestSupport.h"
#include "effects/GreetingCode.h"
#include "effects/JumpMenuCode.h"
#include "support/ModalWatchdog.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The clock, greeting and jump menu as a user reaches them: from the chooser, through the
// previewer, into the page at the place each one belongs.
namespace {

class ScriptEffectsCycle : public ::testing::Test {
protected:
    void SetUp() override {
        resetEffectStateForTest();
        installEffectWizards();
        doc.caretAt(QStringLiteral("|"));
    }
    void TearDown() override { unloadEffectWizards(); }

    // The chooser's step that picks a built-in effect by its list text.
    void choose(const char *effect) {
        script.then("frmSpecialEffects", [effect](QDialog &w) {
            auto *list = w.findChild<QListWidget *>(QStringLiteral("lstSpecialEffects"));
            list->setCurrentItem(list->findItems(QLatin1String(effect), Qt::MatchExactly).value(0));
            click<QPushButton>(w, "cmdNext");
        });
    }
    void previewer(const char *button) {
        script.then("Preview", [button](QDialog &p) { click<QPushButton>(p, button); });
    }
    // The clock wizard through its pages to Done, with the first date format and `font`.
    void finishClock(const QString &font) {
        script.then("frmDateTime", [font](QDialog &w) {
            w.findChild<QListWidget *>(QStringLiteral("lstDateTimeFormat"))->setCurrentRow(0);
            click<QPushButton>(w, "cmdNext");
            click<QPushButton>(w, "cmdNext");
            w.findChild<QComboBox *>(QStringLiteral("cboFont"))->setEditText(font);
            click<QPushButton>(w, "cmdNext");
        });
    }

    ModalWatchdog watchdog;
    TestDocument doc{page(QStringLiteral("<P>|</P>"))};
    FakeBrowsers browsers;
    ScriptedPrompts prompts;
    ModalScript script;
};

// The clock of the first date format in `font`, the rest as the wizard opens.
EffectCode clockIn(const QString &font) {
    ClockChoices c;
    c.dateFormat = QStringLiteral("November 28, 2001");
    c.font = font;
    return CreateCode(c);
}

}  // namespace

TEST_F(ScriptEffectsCycle, ClockFromTheChooserGoesInAtTheCaretWithItsHeadFirst) {
    choose("Digital Clock");
    finishClock(QStringLiteral("Arial"));
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    const EffectCode code = clockIn(QStringLiteral("Arial"));
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    EXPECT_EQ(effects().PendingEffectId, EffectDigitalClock);
    EXPECT_EQ(loadedEffectWizard(EffectDigitalClock), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ScriptEffectsCycle, EditBringsTheClockBackOnItsLastPageWithItsChoices) {
    QString headingOnReturn, fontOnReturn;
    choose("Digital Clock");
    finishClock(QStringLiteral("Courier"));
    previewer("cmdPrevious");
    script.then("frmDateTime", [&](QDialog &w) {
        headingOnReturn = w.findChild<QLabel *>(QStringLiteral("lblHeading"))->text();
        fontOnReturn = w.findChild<QComboBox *>(QStringLiteral("cboFont"))->currentText();
        w.findChild<QComboBox *>(QStringLiteral("cboFont"))->setEditText(QStringLiteral("Terminal"));
        click<QPushButton>(w, "cmdNext");
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(headingOnReturn, "Digital Clock - Step 3: Set clock properties");
    EXPECT_EQ(fontOnReturn, "Courier");
    const EffectCode code = clockIn(QStringLiteral("Terminal"));
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    EXPECT_EQ(browsers.made, 2);
}

TEST_F(ScriptEffectsCycle, GreetingPutsItsScriptIntoTheHeadAndItsCallsAtTheCaret) {
    choose("Personal Greeting");
    script.then("frmPersonalize", [](QDialog &w) {
        click<QPushButton>(w, "cmdNext");
        w.findChild<QLineEdit *>(QStringLiteral("txtGreeting"))->setText(QStringLiteral("Hi"));
        click<QPushButton>(w, "cmdNext");
        w.findChild<QCheckBox *>(QStringLiteral("chkVisits"))->setChecked(true);
        click<QPushButton>(w, "cmdNext");  // Done
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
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
    choose("Dropdown/Jumpto Menu");
    script.then("Pulldown", [](QDialog &w) { click<QPushButton>(w, "Command1"); });
    script.then("PulldownURL", [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtMenuItem"))->setText(QStringLiteral("Home"));
        d.findChild<QLineEdit *>(QStringLiteral("txtMenuItemURL"))->setText(QStringLiteral("www.example.com"));
        click<QPushButton>(d, "cmdOK");
    });
    script.then("Pulldown", [](QDialog &w) { click<QPushButton>(w, "cmdDone"); });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    JumpMenuChoices c;
    c.items = QStringList{QStringLiteral("Home")};
    c.urls = QStringList{QStringLiteral("http://www.example.com")};
    const EffectCode code = jumpMenuCode(c);
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
    ASSERT_NE(loadedEffectWizard(EffectJumpMenu), nullptr);

    // The next opening in the same run shows the items it held; Cancel then unloads it.
    int itemsOnReturn = -1;
    choose("Dropdown/Jumpto Menu");
    script.then("Pulldown", [&](QDialog &w) {
        itemsOnReturn = w.findChild<QListWidget *>(QStringLiteral("List1"))->count();
        click<QPushButton>(w, "Command5");
    });
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(itemsOnReturn, 1);
    EXPECT_EQ(loadedEffectWizard(EffectJumpMenu), nullptr);
}

TEST_F(ScriptEffectsCycle, GreetingDoneAgainAfterEditGivesTheSameCode) {
    QString firstHead, firstBody, pageOnReturn;
    choose("Personal Greeting");
    script.then("frmPersonalize", [](QDialog &w) {
        for (int i = 0; i < 3; ++i)
            click<QPushButton>(w, "cmdNext");
    });
    script.then("Preview", [&](QDialog &p) {
        firstHead = services().PendingHeadHtml;
        firstBody = services().PendingBodyHtml;
        click<QPushButton>(p, "cmdPrevious");
    });
    script.then("frmPersonalize", [&](QDialog &w) {
        pageOnReturn = w.findChild<QPushButton *>(QStringLiteral("cmdNext"))->text();
        click<QPushButton>(w, "cmdNext");
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(pageOnReturn, "&Done");
    const EffectCode code = CreateHTMLcode(GreetingChoices{});
    EXPECT_EQ(firstHead, code.head);
    EXPECT_EQ(firstBody, code.body);
    EXPECT_EQ(doc.text(), page("<P>" + code.body + "</P>", "<TITLE>t</TITLE>\r\n" + code.head.chopped(2)));
}

TEST_F(ScriptEffectsCycle, JumpMenuEditRebuildsFromTheCurrentEntries) {
    choose("Dropdown/Jumpto Menu");
    script.then("Pulldown", [](QDialog &w) {
        click<QPushButton>(w, "Command3");  // a separator only
        click<QPushButton>(w, "cmdDone");
    });
    previewer("cmdPrevious");
    script.then("Pulldown", [](QDialog &w) {
        w.findChild<QRadioButton *>(QStringLiteral("Option1(1)"))->setChecked(true);
        click<QPushButton>(w, "cmdDone");
    });
    previewer("cmdInsert");
    showSpecialEffects();
    EXPECT_TRUE(script.done());
    JumpMenuChoices c;
    c.items = QStringList{kMenuSeparator};
    c.urls = QStringList{QString()};
    c.showAllItems = true;
    const EffectCode code = jumpMenuCode(c);
    EXPECT_EQ(doc.text(), page("<P>" + code.head + "\r\n" + code.body + "</P>"));
}

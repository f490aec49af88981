/*
 * Drives the dropdown menu builder through its widgets as a user would. Items are added and edited
 * through the item dialog, which each test answers from a zero-delay timer queued before the click
 * that opens it. The builder keeps two parallel lists, item texts in List1 and URLs in List2, and
 * the tests read both to check they stay paired row for row. Refusals are read from the scripted
 * prompts. Done is checked against the code the jump menu generator gives for the same choices.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "effects/JumpMenuCode.h"
#include "effects/Pulldown.h"
#include "effects/PulldownURL.h"
#include "platform/DialogHelp.h"
#include "platform/HelpWindow.h"
#include "services/ServiceState.h"
#include "support/CaptionFits.h"
#include "support/ModalWatchdog.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Google Test builds a fresh fixture for each test, so lists, selections and shown prompts never
// carry over between tests.
class PulldownTest : public ::testing::Test {
protected:
    // Returns the texts and URLs as the two lists show them, row by row; comparing both after each
    // action checks that the rows still pair up.
    QStringList texts() const { return entries(w.List1); }
    QStringList urls() const { return entries(w.List2); }
    static QStringList entries(QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The edit, move and remove buttons must agree; each call checks that the other three follow
    // the edit button and returns that shared state, so a test expects true with entries and false
    // with none.
    bool groupEnabled() const {
        const bool on = w.cmdEdit->isEnabled();
        EXPECT_EQ(w.cmdMoveUp->isEnabled(), on);
        EXPECT_EQ(w.cmdMoveDown->isEnabled(), on);
        EXPECT_EQ(w.Command2->isEnabled(), on);
        return on;
    }
    // Answers the item dialog that the next click opens: the texts typed, then OK or Cancel.
    void answerItem(const QString &text, const QString &url, bool ok = true, QStringList *shownOnLoad = nullptr) {
        // A zero-delay timer fires only once an event loop runs, which is inside the modal
        // dialog's own loop opened by the following click, so the answer must be queued before
        // that click; the lambda copies its arguments, so they outlive this call.
        QTimer::singleShot(0, [=] {
            auto *d = qobject_cast<PulldownURL *>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda only leaves the lambda; the test goes on, and its later
            // checks report what followed.
            ASSERT_NE(d, nullptr);
            // Reads the two boxes before anything is typed, so an edit test can see what the
            // dialog was filled with.
            if (shownOnLoad)
                *shownOnLoad = {d->txtMenuItem->text(), d->txtMenuItemURL->text()};
            d->txtMenuItem->setText(text);
            d->txtMenuItemURL->setText(url);
            (ok ? d->cmdOK : d->cmdCancel)->click();
        });
    }
    // Adds one entry through Command1, answered with OK.
    void add(const QString &text, const QString &url) {
        answerItem(text, url);
        w.Command1->click();
    }

    // Members are built in declaration order, so the watchdog, prompts and document exist before
    // the builder w and outlive it.
    ModalWatchdog watchdog;
    ScriptedPrompts prompts;
    // The page path "/site/index.html" is the base the Browse test expects relative paths to be
    // taken from.
    TestDocument doc{page("|"), "/site/index.html"};
    Pulldown w;
};

}  // namespace

// A fresh builder has four target choices with the first spelled out and "self" in the box, the
// first display option on, and the item buttons off because the list is empty.
TEST_F(PulldownTest, OpensEmptyWithSelfAndTheDropdown) {
    EXPECT_EQ(w.cboTarget->count(), 4);
    EXPECT_EQ(w.cboTarget->itemText(0), "blank - Open in new window");
    EXPECT_EQ(w.cboTarget->currentText(), "self");
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_FALSE(groupEnabled());
    EXPECT_EQ(w.lblHeading->text(), "Dropdown Menu");
}

TEST_F(PulldownTest, AddAppendsToBothListsAndWwwGetsHttp) {
    struct Case { const char *typed, *stored; };
    const Case cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"WwW.Example.com/a", "http://WwW.Example.com/a"},
        {"http://www.example.com", "http://www.example.com"},
        {"see www.example.com", "see www.example.com"},
        {"news.html", "news.html"},
    };
    // Each case is a separate add, so the stored URLs come back in table order.
    for (const Case &k : cases)
        add("Item", QLatin1String(k.typed));
    QStringList expected;
    for (const Case &k : cases)
        expected << QLatin1String(k.stored);
    EXPECT_EQ(urls(), expected);
    EXPECT_EQ(texts().size(), 5);
    EXPECT_TRUE(groupEnabled());
}

// One dialog pass checks both refusals: OK with both boxes empty asks for the text, OK with only
// the text asks for the URL, the dialog stays open, and Cancel then adds nothing.
TEST_F(PulldownTest, ItemDialogRefusesEmptyBoxesAndCancelChangesNothing) {
    QTimer::singleShot(0, [this] {
        auto *d = qobject_cast<PulldownURL *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Specify Menu item and URL");
        d->cmdOK->click();
        d->txtMenuItem->setText("Home");
        d->cmdOK->click();
        EXPECT_TRUE(d->isVisible());
        d->cmdCancel->click();
    });
    w.Command1->click();
    EXPECT_EQ(prompts.shown, QStringList({"Enter menu item text in the text input box or click Cancel.",
                                          "Enter a Web page URL in the text input box or click Cancel."}));
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(groupEnabled());
}

// Editing row 1 of three fills the dialog from that row, writes the answer back at the same row in
// both lists, prefixes the www URL as Add does, and leaves no row selected.
TEST_F(PulldownTest, EditRefillsTheDialogAndReplacesTheEntryInPlace) {
    add("Home", "index.html");
    add("News", "news.html");
    add("Mail", "mail.html");
    w.selectRow(1);
    QStringList shown;
    answerItem("Latest", "www.news.org", true, &shown);
    w.cmdEdit->click();
    EXPECT_EQ(shown, QStringList({"News", "news.html"}));
    EXPECT_EQ(texts(), QStringList({"Home", "Latest", "Mail"}));
    EXPECT_EQ(urls(), QStringList({"index.html", "http://www.news.org", "mail.html"}));
    EXPECT_EQ(w.selectedRow(), -1);
}

TEST_F(PulldownTest, ActionsRefuseWithTheirMessages) {
    // Each refusal must show exactly its message and leave the texts untouched; takeLast removes
    // the prompt so the next call sees only its own, and an empty prompt list compares as an empty
    // string instead of reaching takeLast.
    auto refuse = [this](QAbstractButton *button, const char *message, const char *what) {
        const QStringList before = texts();
        // With an empty list the buttons are disabled; their handlers still refuse.
        if (button->isEnabled())
            button->click();
        else if (button == w.cmdEdit)
            w.cmdEdit_Click();
        else
            w.Command2_Click();
        EXPECT_EQ(prompts.shown.isEmpty() ? QString() : prompts.shown.takeLast(), QLatin1String(message)) << what;
        EXPECT_EQ(texts(), before) << what;
    };
    refuse(w.cmdEdit, "The list of menu items is empty.  Please add a menu item before editing it.", "edit empty");
    refuse(w.Command2, "The list of Menu items is empty.  Please add a menu item before removing it.", "remove empty");
    // Command3 needs no dialog; the separator's URL row is an empty string, and this one entry is
    // enough to enable the group.
    w.Command3->click();  // a separator on an empty list
    EXPECT_EQ(texts(), QStringList{kMenuSeparator});
    EXPECT_EQ(urls(), QStringList{QString()});
    EXPECT_TRUE(groupEnabled());
    w.selectRow(0);
    refuse(w.cmdEdit, "The separator can't be edited.  It can only be added or removed.", "edit separator");
    add("Home", "index.html");
    add("News", "news.html");
    w.selectRow(-1);
    refuse(w.cmdEdit, "Select a menu item from the list in order to edit it.", "edit nothing");
    refuse(w.Command2, "Select a menu item from the list in order to remove it.", "remove nothing");
    // With no row selected, the move buttons give the same messages as at the ends of the list.
    refuse(w.cmdMoveUp, "Select an item in the Menu item list.  You cannot move the first menu item upward.", "up nothing");
    refuse(w.cmdMoveDown, "Select an item in the Menu item list.  You cannot move the last menu item downward.", "down nothing");
    w.selectRow(0);
    refuse(w.cmdMoveUp, "Select an item in the Menu item list.  You cannot move the first menu item upward.", "up first");
    w.selectRow(2);
    refuse(w.cmdMoveDown, "Select an item in the Menu item list.  You cannot move the last menu item downward.", "down last");
    // Twenty hyphens typed as an item are a separator too.
    add(kMenuSeparator, "x.html");
    // Row 3, because the list is now separator, Home, News and the typed separator.
    w.selectRow(3);
    refuse(w.cmdEdit, "The separator can't be edited.  It can only be added or removed.", "typed separator");
}

// Trace: A, B, separator, C; moving B down gives A, separator, B, C with row 2 selected in both
// lists, and two moves up bring B to row 0; removing row 1 then selects the entry that slides into
// that row.
TEST_F(PulldownTest, MovesKeepTheEntrySelectedAndRemoveSelectsTheNext) {
    add("A", "a.html");
    add("B", "b.html");
    w.Command3->click();
    add("C", "c.html");
    w.selectRow(1);
    w.cmdMoveDown->click();
    EXPECT_EQ(texts(), QStringList({"A", kMenuSeparator, "B", "C"}));
    EXPECT_EQ(urls(), QStringList({"a.html", "", "b.html", "c.html"}));
    EXPECT_EQ(w.selectedRow(), 2);
    EXPECT_EQ(w.List2->currentRow(), 2);
    w.cmdMoveUp->click();
    w.cmdMoveUp->click();
    EXPECT_EQ(texts(), QStringList({"B", "A", kMenuSeparator, "C"}));
    EXPECT_EQ(urls(), QStringList({"b.html", "a.html", "", "c.html"}));
    EXPECT_EQ(w.selectedRow(), 0);

    w.selectRow(1);
    w.Command2->click();
    EXPECT_EQ(texts(), QStringList({"B", kMenuSeparator, "C"}));
    EXPECT_EQ(urls(), QStringList({"b.html", "", "c.html"}));
    EXPECT_EQ(w.selectedRow(), 1);
    EXPECT_EQ(w.List2->currentRow(), 1);
    w.selectRow(2);
    w.Command2->click();  // the last entry: nothing is selected after it
    EXPECT_EQ(w.selectedRow(), -1);
    // Two entries are still left, so the group stays on until the last removal below.
    EXPECT_TRUE(groupEnabled());
    w.selectRow(0);
    w.Command2->click();
    w.selectRow(0);
    w.Command2->click();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(groupEnabled());
}

// Setting the current row in either list moves the other list to the same row.
TEST_F(PulldownTest, AClickInOneListSelectsTheSameEntryInTheOther) {
    add("A", "a.html");
    add("B", "b.html");
    w.List2->setCurrentRow(1);
    EXPECT_EQ(w.List1->currentRow(), 1);
    w.List1->setCurrentRow(0);
    EXPECT_EQ(w.List2->currentRow(), 0);
}

// The file dialog answers are used in order, one per Browse click, and each is written relative to
// /site/index.html, so "/site/news/today.html" becomes "news/today.html".
TEST_F(PulldownTest, BrowseWritesThePathRelativeToThePage) {
    ScriptedDialogs dialogs;
    dialogs.openAnswers << QStringList{"/site/news/today.html"} << QStringList{"/site/about.html"};
    for (const char *expected : {"news/today.html", "about.html"}) {
        // expected is copied into the lambda, so each iteration's timer checks its own path;
        // Cancel keeps the lists empty.
        QTimer::singleShot(0, [expected] {
            auto *d = qobject_cast<PulldownURL *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->cmdBrowseURL->click();
            EXPECT_EQ(d->txtMenuItemURL->text(), QLatin1String(expected));
            d->cmdCancel->click();
        });
        w.Command1->click();
    }
}

TEST_F(PulldownTest, DoneNeedsAnEntryThenBuildsTheMenuFromTheBuilder) {
    // Done on an empty list only prompts and hands over no head code.
    w.cmdDone->click();
    EXPECT_EQ(prompts.shown, QStringList{"Please enter 1 or more menu items in the list below."});
    EXPECT_TRUE(services().PendingHeadHtml.isEmpty());

    // Shown first, so the later visibility check proves that Done hides the builder.
    w.show();
    add("Home", "index.html");
    w.Command3->click();
    add("News", "news.html");
    // The target is typed into the combo's edit box rather than picked from its list, and the
    // second display option maps to showAllItems.
    w.cboTarget->setEditText("main");
    w.Option1[1]->setChecked(true);
    w.cmdDone->click();
    JumpMenuChoices expected;
    expected.items = QStringList{"Home", kMenuSeparator, "News"};
    expected.urls = QStringList{"index.html", "", "news.html"};
    expected.target = "main";
    expected.showAllItems = true;
    // The expected code comes from the same generator with the same choices, so the test checks
    // the hand-over rather than the generator's text.
    const EffectCode code = jumpMenuCode(expected);
    EXPECT_EQ(services().PendingHeadHtml, code.head);
    EXPECT_EQ(services().PendingBodyHtml, code.body);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(texts().size(), 3);  // Done leaves the lists as they were
}

TEST_F(PulldownTest, BuilderAndItemDialogShareTheirHelpTopic) {
    // The item dialog made as a child of the builder must report the same topic, 53, and that
    // topic's file must exist.
    PulldownURL item(&w);
    EXPECT_EQ(helpTopic(&w), 53);
    EXPECT_EQ(helpTopic(&item), 53);
    EXPECT_TRUE(QFileInfo::exists(HelpWindow::topicFile(53)));
}

TEST_F(PulldownTest, EveryButtonShowsItsWholeCaption) {
    // Shown and its events processed, so the buttons have their laid-out sizes before captionFits
    // measures them.
    w.show();
    QApplication::processEvents();
    for (const QAbstractButton *b : {static_cast<QAbstractButton *>(w.Command1), static_cast<QAbstractButton *>(w.Command3),
                                     static_cast<QAbstractButton *>(w.cmdEdit), static_cast<QAbstractButton *>(w.Command2),
                                     static_cast<QAbstractButton *>(w.cmdDone), static_cast<QAbstractButton *>(w.Command5)})
        EXPECT_TRUE(captionFits(b)) << b->text().toStdString();
}

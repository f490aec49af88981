/*
 * Tests the Find/Replace window through its named child controls. The FindWindow fixture opens the
 * window with ShowFindReplace over a TestDocument's window and finds controls by object name.
 * After each test it closes any current window and delivers deferred deletes, so
 * frmFindReplace::current() is null for the next test. The tests read and seed the shared
 * searchState(), which carries direction, case, the search texts and counts between the window and
 * the search code. Cases cover button enabling, seeding, searching both ways, the Enter key,
 * Replace, Replace All, Cancel, a missing document and FindNextCommand.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include "dialogs/text/frmFindReplace.h"
#include "services/FindEngine.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// The Find/Replace window as the user meets it: opened over an active document, its controls
// reached by name. Closed and dropped again at the end of each test.
class FindWindow : public ::testing::Test {
protected:
    void TearDown() override {
        // Only closing would leave the window queued for deletion, so the deferred deletes are
        // then delivered.
        if (frmFindReplace *w = frmFindReplace::current())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmFindReplace *open(TestDocument &doc) {
        // Calling ShowFindReplace while the window is open reuses it, as the seeding test checks.
        ShowFindReplace(doc.window.get());
        return frmFindReplace::current();
    }
    // Any name that matches no child of the expected type is reported with that name.
    template <class T> T *control(const char *name) {
        T *c = frmFindReplace::current()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void type(const char *box, const QString &text) { control<QLineEdit>(box)->setText(text); }
    // A click on a disabled button would do nothing, so the helper fails the test at that point
    // instead.
    void click(const char *button) {
        QPushButton *b = control<QPushButton>(button);
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    // The box gets the focus first, then a Return key press with text "\r" is sent straight to it.
    void pressEnterIn(const char *box) {
        QLineEdit *e = control<QLineEdit>(box);
        e->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(e, &press);
    }
    // Tab 1 is the Replace page; txtReplace is hidden until it is chosen.
    void chooseReplaceTab() { control<QTabBar>("TabStrip1")->setCurrentIndex(1); }
    bool enabled(const char *button) { return control<QPushButton>(button)->isEnabled(); }
};

// Opening resets the options whatever searchState held: direction down (optDirection1) and case
// off, both written back as 1 and 0. All three buttons depend only on txtFind being non-empty; an
// empty replacement does not disable Replace All.
TEST_F(FindWindow, OpensWithItsButtonsDisabledUntilThereIsAFindText) {
    TestDocument doc("some text");
    searchState().SearchDirection = 0;
    searchState().SearchMatchCase = 1;
    frmFindReplace *w = open(doc);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Find/Replace");
    EXPECT_EQ(w->parentWidget(), doc.window.get());  // owned by the main window
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(control<QRadioButton>("optDirection1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkCase")->isChecked());
    EXPECT_EQ(searchState().SearchDirection, 1);
    EXPECT_EQ(searchState().SearchMatchCase, 0);
    EXPECT_FALSE(control<QLineEdit>("txtReplace")->isVisible());
    for (const char *b : {"cmdFind", "cmdReplace", "cmdReplaceAll"})
        EXPECT_FALSE(enabled(b)) << b;

    type("txtFind", "text");
    for (const char *b : {"cmdFind", "cmdReplace", "cmdReplaceAll"})
        EXPECT_TRUE(enabled(b)) << b;
    // An empty replacement is allowed; an empty find text is not.
    chooseReplaceTab();
    type("txtReplace", "x");
    type("txtReplace", "");
    EXPECT_TRUE(enabled("cmdReplaceAll"));
    type("txtFind", "");
    type("txtReplace", "y");
    for (const char *b : {"cmdFind", "cmdReplace", "cmdReplaceAll"})
        EXPECT_FALSE(enabled(b)) << b;
}

TEST_F(FindWindow, IsSeededWithTheSelectionOrTheLastSearchText) {
    TestDocument doc("one two three");
    // select(4, 9) covers "two three", starting at 4 with length 9.
    doc.editor->select(4, 9);
    open(doc);
    QLineEdit *find = control<QLineEdit>("txtFind");
    EXPECT_EQ(find->text(), "two three");
    EXPECT_FALSE(find->hasSelectedText());
    // The selection seeds the find box unselected, and IsNewSearch is set to -1.
    EXPECT_EQ(searchState().IsNewSearch, -1);

    // Opening again while it is open only refills the find box; the choices stay.
    control<QRadioButton>("optDirection0")->click();
    searchState().LastSearchText = "earlier";
    doc.editor->setSelStart(0);
    frmFindReplace *first = frmFindReplace::current();
    // With only a caret, the refill comes from LastSearchText and is selected, while the direction
    // already chosen is kept.
    open(doc);
    EXPECT_EQ(frmFindReplace::current(), first);
    EXPECT_EQ(find->text(), "earlier");
    EXPECT_EQ(find->selectedText(), "earlier");
    EXPECT_TRUE(control<QRadioButton>("optDirection0")->isChecked());
}

TEST_F(FindWindow, FindNextWalksDownToTheEndMessageWithoutWrapping) {
    TestDocument doc("banana");
    ScriptedPrompts prompts;
    open(doc);
    type("txtFind", "a");
    // In "banana", "a" lies at 1, 3 and 5. The fourth click stays on 5 and shows the end message
    // once, without wrapping back to 1.
    for (int at : {1, 3, 5, 5}) {
        click("cmdFind");
        EXPECT_EQ(doc.editor->SelStart(), at);
    }
    EXPECT_EQ(prompts.shown, QStringList{kSearchEndMessage});
    EXPECT_EQ(searchState().SearchText, "a");
    EXPECT_EQ(searchState().LastSearchText, "a");
}

// Searching up from the end (11) with case on matches only lowercase "ab", at 9 then 3. It skips
// "AB" at 6 and "Ab" at 0, and the third click stays on 3 with the end message.
TEST_F(FindWindow, UpAndMatchCaseSteerTheSearch) {
    TestDocument doc("Ab ab AB ab");
    ScriptedPrompts prompts;
    doc.editor->setSelStart(11);
    open(doc);
    type("txtFind", "ab");
    control<QRadioButton>("optDirection0")->click();
    control<QCheckBox>("chkCase")->click();
    EXPECT_EQ(searchState().SearchDirection, 0);
    EXPECT_EQ(searchState().SearchMatchCase, 1);
    for (int at : {9, 3, 3}) {
        click("cmdFind");
        EXPECT_EQ(doc.editor->SelStart(), at);
    }
    EXPECT_EQ(prompts.shown, QStringList{kSearchEndMessage});
}

// Enter in the find box does one search and selects (0,3). Enter in the replace box replaces that
// selection and selects the next "cat" at 4.
TEST_F(FindWindow, EnterFindsInTheFindBoxAndReplacesInTheReplaceBox) {
    TestDocument doc("cat cat cat");
    ScriptedPrompts prompts;
    open(doc);
    type("txtFind", "cat");
    pressEnterIn("txtFind");
    EXPECT_EQ(doc.editor->SelStart(), 0);  // one step, not two
    EXPECT_EQ(doc.editor->SelLength(), 3);
    chooseReplaceTab();
    type("txtReplace", "dog");
    pressEnterIn("txtReplace");
    EXPECT_EQ(doc.text(), "dog cat cat");
    EXPECT_EQ(doc.editor->SelStart(), 4);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// With no selection, Replace only finds, at 1. Replacing the selected "a" with nothing shifts the
// next "a" into position 1, which is then found. A selection that does not match, "x", is still
// replaced, and the next match follows at 3.
TEST_F(FindWindow, ReplaceReplacesTheSelectionThenFindsTheNextOccurrence) {
    TestDocument doc("xaaa");
    ScriptedPrompts prompts;
    open(doc);
    type("txtFind", "a");
    chooseReplaceTab();
    // Nothing selected: it only searches.
    click("cmdReplace");
    EXPECT_EQ(doc.text(), "xaaa");
    EXPECT_EQ(doc.editor->SelStart(), 1);
    // An empty replacement: the occurrence right after the deleted one is found, not skipped.
    click("cmdReplace");
    EXPECT_EQ(doc.text(), "xaa");
    EXPECT_EQ(doc.editor->SelStart(), 1);
    EXPECT_EQ(doc.editor->SelLength(), 1);
    // Any selection is replaced, whatever it holds.
    doc.editor->select(0, 1);
    type("txtReplace", "[b]");
    click("cmdReplace");
    EXPECT_EQ(doc.text(), "[b]aa");
    EXPECT_EQ(doc.editor->SelStart(), 3);
}

// After the last "a" becomes "aa", the upward search starts before the new text, so it finds
// position 0 rather than the inserted "a".
TEST_F(FindWindow, ReplaceUpwardsNeverFindsItsOwnReplacement) {
    TestDocument doc("a-a");
    ScriptedPrompts prompts;
    open(doc);
    type("txtFind", "a");
    chooseReplaceTab();
    type("txtReplace", "aa");
    control<QRadioButton>("optDirection0")->click();
    doc.editor->select(2, 1);
    click("cmdReplace");
    EXPECT_EQ(doc.text(), "a-aa");
    EXPECT_EQ(doc.editor->SelStart(), 0);
}

struct ReplaceAllCase {
    const char *text, *find, *replacement;
    const char *expected;
    const char *message;
};
// Four single-letter matches give a count of 4. "aaaa" holds two non-overlapping "aa", giving "bb"
// and a count of 2. With no match, a different closing message is shown.
const ReplaceAllCase kReplaceAllCases[] = {
    {"aaaa", "a", "", "", "Pelorin has completed searching the document.  A total of  4 replacements were made."},
    {"aaaa", "aa", "b", "bb", "Pelorin has completed searching the document.  A total of  2 replacements were made."},
    {"abcabc", "x", "y", "abcabc", "Pelorin has finished searching the document."},
};

// After the message ReplaceCount is back to 0. The window is closed inside the loop so that each
// case opens a new one.
TEST_F(FindWindow, ReplaceAllEndsWithItsCount) {
    for (const ReplaceAllCase &c : kReplaceAllCases) {
        SCOPED_TRACE(c.text + std::string(" / ") + c.find);
        TestDocument doc(c.text);
        ScriptedPrompts prompts;
        open(doc);
        type("txtFind", c.find);
        chooseReplaceTab();
        type("txtReplace", c.replacement);
        click("cmdReplaceAll");
        EXPECT_EQ(doc.text(), c.expected);
        EXPECT_EQ(prompts.shown, QStringList{c.message});
        EXPECT_EQ(searchState().ReplaceCount, 0);
        EXPECT_EQ(searchState().SearchText, c.find);
        frmFindReplace::current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Cancel stores the find text and the case box even when the box was ticked without a click, and
// the window is deleted.
TEST_F(FindWindow, CancelKeepsTheFindTextAndCaseAndDropsTheWindow) {
    TestDocument doc("text");
    open(doc);
    type("txtFind", "kept");
    control<QCheckBox>("chkCase")->setChecked(true);  // set without a click: Cancel stores it
    click("cmdCancel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFindReplace::current(), nullptr);
    EXPECT_EQ(searchState().SearchText, "kept");
    EXPECT_EQ(searchState().SearchMatchCase, 1);

    // The next opening loads it afresh; the close box stores nothing.
    frmFindReplace *w = open(doc);
    EXPECT_FALSE(control<QCheckBox>("chkCase")->isChecked());
    type("txtFind", "dropped");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFindReplace::current(), nullptr);
    EXPECT_EQ(searchState().SearchText, "kept");
}

TEST_F(FindWindow, DoesNothingWithoutADocument) {
    TestDocument doc("aaa");
    ScriptedPrompts prompts;
    open(doc);
    type("txtFind", "a");
    // The provider is cleared after the window opened, so all three buttons stay enabled yet write
    // nothing and show nothing.
    setActiveDocumentProvider(nullptr, nullptr);
    click("cmdFind");
    chooseReplaceTab();
    click("cmdReplace");
    click("cmdReplaceAll");
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(doc.text(), "aaa");
}

TEST_F(FindWindow, FindNextWithoutASearchTextOpensTheWindow) {
    TestDocument doc("text");
    searchState().LastSearchText = "te";
    // FindNextCommand opens the window here, with LastSearchText selected in the find box.
    FindNextCommand(doc.window.get());
    ASSERT_NE(frmFindReplace::current(), nullptr);
    EXPECT_EQ(control<QLineEdit>("txtFind")->selectedText(), "te");
}
}  // namespace

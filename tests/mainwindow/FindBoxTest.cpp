/*
 * Tests the find box in two ways: the list rule recentSearchWordsAfter on its own, and a FindBox
 * attached to an editable QComboBox, where Return searches the active document forwards ignoring
 * case. Return also updates the five recent words and writes them to the settings keys
 * SearchKeyword 1 to 5. The fixture clears settings and search state, gives the combo five empty
 * items as the main window's find box has, and attaches the helper. stored() reads a key back with
 * "<missing>" as its default, so a key never written can be told apart from one written empty.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "mainwindow/FindBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/FindEngine.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// One row of the list rule: the list before, the word entered, and the list expected after it.
struct RecentCase {
    const char *name;
    QStringList before;
    const char *word;
    QStringList after;
};

// The recent-word rules: the word goes first, the entries close up behind it, five in all.
const RecentCase kRecentCases[] = {
    {"a new word pushes the fifth out", {"one", "two", "three", "four", "five"}, "six",
     {"six", "one", "two", "three", "four"}},
    {"a word equal to entry 3 but for case moves to the front as typed", {"one", "two", "three", "four", "five"},
     "THREE", {"THREE", "one", "two", "four", "five"}},
    {"a word equal to entry 2", {"one", "two", "three", "four", "five"}, "two", {"two", "one", "three", "four", "five"}},
    {"a word equal to entry 4", {"one", "two", "three", "four", "five"}, "Four", {"Four", "one", "two", "three", "five"}},
    {"a word equal to entry 5", {"one", "two", "three", "four", "five"}, "five", {"five", "one", "two", "three", "four"}},
    {"a word equal to entry 1 but for case changes nothing", {"one", "two", "three", "four", "five"}, "ONE",
     {"one", "two", "three", "four", "five"}},
    {"empty entries stay as empty lines", {"", "", "", "", ""}, "a", {"a", "", "", "", ""}},
    {"empty entries move down like words", {"a", "", "b", "", ""}, "c", {"c", "a", "", "b", ""}},
    {"only the first of two equal entries goes", {"a", "b", "c", "x", "X"}, "x", {"x", "a", "b", "c", "X"}},
    {"a short list counts as five with empty ends", {"a"}, "b", {"b", "a", "", "", ""}},
};

// "<missing>" is returned only when the key is absent. That is how the tests show a search that
// did not rewrite the keys, since an empty entry is stored as an empty value.
QString stored(int k) { return SettingsStore::get(Section::Miscellaneous, Key::SearchKeyword(k), QStringLiteral("<missing>")); }

// An editable combo box as the main window makes its find box, with the find-box behaviour.
class FindBoxTest : public ::testing::Test {
protected:
    // Five empty items give the list its full length before any word is entered, so the first word
    // yields "Banana||||" rather than a shorter list.
    void SetUp() override {
        SettingsStore::clearAll();
        resetSearchStateForTest();
        combo = std::make_unique<QComboBox>();
        combo->setEditable(true);
        combo->addItems({QString(), QString(), QString(), QString(), QString()});
        combo->show();
        // box is the helper the later tests read recentSearchWords from; attaching again must hand
        // back this same pointer.
        box = FindBox::attach(combo.get());
    }
    // Replaces every item, so a test can start from a chosen recent list.
    void fill(const QStringList &words) {
        combo->clear();
        combo->addItems(words);
    }
    // Sets the edit text and presses Return, the path a user takes to run a search from the box.
    void enter(const QString &text) {
        combo->setEditText(text);
        QTest::keyClick(combo.get(), Qt::Key_Return);
    }
    std::unique_ptr<QComboBox> combo;
    FindBox *box = nullptr;
    ScriptedPrompts prompts;
};
}

// The rows are compared as lists joined with '|', so empty entries show up as adjacent bars and
// the row name tells which rule failed.
TEST(RecentSearchWords, FollowTheListRules) {
    for (const RecentCase &c : kRecentCases)
        EXPECT_EQ(recentSearchWordsAfter(c.before, QLatin1String(c.word)).join('|').toStdString(),
                  c.after.join('|').toStdString())
            << c.name;
}

// A second attach returns the existing helper. No completer and NoInsert mean the combo never adds
// the typed text itself; the list changes only through the recent-word rule.
TEST_F(FindBoxTest, AttachingTwiceGivesOneHelperAndNoCompletion) {
    EXPECT_EQ(FindBox::attach(combo.get()), box);
    EXPECT_EQ(combo->completer(), nullptr);
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
}

// "Banana" matches "banana" at 2 with length 6 while ignoring case. The next Return finds "BANANA"
// at 15, and the one after reaches the end: one message, the selection left at 15, and the list
// unchanged because the word already heads it.
TEST_F(FindBoxTest, EnterSearchesForwardsIgnoringCaseAndRemembersTheWord) {
    TestDocument doc("A banana and a BANANA.");
    doc.editor->setSelStart(0);
    enter(QStringLiteral("Banana"));
    EXPECT_EQ(doc.editor->SelStart(), 2);
    EXPECT_EQ(doc.editor->SelLength(), 6);
    EXPECT_EQ(searchState().SearchText.toStdString(), "Banana");
    EXPECT_EQ(searchState().LastSearchText.toStdString(), "Banana");
    EXPECT_EQ(box->recentSearchWords().join('|').toStdString(), "Banana||||");
    EXPECT_EQ(combo->currentText().toStdString(), "Banana");
    EXPECT_EQ(stored(1).toStdString(), "Banana");
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(stored(k).toStdString(), "") << "key " << k;  // empty entries are stored empty

    // Enter again finds the next one; past the last the engine reports the end and the
    // selection stays.
    QTest::keyClick(combo.get(), Qt::Key_Return);
    EXPECT_EQ(doc.editor->SelStart(), 15);
    QTest::keyClick(combo.get(), Qt::Key_Return);
    EXPECT_EQ(doc.editor->SelStart(), 15);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].toStdString(), "Pelorin has finished searching the document.");
    EXPECT_EQ(box->recentSearchWords().join('|').toStdString(), "Banana||||");
}

// An empty box sets no search text, leaves the caret at 1 and writes no key.
TEST_F(FindBoxTest, EnterInAnEmptyBoxDoesNothing) {
    TestDocument doc("text");
    doc.editor->setSelStart(1);
    enter(QString());
    EXPECT_EQ(searchState().SearchText.toStdString(), "");
    EXPECT_EQ(doc.editor->SelStart(), 1);
    EXPECT_EQ(stored(1).toStdString(), "<missing>");
}

// "w1" equals the first entry, so it is searched ("W1" at 3) but neither the list nor the keys
// change. "W3" matches entry 3 but for case, moves to the front as typed, and then all five keys
// are written in list order.
TEST_F(FindBoxTest, AWordEqualToTheFirstEntryIsSearchedButTheListStays) {
    fill({"w1", "w2", "w3", "w4", "w5"});
    TestDocument doc("xx W1 yy");
    enter(QStringLiteral("w1"));
    EXPECT_EQ(doc.editor->SelStart(), 3);
    EXPECT_EQ(box->recentSearchWords().join('|').toStdString(), "w1|w2|w3|w4|w5");
    EXPECT_EQ(stored(1).toStdString(), "<missing>");  // the keys are not rewritten

    enter(QStringLiteral("W3"));
    EXPECT_EQ(box->recentSearchWords().join('|').toStdString(), "W3|w1|w2|w4|w5");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(stored(k), box->recentSearchWords()[k - 1]) << "key " << k;
}

// With the provider cleared there is no document to search, so no end-of-search message appears,
// yet the search text and key 1 are still set.
TEST_F(FindBoxTest, WithNoDocumentEnterOnlySetsTheSearchTextAndTheList) {
    setActiveDocumentProvider(nullptr, nullptr);
    enter(QStringLiteral("word"));
    EXPECT_EQ(searchState().SearchText.toStdString(), "word");
    EXPECT_EQ(stored(1).toStdString(), "word");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A focus-in event sent straight to the combo is enough to raise the shared FindBoxHasFocus flag.
TEST_F(FindBoxTest, TakingTheFocusQuietsTheTypingAids) {
    services().FindBoxHasFocus = false;
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(combo.get(), &focus);
    EXPECT_TRUE(services().FindBoxHasFocus);
}

/*
 * Tests for the date stamp: the pure text builder `dateStampText` against each of the eight
 * entries from `dateStampEntries`, and the `DateTime` dialog that inserts a stamp at the caret or
 * over the selection. The `DateStamp` fixture pins the locale and the clock in `SetUp` and
 * releases both in `TearDown`. Each dialog test builds its `TestDocument` before the dialog, so
 * the dialog writes into that document.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "dialogs/text/DateStampText.h"
#include "dialogs/text/DateTime.h"
#include "platform/DateFormat.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Builds a local date and time with zero seconds, which keeps the case tables short.
QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

// Names in English and a fixed moment, whatever the machine's language and time.
class DateStamp : public ::testing::Test {
protected:
    void SetUp() override {
        // The C locale gives English day and month names, so the expected strings hold on any
        // machine.
        QLocale::setDefault(QLocale::c());
        // Every stamp in the dialog tests is taken from this fixed moment, 2005-05-28 22:30.
        setClockForTest(at(2005, 5, 28, 22, 30));
    }
    void TearDown() override {
        // Hands the clock an empty QDateTime and restores the system locale, so neither setting
        // carries into other tests.
        setClockForTest(QDateTime());
        QLocale::setDefault(QLocale::system());
    }
};
}

// Each row picks an entry by index and a moment. The June rows show how padding differs: entry 2
// writes "02/6/05" (two-digit day, bare month), while entry 1 writes "6/02/05". Entry 6 uses a
// 12-hour clock, so 0:07 becomes "12:07 AM". Entry 7 puts two spaces between the date and the
// time.
TEST_F(DateStamp, WritesEachOfTheEightFormats) {
    const struct {
        int entry;
        QDateTime when;
        const char *expected;
    } cases[] = {
        {0, at(2005, 5, 28, 22, 30), "Updated Saturday, May 28, 2005"},
        {1, at(2005, 5, 28, 22, 30), "Updated 5/28/05"},
        {2, at(2005, 5, 28, 22, 30), "Updated 28/5/05"},
        {3, at(2005, 5, 28, 22, 30), "Updated May 28, 2005"},
        {4, at(2005, 5, 28, 22, 30), "Updated 28 May 2005"},
        {5, at(2005, 5, 28, 22, 30), "Updated May 2005"},
        {6, at(2005, 5, 28, 22, 30), "Updated 10:30 PM"},
        {7, at(2005, 5, 28, 22, 30), "Updated 5/28/05  10:30 PM"},
        {2, at(2005, 6, 2, 9, 5), "Updated 02/6/05"},
        {1, at(2005, 6, 2, 9, 5), "Updated 6/02/05"},
        {6, at(2005, 6, 2, 9, 5), "Updated 9:05 AM"},
        {6, at(2005, 6, 2, 0, 7), "Updated 12:07 AM"},
        {7, at(2010, 12, 31, 12, 0), "Updated 12/31/10  12:00 PM"},
    };
    const QStringList entries = dateStampEntries();
    // The ASSERT stops the test before the loop could index past the end of a shorter list.
    ASSERT_EQ(entries.size(), 8);
    for (const auto &c : cases)
        EXPECT_EQ(dateStampText(entries[c.entry], "Updated", c.when), c.expected) << c.entry;
    // An entry is passed as its text, not as its index. An empty caption still leaves the
    // separating space before the date.
    EXPECT_EQ(dateStampText("5/28/05", "", at(2005, 5, 28, 22, 30)), " 5/28/05");  // the blank stays
}

// The caption box opens fully selected, so typing replaces it. OK with no format shows the prompt,
// leaves the document alone and keeps the dialog open, with result still Rejected. Only after
// choosing a format does OK write the caption, a space and the stamp, and then accept.
TEST_F(DateStamp, AsksForAFormatFirst) {
    TestDocument doc("<P>|</P>");
    doc.caretAt("|");
    ScriptedPrompts prompts;
    DateTime d;
    EXPECT_EQ(d.Text1->text(), "This page last updated");
    EXPECT_EQ(d.Text1->selectedText(), "This page last updated");
    EXPECT_EQ(d.Combo1->currentText(), "");
    d.Command1->click();
    EXPECT_EQ(prompts.shown, QStringList{"Select a Date/Time format."});
    EXPECT_EQ(doc.text(), "<P></P>");
    EXPECT_EQ(d.result(), QDialog::Rejected);  // still open
    d.Combo1->setCurrentIndex(1);
    d.Command1->click();
    EXPECT_EQ(doc.text(), "<P>This page last updated 5/28/05</P>");
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The stamp is plain text, so both tag cases must give the same output. With a blank caption the
// leading space stays. The caret lands at 21: 3 for "<P>" plus 18 for " 5/28/05  10:30 PM".
TEST_F(DateStamp, ReplacesTheSelectionAsPlainTextInBothTagCases) {
    for (qint16 upper : {0, 1}) {
        TestDocument doc("<P>old</P>");
        settings().TagCaseUpper = upper;
        doc.select("old");
        DateTime d;
        d.Text1->setText("");
        d.Combo1->setCurrentIndex(7);
        d.Command1->click();
        EXPECT_EQ(doc.text(), "<P> 5/28/05  10:30 PM</P>");
        EXPECT_EQ(doc.editor->SelStart(), 21);  // the caret ends after the stamp
    }
}

// Command2 is the cancel button here. Even with a format chosen, it writes nothing.
TEST_F(DateStamp, CancelWritesNothing) {
    TestDocument doc("x");
    DateTime d;
    d.Combo1->setCurrentIndex(0);
    d.Command2->click();
    EXPECT_EQ(doc.text(), "x");
}

/*
 * Runs the `DateTime` dialog tests on the `DateStamp` fixture from DateStampFixture.h. The tests
 * cover the prompt shown when no format is chosen, replacing a selection in both tag cases, and
 * cancelling. Each test creates its `TestDocument` before the dialog, and the dialog writes into
 * it.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "DateStampFixture.h"

#include "dialogs/text/DateTime.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The prompt appears only while the format combo is blank. Until a format is chosen the dialog
// stays open with result Rejected, and the page stays unchanged.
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

// The caret offset 21 is the 3 characters of "<P>" plus the 18 of " 5/28/05  10:30 PM". The output
// is the same in both tag cases because the stamp holds no tags.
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

// Cancelling after choosing entry 0 must leave "x" untouched.
TEST_F(DateStamp, CancelWritesNothing) {
    TestDocument doc("x");
    DateTime d;
    d.Combo1->setCurrentIndex(0);
    d.Command2->click();
    EXPECT_EQ(doc.text(), "x");
}

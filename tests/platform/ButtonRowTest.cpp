/*
 * Tests makeButtonRow, which puts OK, Cancel and help buttons on a dialog under the given object
 * names and hands them back in a ButtonRow. RowDialog builds a shown dialog with a focused text
 * box, so that a typed Enter reaches the dialog as a user's would. The tests check the buttons'
 * names, captions and tip, which button Enter presses, that a null name leaves its button out, and
 * where line() and column() place each button.
 */
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ButtonRow.h"

namespace {

// A dialog with a text box and a button row; Enter is typed into the box, as a user does.
struct RowDialog {
    explicit RowDialog(EnterKey enter) {
        box = new QLineEdit(&dialog);
        row = makeButtonRow(&dialog, "cmdOK", "cmdCancel", "cmdHelp", kHelpTip, enter);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addLayout(row.line());
        // The dialog is shown before the box takes focus, so that the key click in pressesOfEnter
        // lands in a box that really holds focus.
        dialog.show();
        box->setFocus();
    }
    // How often each button was pressed by one Enter in the text box.
    std::pair<int, int> pressesOfEnter() {
        // The spies are attached before the key is typed, so every click it causes is counted; a
        // result of (1, 0) means OK was pressed once and Cancel never.
        QSignalSpy ok(row.ok, &QPushButton::clicked), cancel(row.cancel, &QPushButton::clicked);
        QTest::keyClick(box, Qt::Key_Return);
        return {int(ok.count()), int(cancel.count())};
    }
    QDialog dialog;
    QLineEdit *box = nullptr;
    ButtonRow row;
};

TEST(ButtonRow, MakesTheNamedButtonsOnTheDialog) {
    RowDialog d(EnterKey::PressesOK);
    EXPECT_EQ(d.dialog.findChild<QPushButton *>("cmdOK"), d.row.ok);
    EXPECT_EQ(d.dialog.findChild<QPushButton *>("cmdCancel"), d.row.cancel);
    EXPECT_EQ(d.dialog.findChild<QToolButton *>("cmdHelp"), d.row.help);
    EXPECT_EQ(d.row.ok->text(), "&OK");
    EXPECT_EQ(d.row.cancel->text(), "&Cancel");
    EXPECT_EQ(d.row.help->text(), "?");
    EXPECT_EQ(d.row.help->toolTip(), "Click here for help...");
}

TEST(ButtonRow, EnterPressesOKOrNothing) {
    RowDialog pressesOK(EnterKey::PressesOK);
    EXPECT_EQ(pressesOK.pressesOfEnter(), std::make_pair(1, 0));
    RowDialog pressesNothing(EnterKey::PressesNothing);
    EXPECT_EQ(pressesNothing.pressesOfEnter(), std::make_pair(0, 0));
}

TEST(ButtonRow, ANullNameLeavesThatButtonOut) {
    QDialog dialog;
    const ButtonRow row = makeButtonRow(&dialog, "Command1", nullptr);
    EXPECT_NE(row.ok, nullptr);
    EXPECT_EQ(row.cancel, nullptr);
    EXPECT_EQ(row.help, nullptr);
    // One push button and no tool button exist, so a null name makes no widget at all, not even a
    // hidden one.
    EXPECT_EQ(dialog.findChildren<QPushButton *>().size(), 1);
    EXPECT_TRUE(dialog.findChildren<QToolButton *>().isEmpty());
    // The layouts skip what is missing: OK and a stretch on a line, OK and a stretch in a column.
    QHBoxLayout *line = row.line();
    EXPECT_EQ(line->count(), 2);
    QVBoxLayout *column = row.column();
    EXPECT_EQ(column->count(), 2);
    // Neither layout was added to a parent layout, so the test owns both and deletes them.
    delete line;
    delete column;
}

TEST(ButtonRow, TheLineHasHelpLeftAndTheColumnHasItAtTheFoot) {
    QDialog dialog;
    const ButtonRow row = makeButtonRow(&dialog, "cmdOK", "cmdCancel", "cmdHelp");
    QHBoxLayout *line = row.line();
    // There are four items for three buttons: the unchecked item, index 1 here and index 2 in the
    // column, holds no button.
    ASSERT_EQ(line->count(), 4);
    EXPECT_EQ(line->itemAt(0)->widget(), row.help);
    EXPECT_EQ(line->itemAt(2)->widget(), row.ok);
    EXPECT_EQ(line->itemAt(3)->widget(), row.cancel);
    delete line;
    QVBoxLayout *column = row.column();
    ASSERT_EQ(column->count(), 4);
    EXPECT_EQ(column->itemAt(0)->widget(), row.ok);
    EXPECT_EQ(column->itemAt(1)->widget(), row.cancel);
    EXPECT_EQ(column->itemAt(3)->widget(), row.help);
    delete column;
}

}  // namespace

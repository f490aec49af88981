/*
 * Drives TableSizeForm, the table-size dialog, through its two presentations: a four-page wizard
 * and a one-page form, chosen by the beginner's wizard setting. Tests type into controls by name
 * through the fixture helpers, press buttons, and then check the scripted messages shown, page,
 * focus and enabled state. Some tests also check the strings and counts written to tableModel() on
 * accept or cancel. Each test builds its own TableTest, so settings and the table model start
 * clean.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "platform/HeadingBand.h"
#include "platform/UpDown.h"
#include "services/ColorSwatchLabel.h"
#include "support/CaptionFits.h"
#include "tables/TableFixture.h"
#include "tables/TableSizeForm.h"

namespace {

// The wizard's refusal texts; kRowsOver comes up while typing, the other two when Next checks the
// boxes.
const char *const kRowsRefused = "Enter a number between 1 and 100 for table rows.";
const char *const kColumnsRefused = "Enter a number between 1 and 100 for table columns.";
const char *const kRowsOver = "Enter a number between 1 and 100 for the number of table rows.";

// Walks the wizard from page 1 to its end with the other pages as they open.
bool finishWizard(TableSizeForm &f) {
    // Command7 leaves page 1; if the counts are refused the page stays 1 and the walk stops with
    // false before reaching Command1.
    click(f, "Command7");
    if (f.currentPage() != 2)
        return false;
    click(f, "Command3");
    click(f, "Command4");
    return clickAccepts(f, "Command1");
}

// ---- Which presentation ----

TEST(TableSizeForm, TheColourButtonsShowTheirWholeCaptionInTheSmallestWindow) {
    // Page 4 is reached through Command7, Command3 and Command4; the window then shrinks to its
    // minimum size and events are processed, so the labels are checked at their final layout.
    TableTest t;
    TableSizeForm f;
    f.show();
    type(f, "Text9", "2");
    type(f, "Text10", "2");
    for (const char *button : {"Command7", "Command3", "Command4"})
        click(f, button);
    ASSERT_EQ(f.currentPage(), 4);
    f.resize(f.minimumSize());
    QApplication::processEvents();
    for (const char *name : {"Label15", "Label16", "Label17", "Label18"})
        EXPECT_TRUE(captionFits(child<ColorSwatchLabel>(f, name))) << name;
}

TEST(TableSizeForm, TheSettingChoosesTheWizardOrTheFormAtEveryOpening) {
    struct Case { const char *stored; bool wizard; };
    // Only a missing value, "on" or "" opens the wizard; the check is case-sensitive, so "On"
    // opens the form, as do "off" and "1".
    for (const Case c : {Case{nullptr, true}, Case{"on", true}, Case{"", true}, Case{"On", false}, Case{"off", false},
                         Case{"1", false}}) {
        TableTest t;
        if (c.stored)
            TableTest::useWizard(c.stored);
        TableSizeForm f;
        EXPECT_EQ(f.isWizard(), c.wizard) << (c.stored ? c.stored : "missing");
        // The heading band is shown only in the wizard; picStep1 and picForm are the stacked pages
        // each presentation opens on.
        EXPECT_EQ(f.lblHeadingBkg->isVisibleTo(&f), c.wizard);
        EXPECT_EQ(f.pages->currentWidget()->objectName(), c.wizard ? "picStep1" : "picForm");
    }
}

// ---- The wizard's counts ----

struct WizardCount {
    const char *typed;
    QStringList messages;
    // Expected row count after finishing; the columns box always holds 4 and must store 5.
    int storedRows;  // 0: page 1 stays
};

TEST(TableSizeForm, TheWizardRefusesRowCountsAndRoundsTheRest) {
    // Whole numbers are stored one higher: 3 gives 4 and 100 gives 101. The fractional inputs 2.5
    // and 1.5 store 4 and 2. Empty, non-numeric, negative, zero, 0.5 and trailing letters are
    // refused.
    const WizardCount cases[] = {
        {"", {kRowsRefused}, 0},   {"abc", {kRowsRefused}, 0}, {"-2", {kRowsRefused}, 0}, {"0", {kRowsRefused}, 0},
        {"0.5", {kRowsRefused}, 0}, {"12abc", {kRowsRefused}, 0}, {"2.5", {}, 4},           {"1.5", {}, 2},
        {"3", {}, 4},               {"100", {}, 101},
        {"101", {kRowsOver, kRowsRefused}, 0},  // refused as it is typed, then as an empty box
    };
    for (const WizardCount &c : cases) {
        TableTest t;
        TableSizeForm f;
        f.show();
        type(f, "Text9", c.typed);
        type(f, "Text10", "4");
        click(f, "Command7");
        EXPECT_EQ(t.messages.shown, c.messages) << c.typed;
        // On a refusal the wizard stays on page 1, empties the rows box and gives it focus for
        // retyping.
        if (c.storedRows == 0) {
            EXPECT_EQ(f.currentPage(), 1) << c.typed;
            EXPECT_EQ(f.Text9->text(), "") << c.typed;
            EXPECT_EQ(f.focusWidget(), f.Text9) << c.typed;
            continue;
        }
        // ASSERT stops the case here, since the remaining clicks need page 2.
        ASSERT_EQ(f.currentPage(), 2) << c.typed;
        click(f, "Command3");
        click(f, "Command4");
        EXPECT_TRUE(clickAccepts(f, "Command1"));
        EXPECT_EQ(tableModel().TableRows, c.storedRows) << c.typed;
        EXPECT_EQ(tableModel().TableColumns, 5) << c.typed;
    }
}

// Valid rows with refused columns: only the columns box is emptied and focused, and just the
// columns message is shown.
TEST(TableSizeForm, TheWizardChecksColumnsAfterRows) {
    TableTest t;
    TableSizeForm f;
    f.show();
    type(f, "Text9", "3");
    type(f, "Text10", "-2");
    click(f, "Command7");
    EXPECT_EQ(t.messages.shown, QStringList{kColumnsRefused});
    EXPECT_EQ(f.Text10->text(), "");
    EXPECT_EQ(f.Text9->text(), "3");
    EXPECT_EQ(f.focusWidget(), f.Text10);
    EXPECT_EQ(f.currentPage(), 1);
}

// keyClicks types one key at a time: "10" is accepted, and the third digit makes 101, which the
// box refuses at once and clears.
TEST(TableSizeForm, TypingAHundredAndOneEmptiesTheWizardBoxAsTheThirdDigitArrives) {
    TableTest t;
    TableSizeForm f;
    f.show();
    f.Text9->setFocus();
    QTest::keyClicks(f.Text9, "10");
    EXPECT_TRUE(t.messages.shown.isEmpty());
    QTest::keyClick(f.Text9, '1');
    EXPECT_EQ(t.messages.shown, QStringList{kRowsOver});
    EXPECT_EQ(f.Text9->text(), "");
    // setText also triggers the check, so 150 in the columns box is refused the same way.
    type(f, "Text10", "150");
    EXPECT_EQ(t.messages.shown.last(), "Enter a number between 1 and 100 for the number of table columns.");
    EXPECT_EQ(f.Text10->text(), "");
}

// ---- The wizard's pages ----

TEST(TableSizeForm, TheWizardMovesBetweenItsPagesWithTheirHeadingsAndFocus) {
    // Command10 is disabled on page 1. Each page, reached forwards or backwards, gets "Step n" as
    // heading and focus on its first field; only page 1 has the rows-and-columns sub-heading.
    TableTest t;
    TableSizeForm f;
    f.show();
    EXPECT_FALSE(child<QPushButton>(f, "Command10")->isEnabled());
    EXPECT_EQ(f.lblHeadingBkg->lblHeading->text(), "Step 1");
    type(f, "Text9", "2");
    type(f, "Text10", "2");
    struct Move { const char *button; int page; const char *focus; };
    // Command7, Command3 and Command4 go forward from pages 1, 2 and 3; Command8, Command6 and
    // Command5 go back from pages 2, 3 and 4.
    const Move moves[] = {{"Command7", 2, "Text1"}, {"Command8", 1, "Text9"},  {"Command7", 2, "Text1"},
                          {"Command3", 3, "Combo3"}, {"Command6", 2, "Text1"}, {"Command3", 3, "Combo3"},
                          {"Command4", 4, "Text4"},  {"Command5", 3, "Combo3"}};
    for (const Move &m : moves) {
        click(f, m.button);
        EXPECT_EQ(f.currentPage(), m.page) << m.button;
        EXPECT_EQ(f.lblHeadingBkg->lblHeading->text(), QString("Step %1").arg(m.page)) << m.button;
        EXPECT_EQ(f.lblHeadingBkg->lblSubHeading->text().startsWith("Enter the number of Rows"), m.page == 1);
        if (m.page > 1)
            EXPECT_EQ(f.lblHeadingBkg->lblSubHeading->text(), "The following properties are optional.");
        EXPECT_EQ(f.focusWidget()->objectName(), m.focus) << m.button;
    }
    EXPECT_TRUE(t.messages.shown.isEmpty());
}

// The location combo is enabled only while the caption text is non-empty, and any edit of the
// caption selects "Above the table" again.
TEST(TableSizeForm, TheCaptionLocationFollowsEveryEditOfTheCaption) {
    TableTest t;
    TableSizeForm f;
    EXPECT_FALSE(f.cmbCaptionLocation->isEnabled());
    type(f, "Text1", "S");
    EXPECT_TRUE(f.cmbCaptionLocation->isEnabled());
    EXPECT_EQ(f.cmbCaptionLocation->currentText(), "Above the table");
    f.cmbCaptionLocation->setCurrentIndex(1);
    type(f, "Text1", "Sa");  // editing the caption puts it above again
    EXPECT_EQ(f.cmbCaptionLocation->currentText(), "Above the table");
    type(f, "Text1", "");
    EXPECT_FALSE(f.cmbCaptionLocation->isEnabled());
    // Emptying the caption also blanks the combo's text, not just disables it.
    EXPECT_EQ(f.cmbCaptionLocation->currentText(), "");
}

// With the default border "0" the three border-colour boxes, their colour labels and lblText5 are
// disabled; the background box Text4 is always usable.
TEST(TableSizeForm, TheWizardsBorderColoursAreUsableOnlyWithABorder) {
    TableTest t;
    TableSizeForm f;
    EXPECT_EQ(f.cmbBorderSize->currentText(), "0");
    for (const char *name : {"Text5", "Text7", "Text8", "Label16", "Label17", "Label18", "lblText5"})
        EXPECT_FALSE(child(f, name)->isEnabled()) << name;
    EXPECT_TRUE(child(f, "Text4")->isEnabled());
    struct Case { const char *size; bool enabled; };
    // The border text decides: "2" and "1px" enable the fields, while " 0 ", "" and "0" disable
    // them, so the check sees past blanks and trailing units.
    for (const Case c : {Case{"2", true}, Case{" 0 ", false}, Case{"", false}, Case{"1px", true}, Case{"0", false}}) {
        typeCombo(f, "cmbBorderSize", c.size);
        for (const char *name : {"Text5", "Text7", "Text8", "Label16", "Label17", "Label18", "lblText8"})
            EXPECT_EQ(child(f, name)->isEnabled(), c.enabled) << c.size << " " << name;
    }
    // Picking from the list has the same effect as typing.
    f.cmbBorderSize->setCurrentIndex(3);  // picking an entry
    EXPECT_TRUE(f.Text5->isEnabled());
}

// Rows 3 and columns 4 store 4 and 5; attribute names are written in upper case with TagCaseUpper
// off, while the caption is lower-cased.
TEST(TableSizeForm, FinishingTheWizardStoresEveryTableString) {
    TableTest t;
    settings().TagCaseUpper = 0;
    TableSizeForm f;
    f.show();
    type(f, "Text9", "3");
    type(f, "Text10", "4");
    click(f, "Command7");
    type(f, "Text1", "Sales");
    f.cmbCaptionLocation->setCurrentIndex(1);
    typeCombo(f, "cmbBorderSize", "2");
    click(f, "Command3");
    typeCombo(f, "Combo3", "80%");
    typeCombo(f, "Combo4", "120");
    type(f, "Text2", "3");
    type(f, "Text3", "4");
    click(f, "Command4");
    type(f, "Text4", "FF0000");
    type(f, "Text5", "00FF00");
    type(f, "Text8", "0000FF");
    EXPECT_TRUE(clickAccepts(f, "Command1"));
    const TableModel &m = tableModel();
    EXPECT_EQ(m.TableRows, 4);
    EXPECT_EQ(m.TableColumns, 5);
    EXPECT_EQ(m.TableBorderAttribute, " BORDER=\"2\"");
    EXPECT_EQ(m.TableWidthAttribute, " WIDTH=\"80%\"");
    EXPECT_EQ(m.TableHeightAttribute, " HEIGHT=\"120\"");
    EXPECT_EQ(m.TableCellSpacingAttribute, " CELLSPACING=\"3\"");
    EXPECT_EQ(m.TableCellPaddingAttribute, " CELLPADDING=\"4\"");
    EXPECT_EQ(m.TableBgColorAttribute, " BGCOLOR=\"#FF0000\"");
    EXPECT_EQ(m.TableBorderColorAttribute, " BORDERCOLOR=\"#00FF00\"");
    // Text7 was left empty, so its attribute is an empty string, not BORDERCOLORLIGHT="".
    EXPECT_EQ(m.TableBorderColorLightAttribute, "");
    EXPECT_EQ(m.TableBorderColorDarkAttribute, " BORDERCOLORDARK=\"#0000FF\"");
    // Caption location index 1 gives align="bottom"; the caption starts with CR LF so it lands on
    // its own line after the start tag.
    EXPECT_EQ(m.TableCaption, "\r\n<caption align=\"bottom\">Sales</caption>");
}

TEST(TableSizeForm, ABorderSizeSetBackToZeroDropsTheColoursTypedMeanwhile) {
    TableTest t;
    TableSizeForm f;
    type(f, "Text9", "1");
    type(f, "Text10", "1");
    typeCombo(f, "cmbBorderSize", "3");
    type(f, "Text5", "00FF00");
    // Text5 still holds 00FF00, but border 0 leaves its BORDERCOLOR out of the stored strings.
    typeCombo(f, "cmbBorderSize", "0");
    EXPECT_TRUE(finishWizard(f));
    EXPECT_EQ(tableModel().TableBorderAttribute, " BORDER=\"0\"");
    EXPECT_EQ(tableModel().TableBorderColorAttribute, "");
}

TEST(TableSizeForm, ColourButtonsPutTheChosenColourIntoTheirBoxes) {
    TableTest t;
    TableSizeForm f;
    f.show();
    // The scripted colour dialog answers once with this colour; the second click finds no answer
    // and counts as a cancel.
    t.dialogs.colorAnswers << QColor(0x12, 0x34, 0x56);
    emit f.Label15->clicked();
    // The chosen colour is written as six hex digits without #, the box gets focus, and the
    // label's background shows the colour.
    EXPECT_EQ(f.Text4->text(), "123456");
    EXPECT_EQ(f.focusWidget(), f.Text4);
    EXPECT_EQ(f.Label15->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    emit f.Label15->clicked();  // cancelled: nothing changes
    EXPECT_EQ(f.Text4->text(), "123456");
}

// ---- The one-page form ----

struct FormCountCase {
    const char *typed;
    QStringList messages;
    // Expected rows-box text after Continue: the form empties it only when it refuses the number.
    const char *boxAfter;  // the rows box after Continue
    // Expected TableRows on accept; 0 means Continue was refused and the preset count of 7 stays.
    int storedRows;        // 0: the form stays open
};

TEST(TableSizeForm, TheFormReadsRowCountsAsTheWizardCannot) {
    // Empty and "abc" store 11, the same as the untouched columns box, with no message; the form
    // caps counts at 50, so 50 gives 51 and 51 is refused, and 101 is first lowered to 100 while
    // typing.
    const FormCountCase cases[] = {
        {"", {}, "", 11},
        {"abc", {}, "abc", 11},  // no number at all reads as an empty box
        {"-2", {kRowsRefused}, "", 0},
        {"-3", {kRowsRefused}, "", 0},
        {"0.4", {kRowsRefused}, "", 0},
        {"0.5", {kRowsRefused}, "", 0},
        {"12abc", {kRowsRefused}, "", 0},
        {"2.5", {}, "2.5", 4},
        {"50", {}, "50", 51},
        {"51", {"The maximum number of table rows is 50."}, "51", 0},
        {"101", {kRowsOver, "The maximum number of table rows is 50."}, "100", 0},
    };
    for (const FormCountCase &c : cases) {
        TableTest t;
        TableTest::useWizard("off");
        tableModel().TableRows = 7;
        TableSizeForm f;
        f.show();
        // Text12 is the form's rows box, Text11 its columns box.
        type(f, "Text12", c.typed);
        const bool accepted = clickAccepts(f, "Command9");
        EXPECT_EQ(accepted, c.storedRows != 0) << c.typed;
        EXPECT_EQ(t.messages.shown, c.messages) << c.typed;
        EXPECT_EQ(f.Text12->text(), c.boxAfter) << c.typed;
        EXPECT_EQ(tableModel().TableRows, c.storedRows ? c.storedRows : 7) << c.typed;
        if (accepted)
            EXPECT_EQ(tableModel().TableColumns, 11) << c.typed;
    }
}

// Over 100 the form puts 100 in the box instead of emptying it; Continue then refuses the 100 with
// the 50 limit, rows before columns.
TEST(TableSizeForm, TypingOverAHundredIntoTheFormSetsAHundredAndContinueRefusesIt) {
    TableTest t;
    TableTest::useWizard("off");
    TableSizeForm f;
    f.show();
    type(f, "Text12", "101");
    EXPECT_EQ(t.messages.shown, QStringList{kRowsOver});
    EXPECT_EQ(f.Text12->text(), "100");
    type(f, "Text11", "150");
    EXPECT_EQ(f.Text11->text(), "100");
    EXPECT_FALSE(clickAccepts(f, "Command9"));
    EXPECT_EQ(t.messages.shown.last(), "The maximum number of table rows is 50.");
    type(f, "Text12", "5");
    EXPECT_FALSE(clickAccepts(f, "Command9"));
    EXPECT_EQ(t.messages.shown.last(), "The maximum number of table columns is 50.");
    // With 5 rows and 6 columns typed, the stored counts are 6 and 7.
    type(f, "Text11", "6");
    EXPECT_TRUE(clickAccepts(f, "Command9"));
    EXPECT_EQ(tableModel().TableRows, 6);
    EXPECT_EQ(tableModel().TableColumns, 7);
}

// The border tick enables the size box, its up-down, the three border-colour boxes, their labels
// and lblText18, and moves focus to the size box.
TEST(TableSizeForm, TheFormsBorderSwitchesItsFieldsAndGivesABareBorder) {
    TableTest t;
    TableTest::useWizard("off");
    settings().TagCaseUpper = 0;
    TableSizeForm f;
    f.show();
    const char *fields[] = {"Text13", "UpDown3", "Text18", "Text19", "Text20", "Label36", "Label37", "Label38", "lblText18"};
    for (const char *name : fields)
        EXPECT_FALSE(child(f, name)->isEnabled()) << name;
    f.Check2->setChecked(true);
    for (const char *name : fields)
        EXPECT_TRUE(child(f, name)->isEnabled()) << name;
    EXPECT_EQ(f.focusWidget(), f.Text13);
    type(f, "Text18", "FF0000");
    EXPECT_TRUE(clickAccepts(f, "Command9"));
    // The form's border is the bare " BORDER" even with a size box, while the colour follows the
    // lower tag case and gains a #.
    EXPECT_EQ(tableModel().TableBorderAttribute, " BORDER");
    EXPECT_EQ(tableModel().TableBorderColorAttribute, " bordercolor=\"#FF0000\"");
}

TEST(TableSizeForm, AnUncheckedBorderKeepsTheFieldsButWritesNoneOfThem) {
    TableTest t;
    TableTest::useWizard("off");
    TableSizeForm f;
    f.Check2->setChecked(true);
    type(f, "Text13", "3");
    type(f, "Text18", "FF0000");
    // Unticking disables the fields but keeps their text; on Continue no border or border-colour
    // string is written.
    f.Check2->setChecked(false);
    EXPECT_FALSE(f.Text13->isEnabled());
    EXPECT_EQ(f.Text13->text(), "3");
    EXPECT_TRUE(clickAccepts(f, "Command9"));
    EXPECT_EQ(tableModel().TableBorderAttribute, "");
    EXPECT_EQ(tableModel().TableBorderColorAttribute, "");
}

// Option3 and Option4 are the caption-placement radios; they are usable only with a caption, and a
// choice survives while they are disabled.
TEST(TableSizeForm, TheFormsCaptionPlacementIsUsableOnlyWithACaption) {
    TableTest t;
    TableTest::useWizard("off");
    settings().TagCaseUpper = 1;
    TableSizeForm f;
    EXPECT_FALSE(f.Option3->isEnabled());
    type(f, "Text16", "Sales");
    EXPECT_TRUE(f.Option4->isEnabled());
    f.Option4->setChecked(true);
    type(f, "Text16", "");
    EXPECT_FALSE(f.Option4->isEnabled());
    EXPECT_TRUE(f.Option4->isChecked());  // kept while disabled
    type(f, "Text16", "Sales");
    EXPECT_TRUE(clickAccepts(f, "Command9"));
    // Option4 gives ALIGN="Bottom", in upper case because TagCaseUpper is 1.
    EXPECT_EQ(tableModel().TableCaption, "\r\n<CAPTION ALIGN=\"Bottom\">Sales</CAPTION>");
}

// ---- Cancel ----

TEST(TableSizeForm, CancelOnAnyPageEmptiesTheBorderAndColourStringsAndNothingElse) {
    // The four cmdCancel buttons belong to the wizard's pages; Command2 is the form's, reached by
    // storing "no", which is not a wizard value.
    const char *cancels[] = {"cmdCancel(0)", "cmdCancel(1)", "cmdCancel(2)", "cmdCancel(3)", "Command2"};
    for (const char *cancel : cancels) {
        TableTest t;
        if (QString(cancel) == "Command2")
            TableTest::useWizard("no");
        TableModel &m = tableModel();
        m.TableRows = 3;
        m.TableWidthAttribute = " WIDTH=\"50%\"";
        m.TableBorderAttribute = " BORDER=\"1\"";
        m.TableBgColorAttribute = " BGCOLOR=\"#FF0000\"";
        m.TableBorderColorDarkAttribute = " BORDERCOLORDARK=\"#000000\"";
        TableSizeForm f;
        f.show();
        type(f, "Text9", "2");
        type(f, "Text10", "2");
        // "cmdCancel(" has ten characters, so mid(10, 1) is the page index: "cmdCancel(2)" gives
        // page 3. For "Command2" it is empty, toInt gives 0 and the page is 1.
        const int page = QString(cancel).mid(10, 1).toInt() + 1;
        // Presses Next once per page before the target, so each cancel button is pressed on its
        // own page.
        for (int p = 1; p < page && QString(cancel) != "Command2"; ++p)
            click(f, QStringList{"Command7", "Command3", "Command4"}[p - 1]);
        bool rejected = false;
        QObject::connect(&f, &QDialog::rejected, [&rejected] { rejected = true; });
        click(f, cancel);
        EXPECT_TRUE(rejected) << cancel;
        EXPECT_EQ(m.TableBorderAttribute, "") << cancel;
        EXPECT_EQ(m.TableBgColorAttribute, "") << cancel;
        EXPECT_EQ(m.TableBorderColorDarkAttribute, "") << cancel;
        // Cancel clears the border and colour strings but keeps the width and the row count,
        // whether set in the dialog or before.
        EXPECT_EQ(m.TableWidthAttribute, " WIDTH=\"50%\"") << cancel;
        EXPECT_EQ(m.TableRows, 3) << cancel;
    }
}

}

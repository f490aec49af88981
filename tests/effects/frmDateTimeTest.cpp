/*
 * Tests the digital clock wizard by finding its controls by object name, changing them, and
 * checking the page, headings and buttons that follow. Small helpers read the two headings, work
 * out the visible page from the stacked widget's current page name, click buttons, pick a format
 * row and check a display option. walk replays a list of Move records and checks the state after
 * each click. ScriptedPrompts records the message boxes shown, and ScriptedDialogs hands back the
 * colour and font answers the test queues. The Done test compares the pending head and body HTML
 * with CreateCode run on the same choices.
 */
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "effects/DigitalClockCode.h"
#include "effects/frmDateTime.h"
#include "services/ServiceState.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

QString heading(frmDateTime &w) { return w.findChild<QLabel *>("lblHeading")->text(); }
QString subHeading(frmDateTime &w) { return w.findChild<QLabel *>("lblSubHeading")->text(); }
// The page in front, 1 to 4.
int pageShown(frmDateTime &w) {
    auto *pages = w.findChild<QStackedWidget *>();
    // The page digit sits right after the 8-character prefix "picPage(", so "picPage(2)" gives
    // mid(8, 1) == "2" and returns 3. Only one digit is read, so this works only for page indexes
    // 0 to 9.
    return pages->currentWidget()->objectName().mid(8, 1).toInt() + 1;  // "picPage(n)"
}
void click(frmDateTime &w, const char *button) { w.findChild<QPushButton *>(button)->click(); }
void pickFormat(frmDateTime &w, int row) { w.findChild<QListWidget *>("lstDateTimeFormat")->setCurrentRow(row); }
// Option 0 is date only, 1 is time only and 2 is both. The tests below rely on this order, and
// Label10's "both" text picks option 2.
void show(frmDateTime &w, int option) { w.findChild<QRadioButton *>(QStringLiteral("optDateTime(%1)").arg(option))->setChecked(true); }

const char *const kSub1 =
    "From the choices below, select the item you wish to be displayed on your Web page: date only, time only or both.";
const char *const kSub2 = "Select the date format you wish to be displayed on your Web page.";
const char *const kSub3 = "Set the format you wish the time to be displayed on your Web page.";
const char *const kSub4 = "Set the font and background properties of your date/time special effect.";

// One click and what the wizard shows after it.
struct Move { const char *button; int page; const char *heading; const char *subHeading; const char *next; bool previous; };

// Each check is tagged "<what> move <n>" with a 1-based n, so a failure names both the walk and
// the click. The page is checked twice, through the stacked widget and through intPageNum, so the
// two must stay in step.
void walk(frmDateTime &w, const std::vector<Move> &moves, const char *what) {
    int i = 0;
    for (const Move &m : moves) {
        click(w, m.button);
        const std::string at = std::string(what) + " move " + std::to_string(++i);
        EXPECT_EQ(pageShown(w), m.page) << at;
        EXPECT_EQ(w.intPageNum, m.page) << at;
        EXPECT_EQ(heading(w), QLatin1String(m.heading)) << at;
        EXPECT_EQ(subHeading(w), QLatin1String(m.subHeading)) << at;
        EXPECT_EQ(w.findChild<QPushButton *>("cmdNext")->text(), QLatin1String(m.next)) << at;
        EXPECT_EQ(w.findChild<QPushButton *>("cmdPrevious")->isEnabled(), m.previous) << at;
    }
}

}  // namespace

// A fresh wizard shows page 1 with Previous disabled and "date only" checked. It has 12 date
// formats and none selected. The font, size and style boxes start on Arial, index 6 and Normal,
// with padding 2.
TEST(frmDateTime, OpensOnPageOneWithItsDefaults) {
    TestDocument doc(page("|"));
    frmDateTime w;
    EXPECT_EQ(pageShown(w), 1);
    EXPECT_EQ(heading(w), "Digital Clock - Step 1: Select Date and/or Time");
    EXPECT_EQ(subHeading(w), kSub1);
    EXPECT_FALSE(w.findChild<QPushButton *>("cmdPrevious")->isEnabled());
    EXPECT_TRUE(w.findChild<QRadioButton *>("optDateTime(0)")->isChecked());
    auto *formats = w.findChild<QListWidget *>("lstDateTimeFormat");
    // ASSERT rather than EXPECT, so item(11) is never read from a shorter list.
    ASSERT_EQ(formats->count(), 12);
    EXPECT_EQ(formats->item(0)->text(), "November 28, 2001");
    EXPECT_EQ(formats->item(11)->text(), "28-11-2001");
    // No format is preselected, which is why leaving page 2 without a pick prompts (see
    // ADateNeedsAFormatBeforeMovingOn).
    EXPECT_EQ(formats->currentItem(), nullptr);
    auto *fonts = w.findChild<QComboBox *>("cboFont");
    EXPECT_EQ(fonts->count(), 10);
    EXPECT_EQ(fonts->currentText(), "Arial");
    EXPECT_EQ(w.findChild<QComboBox *>("cboFontSize")->currentIndex(), 6);
    EXPECT_EQ(w.findChild<QComboBox *>("cboFontStyle")->currentText(), "Normal");
    EXPECT_EQ(w.findChild<QLineEdit *>("txtPadding")->text(), "2");
    EXPECT_EQ(w.findChild<QLabel *>("lblBGColor")->text(), "Click to Select Color");
    EXPECT_EQ(w.findChild<QLabel *>("Label10")->text(),
              "Display both the date and time on your Web page in a format like: \"Monday, April 3, 2001  12:31 pm\"");
}

// The step number in the heading counts only the pages visited, not page numbers. Date only goes
// 1→2→4, so page 4 is "Step 3". Time only goes 1→3→4, with page 3 as "Step 2". Both goes through
// 1→2→3→4. Previous retraces the same path.
TEST(frmDateTime, PagesAndStepsFollowWhatIsShown) {
    ScriptedPrompts prompts;
    TestDocument doc(page("|"));
    {
        frmDateTime w;
        // Row 0 is picked up front so the Next click on page 2 passes the date-format check.
        pickFormat(w, 0);
        walk(w,
             {{"cmdNext", 2, "Digital Clock - Step 2: Set Date format", kSub2, "&Next >>", true},
              {"cmdNext", 4, "Digital Clock - Step 3: Set clock properties", kSub4, "&Done", true},
              {"cmdPrevious", 2, "Digital Clock - Step 2: Set Date format", kSub2, "&Next >>", true},
              {"cmdPrevious", 1, "Digital Clock - Step 1: Select Date and/or Time", kSub1, "&Next >>", false}},
             "date only");
    }
    {
        frmDateTime w;
        // With time only the format list is skipped, so no format pick is needed.
        show(w, 1);
        walk(w,
             {{"cmdNext", 3, "Digital Clock - Step 2: Set Time format", kSub3, "&Next >>", true},
              {"cmdPrevious", 1, "Digital Clock - Step 1: Select Date and/or Time", kSub1, "&Next >>", false},
              {"cmdNext", 3, "Digital Clock - Step 2: Set Time format", kSub3, "&Next >>", true},
              {"cmdNext", 4, "Digital Clock - Step 3: Set clock properties", kSub4, "&Done", true},
              {"cmdPrevious", 3, "Digital Clock - Step 2: Set Time format", kSub3, "&Next >>", true}},
             "time only");
    }
    {
        frmDateTime w;
        show(w, 2);
        pickFormat(w, 4);
        walk(w,
             {{"cmdNext", 2, "Digital Clock - Step 2: Set Date format", kSub2, "&Next >>", true},
              {"cmdNext", 3, "Digital Clock - Step 3: Set Time format", kSub3, "&Next >>", true},
              {"cmdNext", 4, "Digital Clock - Step 4: Set clock properties", kSub4, "&Done", true},
              {"cmdPrevious", 3, "Digital Clock - Step 3: Set Time format", kSub3, "&Next >>", true},
              {"cmdPrevious", 2, "Digital Clock - Step 2: Set Date format", kSub2, "&Next >>", true}},
             "both");
    }
    // Every path above had a format chosen when one was needed, so no prompt may have been shown.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// For date only (0) and both (2), the second Next on page 2 with no format prompts, and the page
// and step both stay at 2. Once a row is picked, Next moves to page 4 (date only) or page 3
// (both), and the step becomes 3 either way.
TEST(frmDateTime, ADateNeedsAFormatBeforeMovingOn) {
    ScriptedPrompts prompts;
    TestDocument doc(page("|"));
    for (int option : {0, 2}) {
        frmDateTime w;
        show(w, option);
        click(w, "cmdNext");
        click(w, "cmdNext");
        // takeFirst removes each loop's prompt, so the isEmpty check at the end covers only the
        // time-only run.
        EXPECT_EQ(prompts.shown.takeFirst(), "Please select a Date format from the list below.");
        EXPECT_EQ(pageShown(w), 2);
        EXPECT_EQ(w.intPageNum, 2);
        EXPECT_EQ(w.intStepNum, 2);
        EXPECT_EQ(heading(w), "Digital Clock - Step 2: Set Date format");
        pickFormat(w, 1);
        click(w, "cmdNext");
        EXPECT_EQ(pageShown(w), option == 0 ? 4 : 3);
        EXPECT_EQ(w.intStepNum, 3);
    }
    // With the time only the format list never shows and nothing is asked.
    frmDateTime w;
    show(w, 1);
    click(w, "cmdNext");
    click(w, "cmdNext");
    EXPECT_EQ(pageShown(w), 4);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// The time-before-date box on page 3 is visible only when both date and time are shown. Option 1
// reaches page 3 in one Next, and option 2 needs a second Next to get past page 2.
TEST(frmDateTime, TimeBeforeDateShowsOnlyWhenBothAreShown) {
    TestDocument doc(page("|"));
    for (int option : {1, 2}) {
        frmDateTime w;
        // isVisible on a child is false while its window is hidden, so the form is shown first.
        w.show();
        show(w, option);
        pickFormat(w, 0);
        click(w, "cmdNext");
        if (option == 2)
            click(w, "cmdNext");
        EXPECT_EQ(pageShown(w), 3);
        EXPECT_EQ(w.findChild<QCheckBox *>("chkShowTimeBeforeDate")->isVisible(), option == 2) << option;
    }
}

// Clicking a description label checks its radio button. The order 1, 2, 0 starts away from the
// default 0, so every click changes the checked option.
TEST(frmDateTime, OptionLabelsPickTheirOption) {
    TestDocument doc(page("|"));
    frmDateTime w;
    w.show();
    const char *labels[] = {"Label9", "Label10", "Label8"};
    const int options[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w.findChild<QLabel *>(labels[i]), Qt::LeftButton);
        EXPECT_TRUE(w.findChild<QRadioButton *>(QStringLiteral("optDateTime(%1)").arg(options[i]))->isChecked()) << labels[i];
    }
}

// Sets every choice across the pages, clicks Done, and expects exactly the HTML CreateCode builds
// from the same ClockChoices. Row 4 maps to the "11/28/01" date format.
TEST(frmDateTime, DoneBuildsTheClockFromTheControlsAndStaysOnPageFour) {
    TestDocument doc(page("|"));
    ScriptedDialogs dialogs;
    frmDateTime w;
    w.show();
    show(w, 2);
    pickFormat(w, 4);
    w.findChild<QCheckBox *>("chkDayOfWeek")->setChecked(true);
    click(w, "cmdNext");
    click(w, "cmdNext");
    w.findChild<QCheckBox *>("chkShowSeconds")->setChecked(true);
    w.findChild<QCheckBox *>("chkShowTimeBeforeDate")->setChecked(true);
    click(w, "cmdNext");
    // One queued colour answer becomes the "#123456" hex string in strBGColor and clears the
    // label's prompt text.
    dialogs.colorAnswers << QColor(0x12, 0x34, 0x56);
    QTest::mouseClick(w.findChild<QLabel *>("lblBGColor"), Qt::LeftButton);
    EXPECT_EQ(w.strBGColor, "#123456");
    EXPECT_TRUE(w.findChild<QLabel *>("lblBGColor")->text().isEmpty());
    // A cancelled second pick keeps the first colour.
    QTest::mouseClick(w.findChild<QLabel *>("lblBGColor"), Qt::LeftButton);
    EXPECT_EQ(w.strBGColor, "#123456");
    // The font and size boxes accept free text, and the typed values reach the generated code
    // unchanged.
    w.findChild<QComboBox *>("cboFont")->setEditText("My Own Font");
    w.findChild<QComboBox *>("cboFontSize")->setEditText("15");
    w.findChild<QComboBox *>("cboFontStyle")->setCurrentText("Italic");
    w.findChild<QLineEdit *>("txtPadding")->setText("6");

    click(w, "cmdNext");
    ClockChoices expected;
    expected.show = ClockChoices::DateAndTime;
    expected.dateFormat = "11/28/01";
    expected.dayOfWeek = true;
    expected.showSeconds = true;
    expected.timeBeforeDate = true;
    expected.bgColor = "#123456";
    expected.font = "My Own Font";
    expected.fontSize = "15";
    expected.fontStyle = "Italic";
    expected.padding = "6";
    const EffectCode code = CreateCode(expected);
    EXPECT_EQ(services().PendingHeadHtml, code.head);
    EXPECT_EQ(services().PendingBodyHtml, code.body);
    // After Done the wizard stays on page 4 at step 4 and hides itself.
    EXPECT_EQ(w.intPageNum, 4);
    EXPECT_EQ(w.intStepNum, 4);
    EXPECT_EQ(pageShown(w), 4);
    EXPECT_FALSE(w.isVisible());

    // Back from the previewer: Previous goes to the page before with its step.
    w.show();
    click(w, "cmdPrevious");
    EXPECT_EQ(heading(w), "Digital Clock - Step 3: Set Time format");
}

// Font size 12 sits at index 6, as the defaults test shows. A More Fonts click with no queued font
// is cancelled and leaves all three boxes alone.
TEST(frmDateTime, MoreFontsFillsTheThreeBoxesAndCancelKeepsThem) {
    TestDocument doc(page("|"));
    ScriptedDialogs dialogs;
    frmDateTime w;
    auto *font = w.findChild<QComboBox *>("cboFont");
    auto *size = w.findChild<QComboBox *>("cboFontSize");
    auto *style = w.findChild<QComboBox *>("cboFontStyle");
    click(w, "cmdMoreFonts");  // cancelled
    EXPECT_EQ(font->currentText(), "Arial");
    EXPECT_EQ(size->currentText(), "12");
    EXPECT_EQ(style->currentText(), "Normal");
    struct Case { bool bold, italic; const char *style; };
    // All four bold/italic combinations, each mapped to the style text the style box should show.
    const Case cases[] = {{true, true, "Bold Italic"}, {true, false, "Bold"}, {false, true, "Italic"}, {false, false, "Normal"}};
    for (const Case &k : cases) {
        QFont chosen(QStringLiteral("Courier New"));
        chosen.setPointSize(17);
        chosen.setBold(k.bold);
        chosen.setItalic(k.italic);
        dialogs.fontAnswers << chosen;
        click(w, "cmdMoreFonts");
        EXPECT_EQ(font->currentText(), "Courier New");
        EXPECT_EQ(size->currentText(), "17");
        EXPECT_EQ(style->currentText(), QLatin1String(k.style));
    }
}

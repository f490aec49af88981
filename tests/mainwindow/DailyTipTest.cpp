/*
 * Tests the tip of the day: which line of tips.txt TakeDailyTip returns for a stored
 * DailyTipNumber and which number it stores next, how the tip window shows that line and writes
 * TipOfTheDay, and that the shipped tips file fills the rotation. Most tests write their own
 * tips.txt and stored number before calling. The window tests queue a handler with whenDialogShows
 * before mainWindowHooks().showDailyTip() opens the modal box.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "mainwindow/DailyTip.h"
#include "support/StartDialogsFixture.h"
#include "support/UserKeys.h"

namespace {
using DailyTipTest = StartDialogsTest;

// Lines "Tip 1" to "Tip n", each ended with CR LF as the shipped file's are; zero lines gives an
// empty file.
QByteArray tipsFile(int lines) {
    QByteArray text;
    for (int i = 1; i <= lines; ++i)
        text += "Tip " + QByteArray::number(i) + "\r\n";
    return text;
}

TEST_F(DailyTipTest, TakesTheStoredLineAndStoresTheNextNumber) {
    // The rotation runs 1 to 19, so 20 and above wrap to 1. A file too short for the number gives
    // its last line yet stores number + 1. Text that is not a number, zero, or a value too large
    // gives no tip and stores 1. Negatives give no tip and count up by one.
    const struct {
        const char *stored;  // nullptr: missing
        int lines;           // of tips.txt; -1: no file
        const char *tip;
        const char *next;
    } cases[] = {
        {nullptr, 25, "Tip 1", "2"},
        {"1", 25, "Tip 1", "2"},
        {"7", 25, "Tip 7", "8"},
        {"19", 25, "Tip 19", "20"},  // the last of the rotation
        {"20", 25, "Tip 1", "2"},    // and round again
        {"25", 25, "Tip 1", "2"},
        {"8", 5, "Tip 5", "9"},      // a short file gives its last line
        {"abc", 25, "", "1"},
        {"", 25, "", "1"},
        {"0", 25, "", "1"},
        {"-2", 25, "", "-1"},
        {"40000", 25, "", "1"},      // beyond a 16-bit number
        {" 3 ", 25, "Tip 3", "4"},
        {"3", 0, "", "4"},
        {"3", -1, "", "4"},          // no tips file
    };
    for (const auto &c : cases) {
        // Removed every round so that a case with no file does not find the one left by the case
        // before.
        QFile::remove(QDir(programDir.path()).filePath("tips.txt"));
        if (c.lines >= 0)
            writeProgramFile("tips.txt", tipsFile(c.lines));
        // Cleared too, so the missing case really reads no setting.
        SettingsStore::remove(Section::Miscellaneous, Key::DailyTipNumber);
        if (c.stored)
            SettingsStore::save(Section::Miscellaneous, Key::DailyTipNumber, c.stored);
        const char *label = c.stored ? c.stored : "missing";
        EXPECT_EQ(TakeDailyTip(), c.tip) << label << " lines " << c.lines;
        EXPECT_EQ(setting(Key::DailyTipNumber), c.next) << label << " lines " << c.lines;
    }
}

// Traced: -2 gives "" and stores -1, -1 gives "" and stores 0, 0 gives "" and stores 1, then Tip 1
// stores 2 and Tip 2 stores 3.
TEST_F(DailyTipTest, TheNumberRunsUpFromANegativeValue) {
    writeProgramFile("tips.txt", tipsFile(3));
    SettingsStore::save(Section::Miscellaneous, Key::DailyTipNumber, "-2");
    QStringList tips;
    for (int i = 0; i < 5; ++i)
        tips << TakeDailyTip();
    EXPECT_EQ(tips, (QStringList{"", "", "", "Tip 1", "Tip 2"}));
    EXPECT_EQ(setting(Key::DailyTipNumber), "3");
}

TEST_F(DailyTipTest, TheWindowShowsTheTipAndWrapsAfterNineteen) {
    writeProgramFile("tips.txt", tipsFile(25));
    SettingsStore::save(Section::Miscellaneous, Key::DailyTipNumber, "19");
    QStringList seen;
    for (int i = 0; i < 2; ++i) {
        // The handler runs while the box is modal; clicking OK ends it, so showDailyTip returns
        // for the next round.
        whenDialogShows([&](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), "Tip Of The Day");
            EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), "Tip of the Day");
            EXPECT_EQ(d.findChild<QLabel *>("Label1")->font().pointSize(), 18);
            EXPECT_EQ(d.findChild<QCheckBox *>("Check1")->text(), "Don't show this screen again");
            auto *ok = d.findChild<QPushButton *>("cmdOK");
            EXPECT_EQ(ok->text(), "&OK");
            EXPECT_TRUE(ok->isDefault());
            seen << d.findChild<QTextEdit *>("txtTips")->toPlainText();
            ok->click();
        });
        mainWindowHooks().showDailyTip();
    }
    // From 19 the first showing gives Tip 19 and stores 20, which the second wraps to Tip 1,
    // storing 2; with the check box left alone TipOfTheDay stays unset.
    EXPECT_EQ(seen, (QStringList{"Tip 19", "Tip 1"}));
    EXPECT_EQ(setting(Key::DailyTipNumber), "2");
    EXPECT_EQ(setting(Key::TipOfTheDay), "<missing>");
}

// The tip is for reading: OK has the keyboard, so Enter closes the box and typing changes nothing.
TEST_F(DailyTipTest, EnterClosesTheBoxAndTheTipCannotBeEdited) {
    writeProgramFile("tips.txt", tipsFile(3));
    bool closedByEnter = false;
    QString tip;
    whenDialogShows([&](QDialog &d) {
        // Waiting for the box to be active makes the typed keys reach its focus widget.
        d.activateWindow();
        EXPECT_TRUE(waitUntilActive(&d));
        auto *text = d.findChild<QTextEdit *>("txtTips");
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton *>("cmdOK"));
        typeText("xy");
        tip = text->toPlainText();
        typeKey(Qt::Key_Return);
        closedByEnter = !d.isVisible();
        // Rejected when Enter failed, so showDailyTip still returns and the test does not hang.
        if (d.isVisible())
            d.reject();
    });
    mainWindowHooks().showDailyTip();
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(tip, "Tip 1");
}

TEST_F(DailyTipTest, TheBoxSwitchesTheTipOffHoweverItCloses) {
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &d) { d.findChild<QPushButton *>("cmdOK")->click(); },
        [](QDialog &d) { d.reject(); },
        [](QDialog &d) { d.close(); },
    };
    for (const auto &closeIt : ways) {
        // Reset to "on" each round, so every way of closing must write "off" itself.
        SettingsStore::save(Section::Miscellaneous, Key::TipOfTheDay, "on");
        whenDialogShows([&](QDialog &d) {
            d.findChild<QCheckBox *>("Check1")->setChecked(true);
            closeIt(d);
        });
        mainWindowHooks().showDailyTip();
        EXPECT_EQ(setting(Key::TipOfTheDay), "off");
    }
}

// The tips we ship: one per step of the rotation, each a line of its own that says something.
TEST(ShippedTips, EveryStepOfTheRotationHasATip) {
    setProgramFolderForTest(QString());
    QFile file(QDir(programFolder()).filePath("tips.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Splitting on '\n' leaves each line's '\r' at its end, as checked below; trimmed() drops it
    // before the length check.
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Nineteen lines ended by CR LF leave at least a twentieth piece after the split.
    ASSERT_GE(lines.size(), 20);
    for (int i = 0; i < 19; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r')) << i + 1;
        EXPECT_GT(lines[i].trimmed().size(), 20) << i + 1;
    }
}
}  // namespace

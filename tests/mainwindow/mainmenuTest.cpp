/*
 * Tests the start box through the start dialogs fixture. A callback given to whenDialogShows
 * drives the box while mainWindowHooks().showStartBox, or the frame's Form_Load, runs it. Each
 * test then checks the names in shown, the MainMenuBox setting and shellState's
 * BeginnerStartRequested.
 */
#include <QCheckBox>
#include <QToolButton>

#include "platform/HelpWindow.h"
#include "support/StartDialogsFixture.h"

namespace {
using StartBoxTest = StartDialogsTest;

TEST_F(StartBoxTest, ShowsItsFourButtonsAndTheBox) {
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Pelorin Main Menu");
        // Each button's object name with its expected caption.
        const struct { const char *name, *caption; } buttons[] = {
            {"Command2", "Start Pelorin"},
            {"Command3", "For beginners"},
            {"Command1", "HTML Tutorial"},
            {"Command4", "How to use Pelorin"},
        };
        for (const auto &b : buttons) {
            auto *button = d.findChild<QToolButton *>(b.name);
            // A failed ASSERT ends only this callback; the stream names the missing button.
            ASSERT_TRUE(button) << b.name;
            EXPECT_EQ(button->text(), b.caption);
            EXPECT_FALSE(button->icon().isNull()) << b.name;
        }
        auto *check = d.findChild<QCheckBox *>("Check1");
        EXPECT_EQ(check->text(), "Don't show this screen again");
        EXPECT_FALSE(check->isChecked());
        d.findChild<QToolButton *>("Command2")->click();
    });
    mainWindowHooks().showStartBox();
    EXPECT_EQ(shown, QStringList{"mainmenu"});
    // Start Pelorin with the box clear writes no setting and asks for no beginner start.
    EXPECT_EQ(setting(Key::MainMenuBox), "<missing>");
    EXPECT_EQ(shellState().BeginnerStartRequested, 0);
}

TEST_F(StartBoxTest, TheBoxSwitchesTheStartBoxOffHoweverItCloses) {
    // Four ways to close, each run with the box clear and then ticked, for eight runs; only For
    // beginners sets the beginner flag.
    const struct {
        const char *way;
        std::function<void(QDialog &)> closeIt;
        qint16 beginner;
    } ways[] = {
        {"Start Pelorin", [](QDialog &d) { d.findChild<QToolButton *>("Command2")->click(); }, 0},
        {"For beginners", [](QDialog &d) { d.findChild<QToolButton *>("Command3")->click(); }, 1},
        {"Esc", [](QDialog &d) { d.reject(); }, 0},
        {"close box", [](QDialog &d) { d.close(); }, 0},
    };
    for (const auto &w : ways) {
        for (bool ticked : {false, true}) {
            // The setting and the shell state are both reset, so no run sees an earlier run's
            // result.
            SettingsStore::remove(Section::Miscellaneous, Key::MainMenuBox);
            resetShellStateForTest();
            // Captures w and ticked by reference; showStartBox runs within this loop pass, so both
            // are still alive.
            whenDialogShows([&](QDialog &d) {
                d.findChild<QCheckBox *>("Check1")->setChecked(ticked);
                w.closeIt(d);
            });
            mainWindowHooks().showStartBox();
            // The setting follows only the box, whatever the way the window closed.
            EXPECT_EQ(setting(Key::MainMenuBox), ticked ? "off" : "<missing>") << w.way;
            EXPECT_EQ(shellState().BeginnerStartRequested, w.beginner) << w.way;
        }
    }
}

TEST_F(StartBoxTest, HelpButtonsOpenTheirTopicAndLeaveTheBoxOpen) {
    installHelpKey();
    whenDialogShows([](QDialog &d) {
        // Command1 must open help topic 10 and Command4 topic 40.
        const struct { const char *button; int topic; } cases[] = {{"Command1", 10}, {"Command4", 40}};
        for (const auto &c : cases) {
            d.findChild<QToolButton *>(c.button)->click();
            HelpWindow *help = HelpWindow::instance();
            ASSERT_TRUE(help) << c.button;
            EXPECT_EQ(help->topic(), c.topic) << c.button;
            // The box stays visible after each help click; Command2 then closes it.
            EXPECT_TRUE(d.isVisible()) << c.button;
        }
        d.findChild<QToolButton *>("Command2")->click();
    });
    mainWindowHooks().showStartBox();
    EXPECT_EQ(shown, QStringList{"mainmenu"});
    // Closes any help window the clicks opened so it does not stay open after the test.
    if (HelpWindow *help = HelpWindow::instance())
        help->close();
}

// The box ticked and "For beginners" chosen: the box is off for good, and start-up still runs
// the wizard on the page it makes, after the tip.
TEST_F(StartBoxTest, BeginnersStartLeadsToTheWizardAfterTheTip) {
    // Replaces the fixture's frame with a fresh MDIForm1 and clears the hooks before
    // installStartDialogs wires them for it, so Form_Load shows the start dialogs.
    delete frame;
    frame = new MDIForm1;
    mainWindowHooks() = MainWindowHooks();
    installStartDialogs(frame);
    // StartNewDoc 1 makes start-up create a page, and the tips file gives the daily tip one entry.
    SettingsStore::save(Section::Miscellaneous, Key::StartNewDoc, QStringLiteral("1"));
    writeProgramFile("tips.txt", "First tip\r\n");
    QStringList wizardOn;
    // Records the active page's text at the moment the wizard would be shown.
    mainWindowHooks().showWebWizard = [&] { wizardOn << activeForm2()->RichTextBox1->Text(); };
    whenDialogShows([this](QDialog &d) {
        d.findChild<QCheckBox *>("Check1")->setChecked(true);
        d.findChild<QToolButton *>("Command3")->click();
        // Registered inside the first callback, so it handles the next dialog, the tip.
        whenDialogShows([](QDialog &tip) { tip.accept(); });
    });
    frame->Form_Load();
    EXPECT_EQ(shown, (QStringList{"mainmenu", "DailyTip"}));
    EXPECT_EQ(setting(Key::MainMenuBox), "off");
    EXPECT_EQ(shellState().BeginnerStartRequested, 1);
    // The wizard came once, on a page holding a single space.
    EXPECT_EQ(wizardOn, QStringList{" "});
}
}  // namespace

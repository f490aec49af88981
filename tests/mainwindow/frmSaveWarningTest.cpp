/*
 * Tests the save warning dialog on the menu window fixture. Each test hands whenDialogShows a
 * callback that inspects and closes the dialog. It then opens the dialog through
 * showSaveWarningDialog or a menu item and checks the names recorded in shown, the SaveWarning
 * setting and the page.
 */
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "mainwindow/frmSaveWarning.h"
#include "services/SaveWarning.h"
#include "support/MenuWindowFixture.h"

namespace {
using SaveWarningTest = MenuWindowTest;

TEST_F(SaveWarningTest, ShowsItsMessageAndControls) {
    newPage();
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Warning: Save document");
        EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(),
                  "Pelorin advises you to save your document before inserting any images, hyperlinks or objects."
                  "\r\n\r\nClick 'YES' to save your document or click 'NO' to proceed without saving.");
        auto *yes = d.findChild<QPushButton *>("Command1");
        EXPECT_EQ(yes->text(), "&Yes");
        EXPECT_TRUE(yes->isDefault());
        EXPECT_EQ(d.findChild<QPushButton *>("Command2")->text(), "&No");
        EXPECT_EQ(d.findChild<QCheckBox *>("Check1")->text(), "Don't show me this again");
        // Closing without ticking the box must leave the setting unwritten, as checked below.
        d.reject();  // Esc
    });
    showSaveWarningDialog();
    EXPECT_EQ(shown, QStringList{"Save_warning"});
    EXPECT_FALSE(SettingsStore::contains(Section::Miscellaneous, Key::SaveWarning));
}

TEST_F(SaveWarningTest, TheBoxTurnsTheWarningOffHoweverTheWindowCloses) {
    // The three ways the window can close without Yes: the No button, Esc and the close box.
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &d) { d.findChild<QPushButton *>("Command2")->click(); },
        [](QDialog &d) { d.reject(); },
        [](QDialog &d) { d.close(); },
    };
    newPage();
    for (const auto &closeIt : ways) {
        // Cleared before each way, so every way has to write off by itself.
        SettingsStore::remove(Section::Miscellaneous, Key::SaveWarning);
        whenDialogShows([&](QDialog &d) {
            d.findChild<QCheckBox *>("Check1")->setChecked(true);
            closeIt(d);
        });
        showSaveWarningDialog();
        EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::SaveWarning), "off");
    }
    // Once the setting is off, the warning is no longer wanted even for an untitled page.
    EXPECT_FALSE(saveWarningWanted(true));
}

TEST_F(SaveWarningTest, YesSavesThePageUnderTheChosenPath) {
    Form2 *w = newPage("<HTML></HTML>");
    const QString path = dir.filePath("saved.html");
    // The answer the Save As dialog gives, so Yes saves to this path.
    dialogs.saveAnswers = {path};
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command1")->click(); });
    showSaveWarningDialog();
    EXPECT_EQ(w->Caption(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("<HTML></HTML>"));
    EXPECT_FALSE(saveWarningWanted(true));  // the page is no longer untitled
}

TEST_F(SaveWarningTest, CancellingSaveAsLeavesThePageUntitledAndTheCommandGoesOn) {
    // Stands in for the image dialog and records frmImage, to show whether the command went on.
    dialogMenuHooks().imageDialog = [this] { shown << "frmImage"; };
    Form2 *w = newPage("<HTML></HTML>");
    const QString caption = w->Caption();
    // No save answer is queued in this test, so Save As receives none.
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command1")->click(); });  // Save As cancelled
    item(w, "Graphics")->trigger();
    EXPECT_EQ(shown, (QStringList{"Save_warning", "frmImage"}));
    EXPECT_EQ(w->Caption(), caption);
    // The box was never ticked, so the setting stays absent and the given default comes back.
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, Key::SaveWarning, "missing"), "missing");
}
}  // namespace

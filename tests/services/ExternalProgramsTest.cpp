/*
 * Tests the helpers that start external programs, open files with the desktop and show a file's
 * properties. The fixture clears the stored settings before each test. Its members record launched
 * programs, opened targets and shown messages, and hold the answers scripted for file dialogs; the
 * tests read these back instead of starting anything. Modal dialogs are inspected from a
 * zero-delay timer that runs once the dialog's own event loop turns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ExternalPrograms.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

namespace {
struct ExternalPrograms : ::testing::Test {
    // Each test starts with no program paths saved, so any path a test needs is either saved by it
    // or asked for.
    void SetUp() override { SettingsStore::clearAll(); }
    RecordingLauncher launched;
    ScriptedPrompts boxes;
    ScriptedDialogs dialogs;
};
}

TEST_F(ExternalPrograms, NameChoosesTheProgramWithoutRegardToCase) {
    SettingsStore::save(Section::Apps, Key::FTPClient, "/usr/bin/ftpclient");
    SettingsStore::save(Section::Apps, Key::ImageMapper, "/usr/bin/gimp");
    // Lower-case "ftp" still picks the FTP client, while "anything" gets the same graphics program
    // as "GraphicsProgram".
    LaunchHelperProgram("ftp");
    LaunchHelperProgram("GraphicsProgram");
    LaunchHelperProgram("anything");
    ASSERT_EQ(launched.started.size(), 3);
    EXPECT_EQ(launched.started[0].program, "/usr/bin/ftpclient");
    EXPECT_EQ(launched.started[1].program, "/usr/bin/gimp");
    EXPECT_EQ(launched.started[2].program, "/usr/bin/gimp");
    EXPECT_TRUE(launched.started[0].arguments.isEmpty());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ExternalPrograms, AnUnsetProgramIsAskedForOnceAndKept) {
    // One file is queued as the answer to the open-file dialog.
    dialogs.openAnswers << QStringList{"/opt/paint/paint"};
    LaunchHelperProgram("GraphicsProgram");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], "Graphics program statement not found in the settings.\r\n"
                              "Select the file/path of the Graphics program you wish to use.");
    EXPECT_EQ(dialogs.askedTitles.value(0), "Select Graphics program...");
    // The chosen path is saved, so the second call launches it without asking again.
    EXPECT_EQ(SettingsStore::get(Section::Apps, Key::ImageMapper), "/opt/paint/paint");
    LaunchHelperProgram("GraphicsProgram");
    // Two launches: the first call also starts the program just chosen.
    ASSERT_EQ(launched.started.size(), 2);
    EXPECT_EQ(launched.started[1].program, "/opt/paint/paint");
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(ExternalPrograms, CancelLeavesTheProgramUnsetSoTheNextCallAsksAgain) {
    // No answer is queued, so the file dialog yields nothing, as it would on Cancel.
    LaunchHelperProgram("FTP");
    EXPECT_EQ(boxes.shown.value(0), "FTP Client statement not found in the settings.\r\n"
                                    "Select the file/path of the FTP Client you wish to use.");
    EXPECT_TRUE(launched.started.isEmpty());
    EXPECT_FALSE(SettingsStore::contains(Section::Apps, Key::FTPClient));
    LaunchHelperProgram("FTP");
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(ExternalPrograms, ShellOpenHandsTheTargetOverUnchanged) {
    ShellOpenFile(nullptr, "/tmp/my page.html");
    EXPECT_EQ(launched.opened, QStringList{"/tmp/my page.html"});
}

TEST_F(ExternalPrograms, FilePropertiesShowTheFilesNameFolderAndSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath("my page.html");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>x</p>");
    f.close();
    QStringList texts;
    QString title;
    // Runs inside the properties dialog's modal loop; accepting the dialog lets ShowFileProperties
    // return.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        title = d->windowTitle();
        for (QLabel *l : d->findChildren<QLabel *>())
            texts << l->text();
        d->accept();
    });
    ShowFileProperties(path, nullptr);
    EXPECT_EQ(title, "my page.html Properties");
    EXPECT_TRUE(texts.contains("my page.html"));
    EXPECT_TRUE(texts.contains(dir.path()));
    // "<p>x</p>" is eight bytes.
    EXPECT_TRUE(texts.contains("8 bytes"));
    EXPECT_TRUE(texts.contains("No"));  // not read-only
}

TEST_F(ExternalPrograms, FilePropertiesOfAMissingFileShowNothing) {
    // Fails the test if a modal window is open when the timer fires.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a window opened";
            w->close();
        }
    });
    ShowFileProperties("/nonexistent/folder/page.html", nullptr);
    // Runs the timer in case ShowFileProperties returned without turning the event loop, so the
    // check still takes place.
    QApplication::processEvents();
}

/*
 * Tests the folder-picking dialog: where its text box starts, what OK and Cancel leave in the
 * shared preferences state, and how a failed drive change keeps the folder. The chosen folder
 * carries over from one opening of the dialog to the next, so each test resets that shared state
 * before and after it runs.
 */
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "preferences/DirForm.h"
#include "preferences/PreferencesState.h"
#include "support/ScriptedPrompts.h"

class DirFormTest : public ::testing::Test {
protected:
    // Resetting on both sides stops a folder left by one test from becoming the starting folder of
    // the next.
    void SetUp() override { resetPreferencesStateForTest(); }
    void TearDown() override { resetPreferencesStateForTest(); }
    static QString chosen() { return preferencesState().ChosenFolder; }
    // A fresh temporary folder for each test gives a path that exists, for setDirPath and for the
    // drive checks.
    QTemporaryDir dir;
};

TEST_F(DirFormTest, FirstUseStartsInTheCurrentFolderAndEmptiesTheHandOver) {
    DirForm form;
    EXPECT_EQ(form.Text1->text(), QDir::currentPath());
    EXPECT_EQ(chosen(), "");
    EXPECT_EQ(form.windowTitle(), "Choose Folder");
}

TEST_F(DirFormTest, OkHandsOutTheTypedTextUnchecked) {
    DirForm form;
    form.Text1->setText("/no/such/folder");
    form.findChild<QPushButton *>("Command1")->click();
    EXPECT_EQ(chosen(), "/no/such/folder");
}

TEST_F(DirFormTest, TheNextOpeningStartsWhereOkLeftItAndCancelEmptiesIt) {
    {
        DirForm form;
        // The test calls the dialog's slots directly, without clicking: setDirPath, then
        // Dir1_Change, then Command1_Click.
        ASSERT_TRUE(form.setDirPath(dir.path()));
        form.Dir1_Change();
        form.Command1_Click();
    }
    // The folder is handed out cleaned, so the path is compared through QDir::cleanPath.
    EXPECT_EQ(chosen(), QDir::cleanPath(dir.path()));
    {
        DirForm form;
        EXPECT_EQ(form.Text1->text(), QDir::cleanPath(dir.path()));
        // Opening reads the carried folder into the box and empties the hand-over again, as the
        // first test shows for a fresh start.
        EXPECT_EQ(chosen(), "");
        form.findChild<QPushButton *>("Command2")->click();
    }
    EXPECT_EQ(chosen(), "");
    DirForm form;
    EXPECT_EQ(form.Text1->text(), QDir::currentPath());
}

TEST_F(DirFormTest, ADriveThatCannotBeOpenedSaysSoAndKeepsTheFolder) {
    ScriptedPrompts messages;
    preferencesState().ChosenFolder = dir.path();
    DirForm form;
    // A drive that is ready is added too: a chroot or container may list none of its own.
    form.Drive1->addItem(dir.filePath("missing"));
    form.Drive1->addItem(QDir::rootPath());
    // count() - 2 selects the missing folder, which is the second-last item.
    form.Drive1->setCurrentIndex(form.Drive1->count() - 2);
    form.Drive1_Change();
    EXPECT_EQ(messages.shown, QStringList{"Drive not ready."});
    EXPECT_EQ(form.Text1->text(), QDir::cleanPath(dir.path()));
    form.Drive1->setCurrentIndex(form.Drive1->count() - 1);
    form.Drive1_Change();
    EXPECT_EQ(form.Text1->text(), QDir::rootPath());
    EXPECT_EQ(messages.shown.size(), 1);
}

/*
 * Drives ProjectManager dialogs through their widgets and checks what lands in the stored Projects
 * settings, in settings() and in the prompts shown. SetUp empties the settings store and the
 * in-memory settings, then installs a setFileListFolder hook that records each folder into
 * browsed. TearDown restores default hooks so that lambda, which captures the fixture, is not left
 * behind. pick and click imitate a user choosing a project and pressing a named button. The
 * constructor argument picks the dialog's mode: 0 shows Create and an Exit button, 1 shows Open
 * with a read-only folder field and no folder-browse button.
 */
#include "site/ProjectManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "preferences/PreferencesState.h"
#include "services/MainWindowHooks.h"
#include "services/Settings.h"
#include "site/ProjectSlots.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedPrompts.h"

namespace {

class ProjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        // Hooks are reset before the recorder is set, so no hook from an earlier test stays
        // active.
        mainWindowHooks() = MainWindowHooks();
        mainWindowHooks().setFileListFolder = [this](const QString &f) { browsed << f; };
    }
    void TearDown() override { mainWindowHooks() = MainWindowHooks(); }

    static void pick(ProjectManager &d, const QString &name) {
        const int index = d.comboProjectName->findText(name);
        // A fatal assertion here returns only from pick, so the caller's later checks still run
        // against an unchanged combo.
        ASSERT_GE(index, 0) << name.toStdString();
        d.comboProjectName->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand to make the dialog load the picked project.
        emit d.comboProjectName->activated(index);
    }
    // The button must carry that object name; findChild returns null otherwise.
    static void click(ProjectManager &d, const char *name) { d.findChild<QPushButton *>(name)->click(); }

    ScriptedPrompts prompts;
    QStringList browsed;
};

// Slots 1 and 3 in use, 2 empty: every command acts on the project picked, not on the slot at
// its list position.
TEST_F(ProjectManagerTest, PickOpenAndRemoveActOnThePickedSlotAcrossAHole) {
    SettingsStore::save(Section::Projects, "1_ProjectName", "First");
    SettingsStore::save(Section::Projects, "1_ProjectFolder", "/first");
    SettingsStore::save(Section::Projects, "3_ProjectName", "Third");
    SettingsStore::save(Section::Projects, "3_ProjectFolder", "/third");
    SettingsStore::save(Section::Projects, "3_ImageFolder", "/third/img");

    // "Third" sits at list position 1 but lives in slot 3, so the folders shown must come from the
    // 3_ keys.
    ProjectManager open(1);
    pick(open, "Third");
    EXPECT_EQ(open.txtProjectFolder->text(), "/third");
    EXPECT_EQ(open.txtImageFolder->text(), "/third/img");
    click(open, "btnOpen");
    EXPECT_EQ(settings().WorkingDirectory, "/third");
    EXPECT_EQ(settings().ImageDirectory, "/third/img");
    EXPECT_EQ(browsed, QStringList{"/third"});

    ProjectManager manage(0);
    pick(manage, "Third");
    click(manage, "btnDelete");
    EXPECT_EQ(prompts.shown.last(), "Are you sure you want to delete this Project?  HTML files and images will NOT be "
                                    "deleted.  ONLY the Project name will be deleted.");
    // Slot 1 survives and slot 3 is emptied, leaving one project in the combo.
    EXPECT_EQ(projectInSlot(1).name, "First");
    EXPECT_TRUE(projectInSlot(3).name.isEmpty());
    EXPECT_EQ(manage.comboProjectName->count(), 1);
}

TEST_F(ProjectManagerTest, CreateChecksItsFieldsThenWritesTheFirstFreeSlot) {
    ProjectManager d(0);
    EXPECT_TRUE(d.btnCreate->isVisibleTo(&d));
    EXPECT_FALSE(d.btnOpen->isVisibleTo(&d));
    EXPECT_EQ(d.btnCancel->text(), "E&xit");
    // Each click with a field still missing shows one prompt and writes nothing; only the fourth
    // click, with name and both folders set, creates the project.
    click(d, "btnCreate");
    d.comboProjectName->setEditText("Site");
    click(d, "btnCreate");
    d.txtProjectFolder->setText("/www");
    click(d, "btnCreate");
    d.txtImageFolder->setText("/www/img");
    click(d, "btnCreate");
    EXPECT_EQ(prompts.shown, (QStringList{"Enter a name for your Project in the input box below.",
                                          "Enter or browse for a Project folder.",
                                          "Enter or browse for the Project's image folder.",
                                          "Your Project was created successfully."}));
    EXPECT_EQ(projectInSlot(1).name, "Site");
    EXPECT_EQ(projectInSlot(1).imageFolder, "/www/img");
    // After a successful create, the combo lists the new project and the folder fields are emptied
    // for the next entry.
    EXPECT_EQ(d.comboProjectName->count(), 1);
    EXPECT_TRUE(d.txtProjectFolder->text().isEmpty());
}

TEST_F(ProjectManagerTest, TypingANameEmptiesTheFoldersAndOpensNothing) {
    createProject("Site", "/www", "/www/img");
    ProjectManager d(1);
    EXPECT_TRUE(d.txtProjectFolder->isReadOnly());
    EXPECT_FALSE(d.btnProjectFolder->isVisibleTo(&d));
    pick(d, "Site");
    d.comboProjectName->lineEdit()->setText("Sit");
    // Setting text on the line edit does not emit textEdited, so it is emitted here to simulate
    // typing.
    emit d.comboProjectName->lineEdit()->textEdited("Sit");
    EXPECT_TRUE(d.txtProjectFolder->text().isEmpty());
    EXPECT_EQ(d.selectedSlot(), 0);
    // "/before" proves Open still runs and overwrites WorkingDirectory with the empty folder of no
    // slot.
    settings().WorkingDirectory = "/before";
    click(d, "btnOpen");
    EXPECT_EQ(settings().WorkingDirectory, "");
}

}  // namespace

/*
 * Triggers site-tool menu actions on a main window wired by connectProgramFeatures, then checks
 * which dialog opened and which widget owns it. cancelNextDialog is called before each trigger so
 * the modal dialog closes from inside its own show handler, and the test continues once the
 * trigger returns. The shown list and the owner field keep what the handler saw.
 */
#include <QPushButton>

#include "mainwindow/ProgramWiring.h"
#include "site/frmPublish.h"
#include "support/MenuWindowFixture.h"

// The site tools open from the program's menus over the main window.
class SiteToolsMenuTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
    }
    // Closes the next modal dialog with its Cancel button, recording its name and owner.
    void cancelNextDialog(const char *cancel) {
        whenDialogShows([this, cancel](QDialog &d) {
            owner = d.parentWidget();
            // findChild returns null when no button has that name, so the name passed in must
            // match the dialog's own Cancel button: cmdCancel or btnCancel.
            d.findChild<QPushButton *>(cancel)->click();
        });
    }
    QWidget *owner = nullptr;
};

TEST_F(SiteToolsMenuTest, ValidateOpensTheValidator) {
    Form2 *page = newPage("<p>x");
    cancelNextDialog("cmdCancel");
    item(page, "mnuToolsValidate")->trigger();
    EXPECT_EQ(shown, QStringList{"frmValidate"});
    EXPECT_EQ(owner, frame);
}

TEST_F(SiteToolsMenuTest, PublishShowsTheWizardOnlyWhileNoProgramIsSet) {
    Form2 *page = newPage();
    cancelNextDialog("cmdCancel");
    item(page, "mnuFTP")->trigger();
    EXPECT_EQ(shown, QStringList{"frmPublish"});
    EXPECT_TRUE(launched.started.isEmpty());
    SettingsStore::save(Section::Apps, Key::FTPClient, "/usr/bin/ftpclient");
    // With a program stored under the FTP client key, the same item starts that program instead.
    // The shown list stays at one dialog and one start is recorded.
    item(page, "mnuFTP")->trigger();
    EXPECT_EQ(shown, QStringList{"frmPublish"});
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/usr/bin/ftpclient");
}

TEST_F(SiteToolsMenuTest, ProjectsMenuOpensTheManagerInItsMode) {
    cancelNextDialog("btnCancel");
    item(frame, "mnuProjectOpen")->trigger();
    cancelNextDialog("btnCancel");
    item(frame, "mnuProjectCreate")->trigger();
    // Open and Create both record the same class name, so the list holds it twice. The owner
    // checked is the one from the second dialog.
    EXPECT_EQ(shown, (QStringList{"ProjectManager", "ProjectManager"}));
    EXPECT_EQ(owner, frame);
}

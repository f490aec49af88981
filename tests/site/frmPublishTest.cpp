/*
 * Drives the publish wizard through its pages with Next and Previous, using scripted prompts,
 * scripted file dialogs and a launcher that records what it starts or opens. The first page's
 * option decides whether the download page (picPage(2)) comes before the path page (picPage(3)).
 * On picPage(4) Next becomes Finish, and only Finish stores the trimmed path and starts it.
 * Settings are cleared before each test, so the FTP client key is absent until Finish writes it.
 */
#include "site/frmPublish.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/QStringPrinting.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

namespace {

class PublishWizardTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::clearAll(); }

    // Pages are told apart by the stacked widget's object names, such as picPage(3).
    QString front() const { return wizard.pages->currentWidget()->objectName(); }
    void next() { wizard.cmdNext->click(); }
    void previous() { wizard.cmdPrevious->click(); }
    QString stored() const { return SettingsStore::get(Section::Apps, Key::FTPClient); }

    // These helpers are declared before the wizard, so they are built before it and destroyed
    // after it.
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
    RecordingLauncher launched;
    frmPublish wizard;
};

TEST_F(PublishWizardTest, NextWithoutAnOptionStaysOnTheFirstPage) {
    EXPECT_FALSE(wizard.cmdPrevious->isEnabled());
    EXPECT_EQ(wizard.cmdPrevious->text(), "<< &Previous ");
    next();
    EXPECT_EQ(prompts.shown, QStringList{"Please select an option below."});
    EXPECT_EQ(front(), "picPage(1)");
    // CurrentPage and the page names share one numbering: picPage(1) is page 1.
    EXPECT_EQ(wizard.CurrentPage, 1);
    EXPECT_FALSE(wizard.cmdPrevious->isEnabled());
}

TEST_F(PublishWizardTest, InstalledPathStoresTheTrimmedPathAndStartsIt) {
    wizard.optHasFTP[1]->setChecked(true);
    next();
    EXPECT_EQ(front(), "picPage(3)");
    next();  // no path yet
    EXPECT_EQ(prompts.shown.last(), "Please locate your Web publishing or FTP software using the Browse button below.");
    EXPECT_EQ(front(), "picPage(3)");
    dialogs.openAnswers << QStringList{"/usr/bin/filezilla"};
    wizard.findChild<QToolButton *>("cmdBrowse")->click();
    EXPECT_EQ(wizard.txtFTPpath->text(), "/usr/bin/filezilla");
    // The spaces added around the path check that Finish stores and starts it trimmed.
    wizard.txtFTPpath->setText("  /usr/bin/filezilla  ");
    next();
    EXPECT_EQ(front(), "picPage(4)");
    EXPECT_EQ(wizard.cmdNext->text(), "&Finish");
    previous();
    EXPECT_EQ(front(), "picPage(3)");
    EXPECT_EQ(wizard.cmdNext->text(), "&Next >>");
    EXPECT_TRUE(stored().isEmpty()) << "nothing is stored before Finish";
    // The first Next returns to picPage(4); the second is Finish, which stores the path and starts
    // it with no arguments.
    next();
    next();
    EXPECT_EQ(stored(), "/usr/bin/filezilla");
    ASSERT_EQ(launched.started.size(), 1);
    EXPECT_EQ(launched.started[0].program, "/usr/bin/filezilla");
    EXPECT_TRUE(launched.started[0].arguments.isEmpty());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(PublishWizardTest, NotInstalledPathShowsTheDownloadPageFirst) {
    wizard.optHasFTP[0]->setChecked(true);
    next();
    EXPECT_EQ(front(), "picPage(2)");
    // The link label goes to the launcher's opened list, not its started list, so the later count
    // of one start is the program alone.
    QTest::mouseClick(wizard.lblWSFTPhyperlink, Qt::LeftButton);
    EXPECT_EQ(launched.opened, QStringList{kPublishingProgramDownload});
    next();
    EXPECT_EQ(front(), "picPage(3)");
    wizard.txtFTPpath->setText("/opt/ftp");
    next();
    EXPECT_EQ(front(), "picPage(4)");
    next();
    EXPECT_EQ(stored(), "/opt/ftp");
    EXPECT_EQ(launched.started.size(), 1);
}

TEST_F(PublishWizardTest, CancelStoresNothing) {
    wizard.optHasFTP[1]->setChecked(true);
    next();
    wizard.txtFTPpath->setText("/opt/ftp");
    // Cancel on the path page with a path typed must neither store the key nor start anything.
    wizard.cmdCancel->click();
    EXPECT_FALSE(SettingsStore::contains(Section::Apps, Key::FTPClient));
    EXPECT_TRUE(launched.started.isEmpty());
}

}  // namespace

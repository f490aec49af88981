/*
 * Runs a four-panel wizard that ends by saving a publishing program's path and launching it. Panel
 * 1 asks whether such a program is installed, panel 2 offers a download link, panel 3 takes the
 * program's path, and panel 4 confirms. ShowPublishWizardPage maps the counter to a panel,
 * shifting it by one when a program is installed so the download panel is skipped. The path check
 * and the missing-choice check both lower the counter when they refuse. The fifth step, reached by
 * Finish, saves the path and closes the dialog.
 */
#include "site/frmPublish.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/CentreOnScreen.h"
#include "platform/DialogSize.h"
#include "platform/Conversions.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/CFile.h"
#include "services/ExternalPrograms.h"

// Passing false means this wizard gets no Help button.
frmPublish::frmPublish(QWidget *parent) : WizardFrame("frmPublish", false, parent) {
    cmdPrevious->setText(QStringLiteral("<< &Previous "));
    // Only indexes 1 to 4 are filled, so the panel numbers match the step numbers used below.
    for (int i = 1; i <= 4; ++i)
        picPage[i] = addPage(QStringLiteral("picPage(%1)").arg(i));

    // Neither radio button starts checked; ShowPublishWizardPage refuses to leave panel 1 until
    // one is chosen.
    optHasFTP[0] = new QRadioButton(QStringLiteral("I don't have a Web publishing tool or FTP software for "
                                                   "uploading/transfering Web pages to the Internet."),
                                    picPage[1]);
    optHasFTP[1] = new QRadioButton(QStringLiteral("I have a Web publishing tool or FTP software already installed on "
                                                   "my computer."),
                                    picPage[1]);
    auto *page1 = new QVBoxLayout(picPage[1]);
    for (int i = 0; i < 2; ++i) {
        optHasFTP[i]->setObjectName(QStringLiteral("optHasFTP(%1)").arg(i));
        page1->addWidget(optHasFTP[i]);
    }
    page1->addStretch();

    Label3 = wrappedLabel(picPage[2], "Label3",
                     QStringLiteral("We recommend that you download the FileZilla publishing software.  It is very easy to "
                                    "use and it's free!"));
    Label4 = wrappedLabel(picPage[2], "Label4", QStringLiteral("Click the link below to download FileZilla:"));
    lblWSFTPhyperlink = named(new QLabel(QStringLiteral("Click here to download FileZilla publishing tool"), picPage[2]),
                              "lblWSFTPhyperlink");
    lblWSFTPhyperlink->setAlignment(Qt::AlignCenter);
    lblWSFTPhyperlink->setCursor(Qt::PointingHandCursor);
    QFont link = lblWSFTPhyperlink->font();
    link.setUnderline(true);
    lblWSFTPhyperlink->setFont(link);
    lblWSFTPhyperlink->setStyleSheet(QStringLiteral("color: blue"));
    // The label is made to look and act like a link; the event filter turns its mouse release into
    // a click.
    lblWSFTPhyperlink->installEventFilter(this);
    Label5 = wrappedLabel(picPage[2], "Label5",
                     QStringLiteral("Once the download is complete, install FileZilla on your computer and click the Next "
                                    "button to move on to the next step."));
    auto *page2 = new QVBoxLayout(picPage[2]);
    for (QLabel *l : {Label3, Label4, lblWSFTPhyperlink, Label5})
        page2->addWidget(l);
    page2->addStretch();

    Label1 = wrappedLabel(picPage[3], "Label1",
                     QStringLiteral("Using the Browse button below, find the software application that you use to publish "
                                    "your Web pages."));
    Label10 = named(new QLabel(QStringLiteral("Publishing software:"), picPage[3]), "Label10");
    txtFTPpath = named(new QLineEdit(picPage[3]), "txtFTPpath");
    cmdBrowse = named(new QToolButton(picPage[3]), "cmdBrowse", "Browse...");
    cmdBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto *path = new QHBoxLayout;
    path->addWidget(txtFTPpath, 1);
    path->addWidget(cmdBrowse);
    auto *page3 = new QVBoxLayout(picPage[3]);
    page3->addWidget(Label1);
    page3->addWidget(Label10);
    page3->addLayout(path);
    page3->addStretch();

    Label2 = wrappedLabel(picPage[4], "Label2",
                     QStringLiteral("You've finished setting up your Web publishing software.  Click the Finish button and "
                                    "Pelorin will start your publishing software."));
    auto *page4 = new QVBoxLayout(picPage[4]);
    page4->addWidget(Label2);
    page4->addStretch();

    connect(cmdBrowse, &QToolButton::clicked, this, &frmPublish::cmdBrowse_Click);
    // Form_Load sets the headings, the size and panel 1, and resets the counter to 1.
    Form_Load();
}

void frmPublish::Form_Load() {
    setHeadings(QStringLiteral("Publish your Web page"),
                QStringLiteral("Select a Web publishing tool or FTP application to transfer your Web page to your Web site "
                               "on the Internet."));
    // Twips are converted to pixels, so the size follows the screen's resolution.
    fitDialogSize(this, QSize(twipsToPixelsX(6690), twipsToPixelsY(5610)));
    bringToFront(picPage[1]);
    cmdPrevious->setEnabled(false);
    CurrentPage = 1;
}

// Only the link label's button release is handled and consumed; every other event goes to the base
// class unchanged.
bool frmPublish::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lblWSFTPhyperlink && event->type() == QEvent::MouseButtonRelease) {
        lblWSFTPhyperlink_Click();
        return true;
    }
    return WizardFrame::eventFilter(watched, event);
}

// Opens the download page through the platform's default handler for the address.
void frmPublish::lblWSFTPhyperlink_Click() { ShellOpenFile(this, kPublishingProgramDownload); }

// The chosen path replaces the box's text, so cancelling the browse may leave the box empty; the
// path check on the next step catches that.
void frmPublish::cmdBrowse_Click() {
    CFile file;
    txtFTPpath->setText(file.BrowseForFile(CFile::Programs));
    txtFTPpath->setFocus();
}

// Refuses when the box is empty: it lowers the counter so Next comes back to this check, prompts,
// and leaves panel 3 in front.
bool frmPublish::pathCheck() {
    if (!txtFTPpath->text().isEmpty())
        return true;
    --CurrentPage;
    prompts().message(QStringLiteral("Please locate your Web publishing or FTP software using the Browse button below."));
    txtFTPpath->setFocus();
    return false;
}

// The path is saved trimmed, under the same setting the publish commands test, before the helper
// is launched.
void frmPublish::finish() {
    SettingsStore::save(Section::Apps, Key::FTPClient, trimSpaces(txtFTPpath->text()));
    LaunchHelperProgram(QStringLiteral("FTP"));
    accept();
}

// The button text is reset first, so Finish appears only while panel 4 is in front.
void frmPublish::ShowPublishWizardPage() {
    cmdNext->setText(QStringLiteral("&Next >>"));
    // Counter 0, which Previous allows, is treated like 1.
    if (CurrentPage <= 1) {
        cmdPrevious->setEnabled(false);
        bringToFront(picPage[1]);
        return;
    }
    // Leaving panel 1 without a choice resets the counter to 1 and keeps panel 1 in front.
    if (CurrentPage == 2 && !optHasFTP[0]->isChecked() && !optHasFTP[1]->isChecked()) {
        CurrentPage = 1;
        prompts().message(QStringLiteral("Please select an option below."));
        cmdPrevious->setEnabled(false);
        bringToFront(picPage[1]);
        return;
    }
    // With a program installed, counter 2 maps to step 3, the path panel. Counter 3 maps to step
    // 4, the check, and counter 4 maps to step 5, finish. Without one, the counter and the step
    // are equal, so the download panel shows at 2.
    const bool installed = optHasFTP[1]->isChecked();
    // Without a program the download page comes first, so every later step is one further on.
    const int step = installed ? CurrentPage + 1 : CurrentPage;
    switch (step) {
    case 2:
        cmdPrevious->setEnabled(true);
        bringToFront(picPage[2]);
        break;
    case 3:
        cmdPrevious->setEnabled(true);
        bringToFront(picPage[3]);
        txtFTPpath->setFocus();
        break;
    // A failed path check leaves panel 3 in front with the Next caption and the counter one lower.
    case 4:
        if (pathCheck()) {
            bringToFront(picPage[4]);
            cmdNext->setText(QStringLiteral("&Finish"));
        }
        break;
    // Only this step saves and closes; any other value past 5 does nothing.
    case 5: finish(); break;
    default: break;
    }
}

// The wizard lives on the stack, so it is destroyed when exec returns, whether the user finished
// or cancelled.
void showPublishWizard(QWidget *owner) {
    frmPublish wizard(owner);
    centreOnScreen(&wizard);
    wizard.exec();
}

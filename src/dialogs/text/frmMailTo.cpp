/*
 * Builds the e-mail link dialog and turns its boxes into HTML for the caller to insert. The
 * constructor seeds the address from the stored settings and empties PendingHeadHtml and
 * PendingBodyHtml. OK asks mailToRefusal whether the choices can be used, and if so puts
 * mailToHtml's head and body parts into those two strings and stores the address. Every close, by
 * OK, Cancel, Esc or the title bar, passes through done, which clears EditTagMode.
 */
#include "dialogs/text/frmMailTo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "dialogs/text/MailToHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WrapCheckBox.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// Creates a box owned by `parent` that carries the given object name and tool tip.
QLineEdit *lineEdit(QWidget *parent, const char *name, const char *tip) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(QLatin1String(tip));
    return e;
}
}  // namespace

frmMailTo::frmMailTo(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMailTo"));
    setWindowTitle(QString());
    setHelpTopic(this, 60);
    lblHeadingBkg = new HeadingBand(QStringLiteral("Email Link"),
                                    QStringLiteral("Create a link to your email address allowing visitors to write an email message to "
                                                   "you.  Includes protection so spammers won't steal your email address from your Web page."),
                                    this);
    Email = lineEdit(this, "Email", "This is the email address you wish to link to");
    txtSubject = lineEdit(this, "txtSubject", "This is the default subject of the email message");
    MailToText = lineEdit(this, "MailToText", "This is the text that will be displayed as the email link on your Web page");
    txtImage = lineEdit(this, "txtImage", "This is an image that will be displayed as the email link on your Web page");
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setText(QStringLiteral("..."));
    cmdBrowse->setToolTip(QStringLiteral("Browse for image..."));
    chkAntiSpam = new WrapCheckBox(QStringLiteral("Protect my email address from being taken from my Web page and used in spam "
                                                  "and unsolicited email messages"),
                                   this);
    chkAntiSpam->setObjectName(QStringLiteral("chkAntiSpam"));
    // Protection starts switched on, so the address is kept out of the page's text unless the user
    // turns it off.
    chkAntiSpam->setChecked(true);
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp", kHelpTip);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Email address:"), this), 0, 0);
    grid->addWidget(Email, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Email subject:"), this), 1, 0);
    grid->addWidget(txtSubject, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Text that will appear as a link on the Web page:"), this), 2, 0, 1, 2);
    grid->addWidget(MailToText, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Image (optional):"), this), 4, 0);
    auto *imageRow = new QHBoxLayout;
    imageRow->addWidget(txtImage);
    imageRow->addWidget(cmdBrowse);
    grid->addLayout(imageRow, 4, 1);
    grid->addWidget(chkAntiSpam, 5, 0, 1, 2);
    layOutBandedDialog(this, lblHeadingBkg, grid, buttons);
    // The size is given in twips and converted to pixels separately for each axis.
    fitDialogSize(this, QSize(twipsToPixelsX(7050), twipsToPixelsY(4665)));

    connect(cmdBrowse, &QToolButton::clicked, this, &frmMailTo::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmMailTo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMailTo::reject);
    connect(cmdHelp, &QToolButton::clicked, this, &frmMailTo::cmdHelp_Click);

    Email->setText(SettingsStore::get(Section::Miscellaneous, Key::EmailAddress, QString()));
    // The seeded address is selected, so typing replaces it.
    Email->selectAll();
    // Emptied here, so that after Cancel both strings are empty and nothing left by an earlier
    // dialog is inserted.
    services().PendingBodyHtml.clear();
    services().PendingHeadHtml.clear();
}

// An empty file name, as after cancelling the browser, leaves the image box as it was; the focus
// goes back to that box either way.
void frmMailTo::cmdBrowse_Click() {
    CFile file;
    file.BrowseForFile(CFile::Graphics);
    if (!file.Filename().isEmpty()) {
        QWidget *page = activeDocumentWindow();
        // The prefix leads from the active page's folder, taken from its window title, to the
        // image's folder; with no page open an empty title is passed.
        const QString prefix = GetRelativeFolderUrl(page ? page->windowTitle() : QString(), file.Path());
        txtImage->setText(prefix + file.Filename());
    }
    txtImage->setFocus();
}

void frmMailTo::cmdOK_Click() {
    const MailToChoices choices{Email->text(), txtSubject->text(), MailToText->text(), txtImage->text(), chkAntiSpam->isChecked()};
    const MailToRefusal refusal = mailToRefusal(choices);
    // Nothing is written and the dialog stays open. Focus moves to the box at fault for a missing
    // address or a missing text and image; any other refusal only shows its message.
    if (refusal != MailToRefusal::None) {
        prompts().message(mailToRefusalMessage(refusal));
        if (refusal == MailToRefusal::NoAddress)
            Email->setFocus();
        else if (refusal == MailToRefusal::NoTextOrImage)
            MailToText->setFocus();
        return;
    }
    // Passes true for upper-case tags only when TagCaseUpper is exactly 1.
    const MailToHtml html = mailToHtml(choices, settings().TagCaseUpper == 1);
    services().PendingHeadHtml = html.head;
    services().PendingBodyHtml = html.body;
    // Stored only after the choices pass, so the next dialog opens with an address that was used.
    SettingsStore::save(Section::Miscellaneous, Key::EmailAddress, Email->text());
    accept();
}

void frmMailTo::cmdHelp_Click() { sendHelpKey(this); }

// accept and reject both end up here, as does the title bar's close, so EditTagMode is cleared on
// every path.
void frmMailTo::done(int result) {
    services().EditTagMode = 0;
    QDialog::done(result);
}

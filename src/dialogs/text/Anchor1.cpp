/*
 * Anchor dialog: a heading band, a name box, a shown-text box and an OK/Cancel/Help row. OK needs
 * a name and stores the anchorHtml result in services().PendingBodyHtml, then clears
 * PendingHeadHtml and accepts. Cancel, Esc and the close box reset services().EditTagMode instead.
 * The constructor clears both pending strings, so a dialog closed without OK leaves them empty.
 * The caller can use seedFromSelection after construction to prefill the shown text.
 */
#include "dialogs/text/Anchor1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/AnchorHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

Anchor1::Anchor1(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Anchor1"));
    setWindowTitle(QString());
    setHelpTopic(this, 21);
    lblHeadingBkg = new HeadingBand(QStringLiteral("Insert Anchor/Bookmark"),
                                    QStringLiteral("Create an anchor in your Web page.  You can link to the anchor with a hyperlink and "
                                                   "the Web browser will display the anchored section."),
                                    this);

    Target = new QLineEdit(this);
    Target->setObjectName(QStringLiteral("Target"));
    Target->setToolTip(QStringLiteral("This is the name of the target anchor"));
    Source = new QLineEdit(this);
    Source->setObjectName(QStringLiteral("Source"));
    Source->setToolTip(QStringLiteral("This text will appear on the Web page at the location of the target"));

    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;

    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Anchor/Bookmark name:"), this));
    fields->addWidget(Target);
    fields->addWidget(new QLabel(QStringLiteral("Text that will be displayed on the Web page (optional):"), this));
    fields->addWidget(Source);
    layOutBandedDialog(this, lblHeadingBkg, fields, buttons);
    // The dialog is fixed at its size hint, but never smaller than 5880 by 3225 twips converted to
    // pixels.
    setFixedSize(sizeHint().expandedTo(QSize(twipsToPixelsX(5880), twipsToPixelsY(3225))));

    connect(cmdOK, &QPushButton::clicked, this, &Anchor1::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Anchor1::cmdCancel_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &Anchor1::cmdHelp_Click);

    services().PendingBodyHtml.clear();
    services().PendingHeadHtml.clear();
}

// An empty selection changes nothing, so the boxes and the default focus stay as built.
void Anchor1::seedFromSelection(const QString &selectedText) {
    if (selectedText.isEmpty())
        return;
    Source->setText(selectedText);
    // This makes tabbing go from the name to the shown text, with focus starting on the empty
    // name.
    setTabOrder(Target, Source);
    Target->setFocus();
}

void Anchor1::cmdOK_Click() {
    // Only an empty name is refused; the dialog stays open with focus on the name box. A name made
    // of spaces passes this check.
    if (Target->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter an Anchor/Bookmark name."));
        Target->setFocus();
        return;
    }
    // TagCaseUpper must be exactly 1 for upper-case tags; any other value gives lower case.
    services().PendingBodyHtml = anchorHtml(Target->text(), Source->text(), settings().TagCaseUpper == 1);
    services().PendingHeadHtml.clear();
    accept();
}

void Anchor1::cmdCancel_Click() { reject(); }

// The edit-tag mode is reset before the base class closes the dialog, so it is reset on every way
// of cancelling.
void Anchor1::reject() {
    services().EditTagMode = 0;
    QDialog::reject();
}

void Anchor1::cmdHelp_Click() { sendHelpKey(this); }

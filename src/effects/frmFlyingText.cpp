/*
 * Collects up to two lines of text for the flying text effect. Done refuses when both lines are
 * empty, writes the lines to a support file, and hands the previewer the markup from
 * flyingTextHtml() with an empty head part; Cancel only rejects the dialog.
 */
#include "effects/frmFlyingText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/FlyingTextHtml.h"
#include "platform/ButtonRow.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"

frmFlyingText::frmFlyingText(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFlyingText"));
    lblHeaderBkg = new HeadingBand(QStringLiteral("Flying text"),
                                   QStringLiteral("Letters/characters will fly in one at a time and form the text that "
                                                  "you specify below.  Only browsers with Macromedia Flash installed "
                                                  "support this effect."),
                                   this);
    lblHeaderBkg->setObjectName(QStringLiteral("lblHeaderBkg"));
    lblHeading = lblHeaderBkg->lblHeading;
    lblSubHeading = lblHeaderBkg->lblSubHeading;
    lblInstruct = named(new QLabel(QStringLiteral("Type your flying text in the boxes below.  The recommended maximum "
                                                  "number of characters per line is 25."),
                                   this),
                        "lblInstruct");
    lblInstruct->setWordWrap(true);
    txtLine1 = named(new QLineEdit(this), "txtLine1");
    txtLine2 = named(new QLineEdit(this), "txtLine2");
    const ButtonRow buttons = makeButtonRow(this, "cmdDone", "cmdCancel");
    cmdDone = buttons.ok;
    cmdDone->setText(QStringLiteral("&Done"));
    cmdCancel = buttons.cancel;

    auto *fields = new QGridLayout;
    fields->addWidget(lblInstruct, 0, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Line 1:"), this), 1, 0);
    fields->addWidget(txtLine1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Line 2:"), this), 2, 0);
    fields->addWidget(txtLine2, 2, 1);
    layOutBandedDialog(this, lblHeaderBkg, fields, buttons);
    // In each direction the dialog is fixed at whichever is larger: the layout's size hint or the
    // twip size converted to pixels.
    setFixedSize(sizeHint().expandedTo(QSize(twipsToPixelsX(6285), twipsToPixelsY(4200))));

    connect(cmdDone, &QPushButton::clicked, this, &frmFlyingText::cmdDone_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFlyingText::cmdCancel_Click);
}

// Either line alone is enough; with both empty the user is told, and focus goes to the first line.
void frmFlyingText::cmdDone_Click() {
    if (txtLine1->text().isEmpty() && txtLine2->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter text in one of the boxes below."));
        txtLine1->setFocus();
        return;
    }
    // A support file that cannot be written leaves the markup to be handed over all the same.
    writeFlyingTextSupportFile(txtLine1->text(), txtLine2->text());
    // The typed lines reach the effect only through the support file, since the markup call takes
    // no arguments.
    handOverEffect(this, EffectFlyingText, QString(), flyingTextHtml());
}

void frmFlyingText::cmdCancel_Click() { reject(); }

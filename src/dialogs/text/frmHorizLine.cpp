/*
 * Runs the horizontal line dialog. Its boxes are read into HorizLineChoices, and OK turns them
 * into an HR tag in the shared PendingBodyHtml, clearing PendingHeadHtml. A new line comes from
 * horizLineHtml. After editTag, editedHorizLineHtml builds it from the tag, the values first
 * filled in and the values now. Both pending fields are cleared at construction, so Cancel leaves
 * them empty. done() resets EditTagMode, whichever way the dialog ends.
 */
#include "dialogs/text/frmHorizLine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/HorizLineHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/UpDown.h"
#include "services/ColorSwatchLabel.h"
#include "services/ServiceState.h"

frmHorizLine::frmHorizLine(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHorizLine"));
    // The window title stays empty; the heading band carries the dialog's name.
    setWindowTitle(QString());
    setHelpTopic(this, 23);
    lblHeadingBkg = new HeadingBand(QStringLiteral("Horizontal Line"),
                                    QStringLiteral("Set the properties below and click OK to insert a horizontal line."), this);

    auto *frame = new QGroupBox(QStringLiteral("Line properties"), this);
    // The thickness starts at "1". The length box starts empty.
    Text1 = new QLineEdit(QStringLiteral("1"), frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("This is the thickness of the line, specified in pixels"));
    UpDown1 = new UpDown(Text1, 1, 100, frame);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    Text2 = new QLineEdit(frame);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("This is the horizontal length of the line, specified in pixels or percentage of screen width"));
    Check1 = new QCheckBox(QStringLiteral("No Shading       "), frame);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Select this to make an unshaded line"));
    Check1->setLayoutDirection(Qt::RightToLeft);  // the box stands right of its caption
    cmbAlign = new QComboBox(frame);
    cmbAlign->setObjectName(QStringLiteral("cmbAlign"));
    cmbAlign->setToolTip(QStringLiteral("This is the alignment of the line"));
    // The alignment box is editable, so any text typed there is taken as the alignment. Index -1
    // leaves it blank until a choice is made.
    cmbAlign->setEditable(true);
    cmbAlign->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    cmbAlign->setCurrentIndex(-1);
    lblColor = new ColorSwatchLabel(QStringLiteral("Click to Select Color"), frame);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setToolTip(QStringLiteral("Click here to select a color"));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Line thickness:"), frame), 0, 0);
    auto *thickness = new QHBoxLayout;
    thickness->addWidget(Text1);
    thickness->addWidget(UpDown1);
    thickness->addWidget(new QLabel(QStringLiteral("pixels"), frame));
    grid->addLayout(thickness, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Length of line:"), frame), 1, 0);
    auto *length = new QHBoxLayout;
    length->addWidget(Text2);
    length->addWidget(new QLabel(QStringLiteral("pixels/percent"), frame));
    grid->addLayout(length, 1, 1);
    grid->addWidget(Check1, 2, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Align:"), frame), 3, 0);
    grid->addWidget(cmbAlign, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color:"), frame), 4, 0);
    grid->addWidget(lblColor, 4, 1);

    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", "Command8", kHelpTip);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command8 = buttons.help;
    auto *fields = new QVBoxLayout;
    fields->addWidget(frame);
    layOutBandedDialog(this, lblHeadingBkg, fields, buttons);
    // The size is fixed to the layout's hint, so the dialog cannot be resized.
    setFixedSize(sizeHint());

    connect(lblColor, &ColorSwatchLabel::clicked, this, &frmHorizLine::lblColor_Click);
    connect(Command1, &QPushButton::clicked, this, &frmHorizLine::Command1_Click);
    // Cancel goes through reject(), and so through done(), which resets the edit-tag mode.
    connect(Command2, &QPushButton::clicked, this, &frmHorizLine::reject);
    connect(Command8, &QToolButton::clicked, this, &frmHorizLine::Command8_Click);

    services().PendingBodyHtml.clear();
    services().PendingHeadHtml.clear();
}

void frmHorizLine::lblColor_Click() {
    QString hex;
    // chosenColor changes only when a pick succeeds, so a cancelled pick keeps the earlier colour
    // or none. The picker returns hex without '#', so for example "FF0000" becomes "#FF0000".
    if (lblColor->pickColor(&hex))
        chosenColor = QLatin1Char('#') + hex;
}

HorizLineChoices frmHorizLine::choices() const {
    return {Text1->text(), Text2->text(), Check1->isChecked(), cmbAlign->currentText(), chosenColor};
}

void frmHorizLine::editTag(const QString &tag) {
    // The caller must fill the boxes from the tag first. `filled` is the snapshot that OK compares
    // against to find what changed.
    editedTag = tag;
    filled = choices();
}

void frmHorizLine::Command1_Click() {
    // An empty editedTag means editTag was never called, so a new HR tag is built.
    services().PendingBodyHtml = editedTag.isEmpty() ? horizLineHtml(choices()) : editedHorizLineHtml(editedTag, filled, choices());
    services().PendingHeadHtml.clear();
    accept();
}

void frmHorizLine::Command8_Click() { sendHelpKey(this); }

void frmHorizLine::done(int result) {
    // The edit-tag mode is reset on OK, Cancel and the close button alike.
    services().EditTagMode = 0;
    QDialog::done(result);
}

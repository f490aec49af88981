/*
 * Builds the marquee wizard's dialog, collects its boxes into MarqueeChoices on OK and hands the
 * marquee markup over for the previewer. The spin controls are tied to their text boxes, the
 * colour swatch fills the background-colour box, and Cancel rejects the dialog so runEffectWizard
 * unloads it. Only an empty text is refused; every box reaches marqueeHtml as typed.
 */
#include "effects/Marquee.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/MarqueeHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/UpDown.h"
#include "services/ColorSwatchLabel.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// A box with its spin buttons and the unit after them.
QHBoxLayout *spinRow(QLineEdit *box, UpDown *spin, const QString &unit, QWidget *parent) {
    // The stretch keeps the box, its buttons and the optional unit packed to the left of the cell.
    auto *row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(spin);
    // Vspace and Hspace pass an empty unit and get no label.
    if (!unit.isEmpty())
        row->addWidget(new QLabel(unit, parent));
    row->addStretch();
    return row;
}
}  // namespace

Marquee::Marquee(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Marquee"));
    setHelpTopic(this, 26);
    lblHeadingBkg = new HeadingBand(QStringLiteral("Marquee Text Ticker"),
                                    QStringLiteral("Use this to create scrolling text on your Web page.  Only Internet "
                                                   "Explorer supports this MARQUEE tag."),
                                    this);
    // The band owns the heading labels; these members only point at them, and the subheading gets
    // its own object name.
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = lblHeadingBkg->lblSubHeading;
    lblHeadingText->setObjectName(QStringLiteral("lblHeadingText"));

    Text1 = named(new QLineEdit(this), "Text1");
    Label12 = named(new QLabel(QStringLiteral("The following attributes are optional."), this), "Label12");
    // The note turns blue through its palette's WindowText colour.
    QPalette blue = Label12->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label12->setPalette(blue);

    auto *layoutBox = new QGroupBox(QStringLiteral("Layout"), this);
    Text3 = named(new QLineEdit(layoutBox), "Text3");
    Text2 = named(new QLineEdit(layoutBox), "Text2");
    Text4 = named(new QLineEdit(layoutBox), "Text4");
    Label14 = named(new ColorSwatchLabel(QStringLiteral("Select Color"), layoutBox), "Label14");
    Label14->setMargin(3);  // the caption stays clear of the swatch's box
    Text6 = named(new QLineEdit(layoutBox), "Text6");
    Text7 = named(new QLineEdit(layoutBox), "Text7");
    // Each spin pair edits its box within 0 to 999; the scroll delay below goes up to 9999
    // milliseconds.
    UpDown1 = named(new UpDown(Text6, 0, 999, layoutBox), "UpDown1");
    UpDown2 = named(new UpDown(Text7, 0, 999, layoutBox), "UpDown2");
    auto *l = new QGridLayout(layoutBox);
    l->addWidget(new QLabel(QStringLiteral("Width (pixels):"), layoutBox), 0, 0);
    l->addWidget(Text3, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Height (pixels):"), layoutBox), 1, 0);
    l->addWidget(Text2, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Background Color:"), layoutBox), 2, 0);
    l->addWidget(Text4, 2, 1);
    l->addWidget(Label14, 2, 2);
    l->addWidget(new QLabel(QStringLiteral("Vspace:"), layoutBox), 3, 0);
    l->addLayout(spinRow(Text6, UpDown1, QString(), layoutBox), 3, 1);
    l->addWidget(new QLabel(QStringLiteral("Hspace:"), layoutBox), 4, 0);
    l->addLayout(spinRow(Text7, UpDown2, QString(), layoutBox), 4, 1);

    auto *behaviorBox = new QGroupBox(QStringLiteral("Behavior"), this);
    Combo2 = named(new QComboBox(behaviorBox), "Combo2");
    Combo2->addItems({QStringLiteral("Scroll(Default)"), QStringLiteral("Slide"), QStringLiteral("Alternate")});
    Combo3 = named(new QComboBox(behaviorBox), "Combo3");
    // The loop box is editable so a count beyond 10 can be typed; NoInsert keeps the typed value
    // out of the list, while currentText still returns it on OK. It opens on "Infinite".
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->addItem(QStringLiteral("None"));
    for (int i = 2; i <= 10; ++i)
        Combo3->addItem(QString::number(i));
    Combo3->addItem(QStringLiteral("Infinite"));
    Combo3->setCurrentText(QStringLiteral("Infinite"));
    cboDirection = named(new QComboBox(behaviorBox), "cboDirection");
    cboDirection->addItems({QStringLiteral("Left to Right"), QStringLiteral("Right to Left")});
    Text8 = named(new QLineEdit(behaviorBox), "Text8");
    Text9 = named(new QLineEdit(behaviorBox), "Text9");
    UpDown3 = named(new UpDown(Text8, 0, 999, behaviorBox), "UpDown3");
    UpDown4 = named(new UpDown(Text9, 0, 9999, behaviorBox), "UpDown4");
    auto *b = new QGridLayout(behaviorBox);
    b->addWidget(new QLabel(QStringLiteral("Behavior:"), behaviorBox), 0, 0);
    b->addWidget(Combo2, 0, 1);
    b->addWidget(new QLabel(QStringLiteral("Loop:"), behaviorBox), 1, 0);
    b->addWidget(Combo3, 1, 1);
    b->addWidget(new QLabel(QStringLiteral("Direction:"), behaviorBox), 2, 0);
    b->addWidget(cboDirection, 2, 1);
    b->addWidget(new QLabel(QStringLiteral("ScrollAmount:"), behaviorBox), 3, 0);
    b->addLayout(spinRow(Text8, UpDown3, QStringLiteral("pixels"), behaviorBox), 3, 1);
    b->addWidget(new QLabel(QStringLiteral("ScrollDelay:"), behaviorBox), 4, 0);
    b->addLayout(spinRow(Text9, UpDown4, QStringLiteral("milliseconds"), behaviorBox), 4, 1);

    // makeButtonRow gives the OK, Cancel and Help buttons their object names; the band, fields and
    // buttons are then laid out together.
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", "Command8");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command8 = buttons.help;
    auto *frames = new QHBoxLayout;
    frames->addWidget(layoutBox);
    frames->addWidget(behaviorBox);
    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Marquee text:"), this));
    fields->addWidget(Text1);
    fields->addWidget(Label12);
    fields->addLayout(frames);
    layOutBandedDialog(this, lblHeadingBkg, fields, buttons);
    // The dialog is fixed at the larger of its size hint and 6315 by 6700 twips converted to
    // pixels, each side taken on its own.
    setFixedSize(sizeHint().expandedTo(QSize(twipsToPixelsX(6315), twipsToPixelsY(6700))));

    connect(Label14, &ColorSwatchLabel::clicked, this, &Marquee::Label14_Click);
    connect(Command1, &QPushButton::clicked, this, &Marquee::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Marquee::Command2_Click);
    connect(Command8, &QToolButton::clicked, this, &Marquee::Command8_Click);

    // The hand-over strings are cleared when the wizard is built; a loaded wizard is built once,
    // so later openings do not clear them.
    services().PendingHeadHtml.clear();
    services().PendingBodyHtml.clear();
}

void Marquee::Label14_Click() {
    QString hex;
    // pickColor reports whether a colour was chosen; only then is the box overwritten with the hex
    // text.
    if (Label14->pickColor(&hex))
        Text4->setText(hex);
}

void Marquee::Command1_Click() {
    // Only a truly empty text is refused; spaces pass. Focus returns to the box for typing.
    if (Text1->text().isEmpty()) {
        prompts().message(QStringLiteral("Please enter text to be marqueed in the box below."));
        Text1->setFocus();
        return;
    }
    MarqueeChoices c;
    c.text = Text1->text();
    c.width = Text3->text();
    c.height = Text2->text();
    c.backgroundColor = Text4->text();
    c.vspace = Text6->text();
    c.hspace = Text7->text();
    c.behavior = Combo2->currentText();
    c.loop = Combo3->currentText();
    c.direction = cboDirection->currentText();
    c.scrollAmount = Text8->text();
    c.scrollDelay = Text9->text();
    // The marquee hands over no head code, so the whole markup travels as body code; TagCaseUpper
    // of 1 selects upper-case tags.
    handOverEffect(this, EffectMarquee, QString(), marqueeHtml(c, settings().TagCaseUpper == 1));
}

// Rejecting ends the wizard's exec without Accepted, which makes runEffectWizard unload it.
void Marquee::Command2_Click() { reject(); }

void Marquee::Command8_Click() { sendHelpKey(this); }

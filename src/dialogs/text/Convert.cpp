/*
 * Dialog that turns the active editor's selection into an HTML table or list. It has five
 * exclusive options in two frames: three fixed delimiters, a typed delimiter and list conversion.
 * OK maps the checked option to a delimiter, then replaces the selection with the result of
 * convertTextToTable or convertTextToList and accepts. If nothing is checked, it shows a message
 * and the dialog stays open. The constructor builds the widgets empty, and Form_Load then fills
 * the heading and sizes the window.
 */
#include "dialogs/text/Convert.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/ConvertTextHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

namespace {
QRadioButton *option(QWidget *parent, const char *name, const char *caption) {
    auto *o = new QRadioButton(QString::fromLatin1(caption), parent);
    o->setObjectName(QLatin1String(name));
    return o;
}
}

Convert::Convert(QWidget *parent) : QDialog(parent) {
    setObjectName("Convert");
    setHelpTopic(this, 64);
    // The flags keep only the close button in the title bar and give a fixed-size dialog frame.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    // The band starts with empty texts, which Form_Load fills in. The dialog keeps pointers to
    // both labels so Form_Load can reach them.
    auto *band = new HeadingBand(QString(), QString(), this);
    lblHeadingBkg = band;
    lblHeading = band->lblHeading;
    lblHeadingText = band->lblSubHeading;
    lblHeadingText->setObjectName("lblHeadingText");

    auto *tableFrame = new QGroupBox("Convert to Table", this);
    Option1 = option(tableFrame, "Option1", "Space Delimited");
    Option2 = option(tableFrame, "Option2", "Tab Delimited");
    Option3 = option(tableFrame, "Option3", "Comma Delimited");
    optUserDefined = option(tableFrame, "optUserDefined", "User-defined delimiter");
    Text1 = new QLineEdit(tableFrame);
    Text1->setObjectName("Text1");
    auto *tableGrid = new QGridLayout(tableFrame);
    auto *label4 = new QLabel("Example", tableFrame);
    label4->setObjectName("Label4");
    tableGrid->addWidget(label4, 0, 1);
    // Each pair is an object name and the example text shown beside the matching delimiter option;
    // the examples are only labels.
    const char *examples[3][2] = {{"Label1", "Dog Cat Mouse"}, {"Label2", "Dog       Cat       Mouse"}, {"Label3", "Dog, Cat, Mouse"}};
    QRadioButton *tableOptions[3] = {Option1, Option2, Option3};
    for (int i = 0; i < 3; ++i) {
        auto *example = new QLabel(QString::fromLatin1(examples[i][1]), tableFrame);
        example->setObjectName(QLatin1String(examples[i][0]));
        tableGrid->addWidget(tableOptions[i], i + 1, 0);
        tableGrid->addWidget(example, i + 1, 1);
    }
    tableGrid->addWidget(optUserDefined, 4, 0);
    tableGrid->addWidget(Text1, 4, 1);
    auto *listFrame = new QGroupBox("Convert to List", this);
    Option4 = option(listFrame, "Option4", "Convert Selected Text to List");
    (new QVBoxLayout(listFrame))->addWidget(Option4);

    // The five options exclude one another across both frames; none is chosen at first.
    options = new QButtonGroup(this);
    // The group is exclusive, so checking any one option unchecks the other four, even across the
    // two frames.
    for (QRadioButton *o : {Option1, Option2, Option3, optUserDefined, Option4})
        options->addButton(o);

    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", "Command5");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command5 = buttons.help;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeadingBkg);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 9, 9, 9);
    body->addWidget(tableFrame);
    body->addWidget(listFrame);
    body->addStretch();
    body->addLayout(buttons.line());
    layout->addLayout(body);

    // Clicking the typed-delimiter option puts the cursor in its box, ready for typing.
    connect(optUserDefined, &QRadioButton::clicked, Text1, qOverload<>(&QWidget::setFocus));
    // Any change of the delimiter box chooses it, even one that empties the box.
    connect(Text1, &QLineEdit::textChanged, optUserDefined, [this] { optUserDefined->setChecked(true); });
    connect(Command1, &QPushButton::clicked, this, &Convert::Command1_Click);
    // Cancel rejects directly, with no other step.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command5, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    Form_Load();
}

void Convert::Form_Load() {
    lblHeading->setText("Convert to List or Table");
    lblHeadingText->setText("You can convert selected text into HTML Lists or Tables.  For Tables, choose the appropriate "
                            "delimiting character.  For Lists, choose the 'Convert to List' option button.");
    // Sized once the band has its texts, so a larger font makes the window taller instead of
    // squeezing the options together.
    fitDialogSize(this, QSize(twipsToPixelsX(6600), twipsToPixelsY(5040)));
}

void Convert::Command1_Click() {
    QString delimiter;
    // Options are tested in this order. When Option4 is checked, the delimiter stays empty and is
    // not used.
    if (Option1->isChecked())
        delimiter = QStringLiteral(" ");
    else if (Option2->isChecked())
        delimiter = QStringLiteral("\t");
    else if (Option3->isChecked())
        delimiter = QStringLiteral(",");
    else if (optUserDefined->isChecked())
        delimiter = Text1->text();
    else if (!Option4->isChecked()) {
        prompts().message("Select an Option.");
        return;
    }
    // With no active editor, nothing changes, but the dialog still accepts.
    if (RichTextBox *ed = activeEditor()) {
        const QString selected = ed->SelText();
        // The converted text replaces the current selection; an empty selection is converted like
        // any other text.
        ed->setSelText(Option4->isChecked() ? convertTextToList(selected) : convertTextToTable(selected, delimiter));
    }
    accept();
}

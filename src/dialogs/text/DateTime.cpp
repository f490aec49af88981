/*
 * Builds the date stamp dialog: a preceding-text box and a format list filled from
 * dateStampEntries. OK refuses to close until a format is picked. It then writes dateStampText for
 * the current moment over the active editor's selection and accepts.
 */
#include "dialogs/text/DateTime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/DateStampText.h"
#include "platform/ButtonRow.h"
#include "platform/DateFormat.h"
#include "platform/DialogHelp.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"


DateTime::DateTime(QWidget *parent) : QDialog(parent) {
    setObjectName("DateTime");
    setWindowTitle("Insert Date and Time Stamp");
    setHelpTopic(this, 31);
    setWindowFrame(this, WindowFrame::FixedDialog);

    Text1 = new QLineEdit("This page last updated", this);
    Text1->setObjectName("Text1");
    Text1->setToolTip("This is the text that will precede the date on the Web page");
    auto *frame = new QGroupBox("Date/Time format", this);
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName("Combo1");
    Combo1->setToolTip("This sets which format the time/date will be displayed in");
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel("Select a date and time format from the box below:", frame));
    frameLayout->addWidget(Combo1);
    // Command1, Command2 and Command8 become OK, Cancel and Help; only OK has its own handler,
    // while Cancel just rejects.
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", "Command8", kHelpTip);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command8 = buttons.help;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Text to precede Date/Time:", this));
    layout->addWidget(Text1);
    layout->addWidget(frame);
    layout->addLayout(buttons.line());

    connect(Command1, &QPushButton::clicked, this, &DateTime::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command8, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    // Runs after every widget exists, since it fills Combo1 and selects Text1.
    Form_Load();
}

void DateTime::Form_Load() {
    Combo1->addItems(dateStampEntries());
    Combo1->setCurrentIndex(-1);  // no format chosen yet
    // Selecting the default text lets the first keystroke replace it.
    Text1->selectAll();
}

void DateTime::Command1_Click() {
    // While the index is still -1, currentText is empty, and that stops OK here.
    if (Combo1->currentText().isEmpty()) {
        prompts().message("Select a Date/Time format.");
        return;
    }
    // With no active editor nothing is written, but the dialog still closes as accepted.
    if (RichTextBox *ed = activeEditor())
        ed->setSelText(dateStampText(Combo1->currentText(), Text1->text(), currentDateTime()));
    accept();
}

/*
 * A chooser with two buttons, each storing its Choice in `choice` and accepting the dialog. If the
 * dialog is closed any other way, `choice` stays NoChoice.
 */
#include "media/Frames.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/NamedControl.h"

Frames::Frames(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frames"));
    setWindowTitle(QStringLiteral("Frames"));
    setHelpTopic(this, 32);
    Frame1 = named(new QGroupBox(QStringLiteral("How do you want to make your Frames?"), this), "Frame1");
    Command1 = named(new QPushButton(QStringLiteral("Do-it-yourself"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Custom-made Frames templates"), Frame1), "Command2");
    Command2->setDefault(true);
    auto *buttons = new QVBoxLayout(Frame1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    fitDialogSize(this, QSize(4425 / 15, 1995 / 15));
    connect(Command1, &QPushButton::clicked, this, &Frames::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frames::Command2_Click);
}

// The choice is set before accept so the opener can read it once exec returns.
void Frames::Command1_Click() {
    choice = DoItYourself;
    accept();
}

void Frames::Command2_Click() {
    choice = CustomMade;
    accept();
}

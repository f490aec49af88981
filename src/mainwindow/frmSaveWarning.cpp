/*
 * A modal warning that suggests saving the active page before something is inserted, and offers
 * Save As there and then. Yes runs Save As and No just closes. Either way the dialog ends with the
 * caller going on. Every way of closing passes through `done`, which stores the "don't show again"
 * choice.
 */
#include "mainwindow/frmSaveWarning.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/DocumentFiles.h"
#include "platform/CentreOnScreen.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"

frmSaveWarning::frmSaveWarning(QWidget *parent)
    : QDialog(parent) {
    setWindowFrame(this, WindowFrame::FixedDialog);
    setObjectName(QStringLiteral("Save_warning"));
    setWindowTitle(QStringLiteral("Warning: Save document"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Qt treats the `\r\n` pairs as line breaks in the word-wrapped label, which splits the advice
    // from the instruction.
    Label1->setText(QStringLiteral("Pelorin advises you to save your document before inserting any images, hyperlinks or "
                                   "objects.\r\n\r\nClick 'YES' to save your document or click 'NO' to proceed without saving."));
    Command1 = new QPushButton(QStringLiteral("&Yes"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&No"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Check1 = new QCheckBox(QStringLiteral("Don't show me this again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    layout->addWidget(Check1);
    // Sets the label's width before the size is fixed, so the wrapped text, and with it the
    // dialog, is at least 360 pixels wide.
    Label1->setMinimumWidth(360);
    setFixedSize(sizeHint());

    connect(Command1, &QPushButton::clicked, this, &frmSaveWarning::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSaveWarning::Command2_Click);

    centreOnScreen(this);
}

void frmSaveWarning::Command1_Click() {
    // A cancelled Save As saves nothing; a failed save has reported itself. Either way the
    // command that asked goes on.
    const QString path = ShowSaveAsDialog();
    // An empty path means Save As was cancelled, so nothing is saved.
    if (!path.isEmpty())
        SaveActiveDocumentAs(path);
    // Accepted whether or not the save worked, since the caller goes on in every case.
    accept();
}

void frmSaveWarning::Command2_Click() { reject(); }

void frmSaveWarning::done(int result) {
    // The box is read on every close path (Yes, No, Esc, the close box), so ticking it and then
    // pressing No still turns the warning off.
    if (Check1->isChecked())
        SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
    QDialog::done(result);
}

void showSaveWarningDialog() {
    QWidget *page = activeDocumentWindow();
    // The dialog is parented to the active page's top-level window, or has no parent when no page
    // is active. It lives on the stack and is gone when `exec` returns.
    frmSaveWarning warning(page ? page->window() : nullptr);
    warning.exec();
}

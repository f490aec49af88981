/*
 * Builds one dialog for three modes, chosen once from shellState().FileOperationMode at
 * construction. Rename hides the folder picker and renames the browser's current entry to the text
 * in the box; Copy and Move hide the box and act on every selected name, sending each to the
 * folder chosen in the dialog's own folder list. The constructor records the browser's current
 * entry in services().TargetFilePath, and both paths refresh the browser's list before the dialog
 * closes. The failures of a copy or move collect in a FileOperationFailures and are shown once,
 * after the dialog is accepted.
 */
#include "mainwindow/FileFunct.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/DirList.h"
#include "mainwindow/DriveList.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/FileBrowserRules.h"
#include "mainwindow/FileList.h"
#include "platform/ButtonRow.h"
#include "platform/Prompts.h"
#include "platform/WindowFrame.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"

// The mode is copied here, so later changes to the shared mode do not reach an open dialog.
FileFunct::FileFunct(QWidget *parent) : QDialog(parent), Mode(shellState().FileOperationMode) {
    setObjectName("FileFunct");
    setWindowFrame(this, WindowFrame::FixedDialog);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Drive1 = new DriveList(this);
    Drive1->setObjectName("Drive1");
    Label3 = new QLabel(QStringLiteral("Directory:"), this);
    Label3->setObjectName("Label3");
    Dir1 = new DirList(this);
    Dir1->setObjectName("Dir1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    // Enter must not copy or move: neither button is a default one.
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", nullptr, QString(), EnterKey::PressesNothing);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;

    auto *grid = new QVBoxLayout(this);
    grid->addWidget(Label1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label2);
    nameRow->addWidget(Text1, 1);
    grid->addLayout(nameRow);
    grid->addWidget(Drive1);
    grid->addWidget(Label3);
    grid->addWidget(Dir1, 1);
    grid->addLayout(buttons.line());

    FileBrowser *browser = fileBrowser();
    // With no current entry the name is "", so Rename shows "Rename:   " and an empty box.
    const QString current = browser ? browser->File1->FileName() : QString();
    if (browser)
        services().TargetFilePath = browser->currentEntryPath();
    if (Mode == QLatin1String("Rename")) {
        setWindowTitle(QStringLiteral("Rename File"));
        Label1->setText(QStringLiteral("Rename:   ") + current);
        Label2->setText(QStringLiteral("To:"));
        Text1->setText(current);
        Text1->selectAll();
        Label3->hide();
        Drive1->hide();
        Dir1->hide();
    } else {
        // Any mode other than "Rename" or "Move" is handled as a copy.
        const bool move = Mode == QLatin1String("Move");
        setWindowTitle(move ? QStringLiteral("Move File") : QStringLiteral("Copy File"));
        Label1->setText(move ? QStringLiteral("Move File to the specified directory below:")
                             : QStringLiteral("Copy File to the specified directory below:"));
        Label2->setText(QStringLiteral("Drive:"));
        Text1->hide();
        // The drive label stands above the drive list here, not before a name box.
        nameRow->removeWidget(Label2);
        grid->insertWidget(1, Label2);
    }
    // The drive list starts at the drive of the dialog's folder list and follows that list
    // whenever it changes.
    Drive1->showDriveOf(Dir1->path());
    // Copy and Move get a fixed height of 340 to show the folder list; all modes get 120 extra
    // width.
    resize(sizeHint().width() + 120, Mode == QLatin1String("Rename") ? sizeHint().height() : 340);
    connect(Command1, &QPushButton::clicked, this, &FileFunct::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Drive1, &DriveList::Change, this, &FileFunct::Drive1_Change);
    connect(Dir1, &DirList::Change, this, [this] { Drive1->showDriveOf(Dir1->path()); });
    // Enter in the box renames only in Rename mode, where the box is shown.
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (Mode == QLatin1String("Rename"))
            renameCurrent();
    });
}

// When the chosen drive cannot be entered, the drive list goes back to the folder's drive so the
// two agree.
void FileFunct::Drive1_Change() {
    if (!enterDrive(Dir1, Drive1->drive()))
        Drive1->showDriveOf(Dir1->path());
}

// The current entry is read again at OK time rather than at construction; the dialog closes
// whether or not the rename succeeded.
void FileFunct::renameCurrent() {
    FileBrowser *browser = fileBrowser();
    if (browser && browser->File1->ListIndex() >= 0) {
        services().TargetFilePath = browser->currentEntryPath();
        renameFileInFolder(services().TargetFilePath, Text1->text());
        browser->File1->Refresh();
    }
    accept();
}

// Each selected name keeps its name in the target folder. Copying into the same folder resolves to
// the source itself, returns false with no error and is skipped without a message.
void FileFunct::Command1_Click() {
    if (Mode == QLatin1String("Rename")) {
        renameCurrent();
        return;
    }
    FileOperationFailures failures;
    FileBrowser *browser = fileBrowser();
    if (browser) {
        const QString source = browser->Dir1->path();
        const bool move = Mode == QLatin1String("Move");
        for (const QString &name : browser->File1->selectedNames()) {
            const QString from = fileListEntryPath(source, name);
            services().TargetFilePath = from;
            const QString target = fileListEntryPath(Dir1->path(), name);
            FileError error;
            bool copied = false;
            const bool done = move ? moveFileReplacing(from, target, &error, &copied)
                                   : copyFileReplacing(from, target, &error);
            if (done || !error)
                continue;  // done, or nothing to do: the file is already there
            // copied means the target was written but the source is still there, so the line names
            // both.
            if (copied)
                failures.add(error, QStringLiteral("Copied to ") + target + QStringLiteral(", but not removed: ") + from);
            else
                failures.add(error, (move ? QStringLiteral("File not moved: ") : QStringLiteral("File not copied: ")) + target);
        }
        browser->File1->Refresh();
    }
    // The dialog is accepted before the message, whose title is still the dialog's own.
    accept();
    // Told once every file was tried, the dialog gone, as a save tells its failure.
    if (!failures.text().isEmpty())
        prompts().message(failures.text(), Prompts::Warning, windowTitle());
}

/*
 * Lets the user make a folder inside one picked with a drive list and a folder list, then moves
 * the file browser into it. The folder list starts at the file browser's folder when there is one,
 * and the drive list follows whichever folder the list shows. OK checks the typed name, asks
 * `makeFolderIn` to make the folder, and then refreshes the browser's folder list and points it at
 * the new path. The dialog closes after any attempt, whether or not a folder was made.
 */
#include "mainwindow/frmNewFolder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/DirList.h"
#include "mainwindow/DriveList.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/FileBrowserRules.h"
#include "platform/ButtonRow.h"
#include "platform/Prompts.h"
#include "platform/WindowFrame.h"

frmNewFolder::frmNewFolder(QWidget *parent) : QDialog(parent) {
    setObjectName("frmNewFolder");
    setWindowTitle(QStringLiteral("Create Folder"));
    setWindowFrame(this, WindowFrame::FixedDialog);
    Drive1 = new DriveList(this);
    Drive1->setObjectName("Drive1");
    Dir1 = new DirList(this);
    Dir1->setObjectName("Dir1");
    Label1 = new QLabel(QStringLiteral("Type name of new folder here -->"), this);
    Label1->setObjectName("Label1");
    txtNewFolderName = new QLineEdit(this);
    txtNewFolderName->setObjectName("txtNewFolderName");
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    // Without auto-default, Cancel never becomes the default button when it takes focus, so Enter
    // goes to OK.
    cmdCancel->setAutoDefault(false);

    auto *column = new QVBoxLayout(this);
    column->addWidget(Drive1);
    column->addWidget(Dir1, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(Label1);
    nameRow->addWidget(txtNewFolderName, 1);
    column->addLayout(nameRow);
    column->addLayout(buttons.line());
    resize(420, 340);

    // With no file browser open, the folder list keeps the place it started with.
    if (FileBrowser *browser = fileBrowser())
        Dir1->setPath(browser->Dir1->path());
    Drive1->showDriveOf(Dir1->path());
    connect(cmdOK, &QPushButton::clicked, this, &frmNewFolder::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Drive1, &DriveList::Change, this, &frmNewFolder::Drive1_Change);
    // Walking the folder list onto another drive updates the drive list to match.
    connect(Dir1, &DirList::Change, this, [this] { Drive1->showDriveOf(Dir1->path()); });
}

void frmNewFolder::Drive1_Change() {
    // If the drive can't be entered (for example, no disk), the drive list goes back to the drive
    // of the folder still shown.
    if (!enterDrive(Dir1, Drive1->drive()))
        Drive1->showDriveOf(Dir1->path());
}

void frmNewFolder::cmdOK_Click() {
    // The new folder's path is this text with the name appended directly, as `parent + name` below
    // shows.
    const QString parent = fileListEntryPath(Dir1->path(), QString());
    const QString name = txtNewFolderName->text().trimmed();
    // A name of spaces only counts as empty; the dialog stays open for another try.
    if (name.isEmpty()) {
        prompts().message(QStringLiteral("Please enter the name of the folder you wish to create."));
        return;
    }
    // An existing folder of that name is entered as if it had just been made.
    if (makeFolderIn(parent, name))
        if (FileBrowser *browser = fileBrowser()) {
            // The refresh comes first so the new folder is in the list before the browser moves
            // into it.
            browser->Dir1->refresh();
            browser->Dir1->setPath(parent + name);
        }
    // This is reached whether or not the folder was made, so a failed attempt also closes the
    // dialog.
    accept();
}

/*
 * A dialog to create, remove or open stored projects, each a name with a web page folder and an
 * image folder. Mode 1 is for opening: only Open shows and the folder fields are read-only; any
 * other mode shows Create, Remove and the browse buttons, and Cancel reads Exit. The combo lists
 * storedProjects with each entry's slot number as its data; picking an entry sets m_slot and fills
 * the folder fields from projectInSlot, typing resets m_slot to 0, and Remove deletes m_slot.
 * Opening copies both folders into the settings.
 */
#include "site/ProjectManager.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/DialogSize.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "preferences/DirForm.h"
#include "preferences/PreferencesState.h"
#include "services/MainWindowHooks.h"
#include "services/Settings.h"
#include "site/ProjectSlots.h"

namespace {

constexpr int kHelpTopic = 81;

QToolButton *folderButton(QWidget *parent, const char *name) {
    auto *button = named(new QToolButton(parent), name, "Browse for folder...");
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    return button;
}

}  // namespace

// The widgets are built and wired first; Form_Load runs last, once every widget it touches exists.
ProjectManager::ProjectManager(int mode, QWidget *parent) : QDialog(parent), ProjectManagerMode(qint16(mode)) {
    setObjectName(QStringLiteral("ProjectManager"));
    // The window title stays empty; the heading band set in Form_Load carries the dialog's title.
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpTopic(this, kHelpTopic);

    lblHeadingBkg = new HeadingBand(QString(), QString(), this);
    lblHeading = lblHeadingBkg->lblHeading;
    lblSubHeading = lblHeadingBkg->lblSubHeading;
    Label1 = named(new QLabel(QStringLiteral("Project Name:"), this), "Label1");
    comboProjectName = named(new QComboBox(this), "comboProjectName", "Select/type the name of a project");
    comboProjectName->setEditable(true);
    // A typed name is never added to the list by the combo itself; it reaches the list only
    // through createProject and RefreshProjectList.
    comboProjectName->setInsertPolicy(QComboBox::NoInsert);
    Frame1 = named(new QGroupBox(QStringLiteral("Project Properties"), this), "Frame1");
    // Only the group box's caption is meant to be bold; its children inherit the font, so the
    // labels and fields are set back to plain below.
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    Label3 = named(new QLabel(QStringLiteral("Web Page Folder:"), Frame1), "Label3");
    txtProjectFolder = named(new QLineEdit(Frame1), "txtProjectFolder", "This is the folder where you store your HTML files");
    Label8 = named(new QLabel(QStringLiteral("Image Folder:"), Frame1), "Label8");
    txtImageFolder = named(new QLineEdit(Frame1), "txtImageFolder", "This is the folder where you store your images");
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label8),
                       static_cast<QWidget *>(txtProjectFolder), static_cast<QWidget *>(txtImageFolder)}) {
        QFont plain = w->font();
        plain.setBold(false);
        w->setFont(plain);
    }
    btnProjectFolder = folderButton(Frame1, "btnProjectFolder");
    btnImageFolder = folderButton(Frame1, "btnImageFolder");
    btnCreate = named(new QPushButton(QStringLiteral("C&reate Project"), this), "btnCreate", "Create a Project");
    btnDelete = named(new QPushButton(QStringLiteral("&Remove Project"), this), "btnDelete",
                      "Remove the Project name from the list");
    btnOpen = named(new QPushButton(QStringLiteral("&Open Project"), this), "btnOpen",
                    "Click here to open the selected project");
    const ButtonRow row = makeButtonRow(this, nullptr, "btnCancel", "Command20", kHelpTip, EnterKey::DialogDecides);
    btnCancel = row.cancel;
    Command20 = row.help;

    auto *folders = new QGridLayout(Frame1);
    folders->addWidget(Label3, 0, 0);
    folders->addWidget(txtProjectFolder, 0, 1);
    folders->addWidget(btnProjectFolder, 0, 2);
    folders->addWidget(Label8, 1, 0);
    folders->addWidget(txtImageFolder, 1, 1);
    folders->addWidget(btnImageFolder, 1, 2);
    auto *fields = new QVBoxLayout;
    auto *name = new QHBoxLayout;
    name->addWidget(Label1);
    name->addWidget(comboProjectName, 1);
    fields->addLayout(name);
    fields->addWidget(Frame1);
    fields->setContentsMargins(12, 8, 12, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 8);
    for (QWidget *w : {static_cast<QWidget *>(btnCreate), static_cast<QWidget *>(btnDelete),
                       static_cast<QWidget *>(btnOpen), static_cast<QWidget *>(btnCancel),
                       static_cast<QWidget *>(Command20)})
        buttons->addWidget(w);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(lblHeadingBkg);
    all->addLayout(fields);
    all->addStretch();
    all->addLayout(buttons);
    fitDialogSize(this, QSize(twipsToPixelsX(7125), twipsToPixelsY(4650)));

    // Both signals fire only on the user's action, so the clearing in RefreshProjectList does not
    // call these handlers.
    connect(comboProjectName, QOverload<int>::of(&QComboBox::activated), this, &ProjectManager::comboProjectName_Click);
    connect(comboProjectName->lineEdit(), &QLineEdit::textEdited, this, &ProjectManager::comboProjectName_Change);
    connect(btnCreate, &QPushButton::clicked, this, &ProjectManager::btnCreate_Click);
    connect(btnDelete, &QPushButton::clicked, this, &ProjectManager::btnDelete_Click);
    connect(btnOpen, &QPushButton::clicked, this, &ProjectManager::btnOpen_Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command20, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    connect(btnProjectFolder, &QToolButton::clicked, this, &ProjectManager::btnProjectFolder_Click);
    connect(btnImageFolder, &QToolButton::clicked, this, &ProjectManager::btnImageFolder_Click);
    Form_Load();
}

void ProjectManager::Form_Load() {
    lblHeading->setText(QStringLiteral("Project Manager"));
    lblSubHeading->setText(QStringLiteral("Create a Project by specifying folder names.  Select a project from the list and "
                                          "open it or remove an existing Project (deleting the Project will not delete your "
                                          "HTML files or images)."));
    RefreshProjectList();
    // The mode decides which controls show: the open buttons or the create and remove ones.
    const bool opening = ProjectManagerMode == 1;
    btnCreate->setVisible(!opening);
    btnDelete->setVisible(!opening);
    btnProjectFolder->setVisible(!opening);
    btnImageFolder->setVisible(!opening);
    btnOpen->setVisible(opening);
    txtProjectFolder->setReadOnly(opening);
    txtImageFolder->setReadOnly(opening);
    if (opening)
        btnOpen->setText(QStringLiteral("&Open Project"));
    else
        btnCancel->setText(QStringLiteral("E&xit"));
}

// Rebuilds the list from the stored projects and leaves nothing chosen, with m_slot 0, until the
// user picks an entry.
void ProjectManager::RefreshProjectList() {
    comboProjectName->clear();
    for (const Project &p : storedProjects())
        comboProjectName->addItem(p.name, p.slot);
    comboProjectName->setCurrentIndex(-1);
    comboProjectName->setEditText(QString());
    m_slot = 0;
}

// m_slot always follows the project whose folders are shown, and btnDelete_Click removes that
// slot.
void ProjectManager::showSlot(int slot) {
    m_slot = slot;
    const Project p = projectInSlot(slot);
    txtProjectFolder->setText(p.folder);
    txtImageFolder->setText(p.imageFolder);
}

void ProjectManager::comboProjectName_Click(int index) {
    // The entry carries its own slot number, which a hole among the slots cannot shift.
    showSlot(index >= 0 ? comboProjectName->itemData(index).toInt() : 0);
}

// Editing the name unlinks it from any stored project: m_slot becomes 0 and the fields show
// projectInSlot(0).
void ProjectManager::comboProjectName_Change() { showSlot(0); }

// The name, then the project folder, then the image folder are checked; the first empty one gets a
// message and the focus.
void ProjectManager::btnCreate_Click() {
    if (comboProjectName->currentText().isEmpty()) {
        prompts().message(QStringLiteral("Enter a name for your Project in the input box below."));
        comboProjectName->setFocus();
        return;
    }
    if (txtProjectFolder->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter or browse for a Project folder."));
        txtProjectFolder->setFocus();
        return;
    }
    if (txtImageFolder->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter or browse for the Project's image folder."));
        txtImageFolder->setFocus();
        return;
    }
    // A nonzero result counts as success and zero as a full list; either way the list is reloaded
    // and the folder fields cleared.
    if (createProject(comboProjectName->currentText(), txtProjectFolder->text(), txtImageFolder->text()) != 0)
        prompts().message(QStringLiteral("Your Project was created successfully."));
    else
        prompts().message(QStringLiteral("You have the maximum of 10 Projects in your Project list.  Please delete one "
                                         "before attempting to add another Project."));
    RefreshProjectList();
    txtProjectFolder->clear();
    txtImageFolder->clear();
    comboProjectName->setFocus();
}

void ProjectManager::btnDelete_Click() {
    // Only the name's text is checked; removeProject gets m_slot, which is 0 when the name was
    // typed rather than picked from the list.
    if (comboProjectName->currentText().isEmpty()) {
        prompts().message(QStringLiteral("Select a Project from the List"));
        return;
    }
    if (prompts().ask(QStringLiteral("Are you sure you want to delete this Project?  HTML files and images will NOT be "
                                     "deleted.  ONLY the Project name will be deleted."),
                      Prompts::YesNo) != Prompts::Yes)
        return;
    removeProject(m_slot);
    RefreshProjectList();
    txtProjectFolder->clear();
    txtImageFolder->clear();
}

void ProjectManager::btnOpen_Click() {
    // Outside mode 1 the dialog just closes as accepted, with no settings changed.
    if (ProjectManagerMode != 1) {
        accept();
        return;
    }
    if (comboProjectName->currentText().isEmpty()) {
        prompts().message(QStringLiteral("Select a Project from the List"));
        return;
    }
    // The folder fields' text becomes the working and image directories; the main window's file
    // list is told only when that hook is set.
    settings().WorkingDirectory = txtProjectFolder->text();
    settings().ImageDirectory = txtImageFolder->text();
    if (mainWindowHooks().setFileListFolder)
        mainWindowHooks().setFileListFolder(settings().WorkingDirectory);
    accept();
}

// The field takes preferencesState().ChosenFolder as it stands once the folder dialog returns.
void ProjectManager::btnProjectFolder_Click() {
    showChooseFolder(this);
    txtProjectFolder->setText(preferencesState().ChosenFolder);
}

void ProjectManager::btnImageFolder_Click() {
    showChooseFolder(this);
    txtImageFolder->setText(preferencesState().ChosenFolder);
}

// The dialog lives on the stack for one modal run; its result is not returned.
void showProjectManager(QWidget *owner, int mode) {
    ProjectManager dialog(mode, owner);
    centreOnScreen(&dialog);
    dialog.exec();
}

/*
 * Builds a folder chooser: a text field holding the path, a tree of folders, a list of mounted
 * volumes, and OK and Cancel. The start folder comes from preferencesState().ChosenFolder, which
 * is read once and cleared. OK writes the text field back to it, so that field carries the choice
 * to the caller after exec returns, and Cancel leaves it empty. setDirPath is the one gate for
 * every move: it checks the path, keeps it in m_path and moves the tree there, and Dir1_Change
 * then copies m_path into the text field.
 */
#include "preferences/DirForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "preferences/PreferencesState.h"

DirForm::DirForm(QWidget *parent) : QDialog(parent) {
    setObjectName("DirForm");
    setWindowTitle("Choose Folder");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Text1 = named(new QLineEdit(this), "Text1");
    m_model = new QFileSystemModel(this);
    // Only folders are listed, without the "." and ".." entries.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath("/");
    Dir1 = named(new QTreeView(this), "Dir1");
    Dir1->setModel(m_model);
    Dir1->setHeaderHidden(true);
    // Only column 0, the name, stays visible.
    for (int c = 1; c < m_model->columnCount(); ++c)
        Dir1->hideColumn(c);
    Drive1 = named(new QComboBox(this), "Drive1");
    // Each entry's text is the volume's root path, which Drive1_Change hands to setDirPath.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid())
            Drive1->addItem(volume.rootPath());
    // Enter must not confirm a half-typed folder.
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", nullptr, QString(), EnterKey::PressesNothing);
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    auto *grid = new QGridLayout(this);
    grid->addWidget(Text1, 0, 0);
    grid->addWidget(Command1, 0, 1);
    grid->addWidget(Dir1, 1, 0, 2, 1);
    grid->addWidget(Command2, 1, 1, Qt::AlignTop);
    grid->addWidget(Drive1, 3, 0, 1, 2);
    setFixedSize(twipsToPixelsX(5490), twipsToPixelsY(3210 + 600));

    connect(Dir1, &QTreeView::activated, this, [this](const QModelIndex &i) {
        // A folder that setDirPath refuses leaves m_path and the text field unchanged.
        if (setDirPath(m_model->filePath(i)))
            Dir1_Change();
    });
    connect(Drive1, &QComboBox::activated, this, &DirForm::Drive1_Change);
    connect(Command1, &QPushButton::clicked, this, &DirForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DirForm::Command2_Click);
    Form_Load();
}

// Returns false, with m_path untouched, for an empty path, a non-folder or an unreadable one.
// Otherwise it stores the absolute path cleaned, so "/usr/./lib/" is kept as "/usr/lib".
bool DirForm::setDirPath(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    m_path = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex index = m_model->index(m_path);
    Dir1->setCurrentIndex(index);
    // Expanding the folder shows its subfolders straight away.
    Dir1->expand(index);
    Dir1->scrollTo(index);
    return true;
}

void DirForm::Form_Load() {
    centreOnScreen(this);
    PreferencesState &state = preferencesState();
    if (!setDirPath(state.ChosenFolder))
        setDirPath(QDir::currentPath());
    // It is cleared so that a Cancel hands back an empty choice.
    state.ChosenFolder.clear();
    Text1->setText(m_path);
    // The volume picked is that of the current directory, not of m_path, so it can differ from the
    // folder shown.
    const int drive = Drive1->findText(QStorageInfo(QDir::currentPath()).rootPath());
    if (drive >= 0)
        Drive1->setCurrentIndex(drive);
}

void DirForm::Dir1_Change() { Text1->setText(m_path); }

void DirForm::Drive1_Change() {
    if (setDirPath(Drive1->currentText())) {
        Dir1_Change();
        return;
    }
    // An unreadable volume root (for example an empty drive) leaves the tree where it was.
    QApplication::beep();
    prompts().message("Drive not ready.");
}

void DirForm::Command1_Click() {
    // Takes whatever the field holds, which the user may have typed over, not m_path.
    preferencesState().ChosenFolder = Text1->text();
    accept();
}

void DirForm::Command2_Click() { reject(); }

void showChooseFolder(QWidget *owner) {
    // Modal on the stack; the result is read from preferencesState().ChosenFolder after it
    // returns.
    DirForm dialog(owner);
    dialog.exec();
}

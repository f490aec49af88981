#pragma once
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

// Choose Folder: a small folder picker. It starts in ChosenFolder (preferencesState()), empties
// it, and OK puts the folder box's text there; Cancel leaves it empty.
class DirForm : public QDialog {
    Q_OBJECT
public:
    explicit DirForm(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;
    QTreeView *Dir1 = nullptr;
    QComboBox *Drive1 = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel

    // The folder list's folder.
    QString dirPath() const { return m_path; }
    // Moves the folder list to `path`; false (nothing moves) when it is not a readable folder.
    bool setDirPath(const QString &path);

    void Form_Load();
    void Dir1_Change();
    void Drive1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    QFileSystemModel *m_model = nullptr;
    QString m_path;
};

// Shows Choose Folder modally over `owner`; the caller reads ChosenFolder afterwards.
void showChooseFolder(QWidget *owner);

#pragma once
#include <QDialog>

class DirList;
class DriveList;
class QLabel;
class QLineEdit;
class QPushButton;

// Copies or moves the file browser's selected files to another folder, or renames its current
// file, by FileOperationMode ("Copy", "Move", "Rename"). A file that cannot be handled stays as
// it was and the rest are still done; then the list is refreshed and the user told why each
// copy or move failed. A rename that cannot be done is silent.
class FileFunct : public QDialog {
    Q_OBJECT
public:
    explicit FileFunct(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    DriveList *Drive1 = nullptr;
    QLabel *Label3 = nullptr;
    DirList *Dir1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel

    void Command1_Click();
    void Drive1_Change();

private:
    QString Mode;
    void renameCurrent();
};

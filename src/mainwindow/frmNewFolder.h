#pragma once
#include <QDialog>

class DirList;
class DriveList;
class QLabel;
class QLineEdit;
class QPushButton;

// Makes a folder inside the folder open in its own folder list (the file browser's, to begin
// with) and moves the file browser into it.
class frmNewFolder : public QDialog {
    Q_OBJECT
public:
    explicit frmNewFolder(QWidget *parent = nullptr);

    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtNewFolderName = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();
    void Drive1_Change();
};

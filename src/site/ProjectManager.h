#pragma once
#include <QDialog>

class HeadingBand;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The project manager: creates and removes projects (mode 0), or opens one (mode 1), which makes
// its folders the working and image folders and shows the page folder in the file browser.
class ProjectManager : public QDialog {
    Q_OBJECT
public:
    explicit ProjectManager(int mode, QWidget *parent = nullptr);

    // Fills the name list with the projects in slot order.
    void RefreshProjectList();
    // The slot of the project picked from the list, or 0 while a typed name stands there.
    int selectedSlot() const { return m_slot; }

    qint16 ProjectManagerMode = 0;
    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblSubHeading = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *comboProjectName = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtProjectFolder = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *txtImageFolder = nullptr;
    QToolButton *btnProjectFolder = nullptr;
    QToolButton *btnImageFolder = nullptr;
    QPushButton *btnCreate = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnCancel = nullptr;
    QToolButton *Command20 = nullptr;

private:
    void Form_Load();
    void comboProjectName_Click(int index);
    void comboProjectName_Change();
    void btnCreate_Click();
    void btnDelete_Click();
    void btnOpen_Click();
    void btnProjectFolder_Click();
    void btnImageFolder_Click();
    void showSlot(int slot);

    int m_slot = 0;
};

// Shows the project manager modally in `mode` (0 create and remove, 1 open).
void showProjectManager(QWidget *owner, int mode);

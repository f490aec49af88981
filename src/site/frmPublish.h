#pragma once
#include "site/WizardFrame.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The publish wizard: asks whether a publishing or FTP program is installed, points to a free
// one when it is not, lets the user browse for it, then stores its path in Apps/FTPClient and
// starts it. The publish commands show it only while that setting is empty.
class frmPublish : public WizardFrame {
    Q_OBJECT
public:
    explicit frmPublish(QWidget *parent = nullptr);

    QWidget *picPage[5] = {};  // 1 to 4
    QRadioButton *optHasFTP[2] = {};
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblWSFTPhyperlink = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *txtFTPpath = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QLabel *Label2 = nullptr;

    // Shows the step CurrentPage names.
    void ShowPublishWizardPage();

protected:
    void showCurrentStep() override { ShowPublishWizardPage(); }
    bool mayGoBack() const override { return CurrentPage > 0; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void cmdBrowse_Click();
    void lblWSFTPhyperlink_Click();
    bool pathCheck();
    void finish();
};

// Where the download link leads.
inline const QString kPublishingProgramDownload = QStringLiteral("https://filezilla-project.org/download.php?type=client");

// Shows the wizard modally over `owner`.
void showPublishWizard(QWidget *owner);

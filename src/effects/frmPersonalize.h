#pragma once
#include <QDialog>
#include <array>

#include "effects/GreetingCode.h"

class HeadingBand;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The personal greeting wizard: how a visitor is asked for a name, the greeting before it, and
// whether the visit count and the last visit show too. Done hands the script to the previewer.
class frmPersonalize : public QDialog {
    Q_OBJECT
public:
    explicit frmPersonalize(QWidget *parent = nullptr);

    qint16 CurrentPage = 1;

    HeadingBand *lblHeaderBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QStackedWidget *pages = nullptr;
    std::array<QWidget *, 3> Picture1{};
    QLineEdit *txtFormText = nullptr;
    QComboBox *cboAskMethod = nullptr;
    QLineEdit *txtGreeting = nullptr;
    QCheckBox *chkVisits = nullptr;
    QCheckBox *chkLastVisit = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    // Shows the page asked for, or writes back the page that stays when a check refuses the move.
    void ChangePage(qint16 &intCurrentPage);
    GreetingChoices choices() const;
    // Fills the hand-over strings from the current choices.
    void CreateHTMLcode();

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void Form_Load();
};

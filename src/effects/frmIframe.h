#pragma once
#include <QDialog>

class HeadingBand;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UpDown;

// The inline frame wizard: a source URL, a size, spacing, alignment and two switches make an
// IFRAME element, which OK hands to the previewer.
class frmIframe : public QDialog {
    Q_OBJECT
public:
    explicit frmIframe(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QComboBox *Combo1 = nullptr;  // source URL
    QToolButton *cmdBrowse = nullptr;
    QToolButton *cmdFavorites = nullptr;
    QLineEdit *Text1 = nullptr;  // width
    QLineEdit *Text2 = nullptr;  // height
    QLineEdit *Text6 = nullptr;  // alternative text
    QLineEdit *Text3 = nullptr;  // horizontal space
    QLineEdit *Text4 = nullptr;  // vertical space
    UpDown *UpDown1 = nullptr;
    UpDown *UpDown2 = nullptr;
    QComboBox *Combo2 = nullptr;  // alignment
    QCheckBox *Check1 = nullptr;  // scroll bars
    QCheckBox *Check2 = nullptr;  // frame border
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void cmdBrowse_Click();
    void cmdFavorites_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
};

#pragma once
#include <QDialog>

class HeadingBand;
class QLabel;
class QLineEdit;
class QPushButton;

// The flying-text wizard: two lines written to nameMotion.txt for the ready-made movie, and the
// markup that plays the movie handed to the previewer.
class frmFlyingText : public QDialog {
    Q_OBJECT
public:
    explicit frmFlyingText(QWidget *parent = nullptr);

    HeadingBand *lblHeaderBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblSubHeading = nullptr;
    QLabel *lblInstruct = nullptr;
    QLineEdit *txtLine1 = nullptr;
    QLineEdit *txtLine2 = nullptr;
    QPushButton *cmdDone = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdDone_Click();
    void cmdCancel_Click();
};

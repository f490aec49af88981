#pragma once
#include <QDialog>

class ColorSwatchLabel;
class HeadingBand;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UpDown;

// The marquee wizard ("Marquee Text Ticker"): a line of scrolling text with optional size,
// spacing, colour and behaviour, which OK hands to the previewer as a MARQUEE element.
class Marquee : public QDialog {
    Q_OBJECT
public:
    explicit Marquee(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QLineEdit *Text1 = nullptr;  // the marquee text
    QLabel *Label12 = nullptr;
    QLineEdit *Text3 = nullptr;  // width
    QLineEdit *Text2 = nullptr;  // height
    QLineEdit *Text4 = nullptr;  // background colour, RRGGBB
    ColorSwatchLabel *Label14 = nullptr;
    QLineEdit *Text6 = nullptr;  // vspace
    QLineEdit *Text7 = nullptr;  // hspace
    QComboBox *Combo2 = nullptr;  // behaviour
    QComboBox *Combo3 = nullptr;  // loop
    QComboBox *cboDirection = nullptr;
    QLineEdit *Text8 = nullptr;  // scroll amount
    QLineEdit *Text9 = nullptr;  // scroll delay
    UpDown *UpDown1 = nullptr;
    UpDown *UpDown2 = nullptr;
    UpDown *UpDown3 = nullptr;
    UpDown *UpDown4 = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help

    void Label14_Click();
    void Command1_Click();
    void Command2_Click();
    void Command8_Click();
};

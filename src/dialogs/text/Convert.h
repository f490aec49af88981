#pragma once
#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Convert to List or Table: the selection of the active page becomes an HTML table split at a
// delimiter, or a bulleted list, written in its place as plain text.
class Convert : public QDialog {
    Q_OBJECT
public:
    explicit Convert(QWidget *parent = nullptr);

    QLabel *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QRadioButton *Option1 = nullptr;         // space
    QRadioButton *Option2 = nullptr;         // tab
    QRadioButton *Option3 = nullptr;         // comma
    QRadioButton *optUserDefined = nullptr;  // Text1
    QLineEdit *Text1 = nullptr;
    QRadioButton *Option4 = nullptr;  // list
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command5 = nullptr;  // Help

private:
    void Form_Load();
    void Command1_Click();
    QButtonGroup *options = nullptr;
};

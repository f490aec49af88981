#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Insert Date and Time Stamp: writes a preceding text and the current date and/or time as
// plain text over the selection of the active page.
class DateTime : public QDialog {
    Q_OBJECT
public:
    explicit DateTime(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help

private:
    void Form_Load();
    void Command1_Click();
};

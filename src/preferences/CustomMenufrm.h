#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

// Custom Menu: which groups of menu items the custom menu level keeps. OK sets five of the seven
// switches in memory; the Preferences dialog's OK stores them.
class CustomMenufrm : public QDialog {
    Q_OBJECT
public:
    explicit CustomMenufrm(QWidget *parent = nullptr);

    QCheckBox *Check2 = nullptr;   // Structure Tags
    QCheckBox *Check7 = nullptr;   // Forms
    QCheckBox *Check8 = nullptr;   // Tables
    QCheckBox *Check10 = nullptr;  // Special Effects
    QCheckBox *Check11 = nullptr;  // Java/JavaScript
    QPushButton *Command1 = nullptr;  // OK, the default button
    QPushButton *Command2 = nullptr;  // Cancel

    void Command1_Click();
    void Command2_Click();
};

// Shows Custom Menu modally over `owner`.
void showCustomMenu(QWidget *owner);

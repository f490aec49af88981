#pragma once
#include <QDialog>

class QCheckBox;
class QToolButton;

// The start box: a plain start, a start for beginners (the Web Wizard follows on the first
// page), and two help topics. "Don't show this screen again" turns Miscellaneous/MainMenuBox
// "off" when the box closes.
class mainmenu : public QDialog {
    Q_OBJECT
public:
    explicit mainmenu(QWidget *parent = nullptr);

    QToolButton *Command2 = nullptr;  // Start Pelorin
    QToolButton *Command3 = nullptr;  // For beginners
    QToolButton *Command1 = nullptr;  // HTML Tutorial
    QToolButton *Command4 = nullptr;  // How to use Pelorin
    QCheckBox *Check1 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // Every way of closing (the buttons, Esc, the close box) passes here.
    void done(int result) override;
};

// Shows the start box modally over `parent`; returns when it has closed.
void showStartBox(QWidget *parent);

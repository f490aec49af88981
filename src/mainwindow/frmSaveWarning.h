#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Asks the user to save a new, untitled page before a link, image or object goes into it, and
// offers Save As on the spot. Whatever the answer, the inserting command goes on afterwards.
// "Don't show me this again" turns Miscellaneous/SaveWarning "off" when the box closes.
class frmSaveWarning : public QDialog {
    Q_OBJECT
public:
    explicit frmSaveWarning(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;  // Yes: Save As
    QPushButton *Command2 = nullptr;  // No
    QCheckBox *Check1 = nullptr;

    void Command1_Click();
    void Command2_Click();

    // Every way of closing (Yes, No, Esc, the close box) passes here.
    void done(int result) override;
};

// Shows the warning modally over the active page's main window; returns when it has closed.
void showSaveWarningDialog();

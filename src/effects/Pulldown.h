#pragma once
#include <QDialog>
#include <array>

#include "effects/JumpMenuCode.h"

class HeadingBand;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// The jump menu builder: entries with their URLs in two parallel lists, separators, the target
// frame and the display form. Done hands the menu's code to the previewer.
class Pulldown : public QDialog {
    Q_OBJECT
public:
    explicit Pulldown(QWidget *parent = nullptr);

    // What the item dialog does: -1 edits the entry selected in List1, 0 adds one at the end.
    qint16 PulldownEditMode = 0;

    HeadingBand *lblHeaderBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblSubHeading = nullptr;
    QListWidget *List1 = nullptr;  // the entries' texts
    QListWidget *List2 = nullptr;  // their URLs, at the same positions
    QPushButton *Command1 = nullptr;  // Add
    QPushButton *Command3 = nullptr;  // Add separator
    QPushButton *cmdEdit = nullptr;
    QToolButton *cmdMoveUp = nullptr;
    QToolButton *cmdMoveDown = nullptr;
    QPushButton *Command2 = nullptr;  // Remove
    QComboBox *cboTarget = nullptr;
    std::array<QRadioButton *, 2> Option1{};
    QPushButton *cmdDone = nullptr;
    QPushButton *Command5 = nullptr;  // Cancel
    QToolButton *Command6 = nullptr;  // Help

    void enableButtons();
    void disableButtons();
    // The menu as the generator takes it.
    JumpMenuChoices choices() const;
    // The entry selected in List1, or -1.
    int selectedRow() const;
    // Selects the entry in both lists; -1 or a row past the end selects nothing.
    void selectRow(int row);

    void Command1_Click();
    void cmdEdit_Click();
    void Command3_Click();
    void Command2_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdDone_Click();
    void Command5_Click();
    void Command6_Click();

private:
    void Form_Load();
    void showItemDialog();
    // Takes the entry at `from` out of both lists and puts it back at `to`.
    void moveEntry(int from, int to);
};

#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QToolButton;
class UpDown;

// The do-it-yourself frame wizard: four bars place up to two row and two column boundaries on a
// drawn page; then each cell gets its URL, name, scrolling, resizing and margins, one after
// another. After the last cell the frameset replaces the active page's selection as plain text.
class FrameMaker : public QDialog {
    Q_OBJECT
public:
    explicit FrameMaker(QWidget *parent = nullptr);

    QStackedWidget *pages = nullptr;
    std::array<QWidget *, 2> Picture2{};  // layout page, cell page
    // Layout page
    QGroupBox *Frame2 = nullptr;
    QScrollBar *VScroll1 = nullptr, *VScroll2 = nullptr, *HScroll1 = nullptr, *HScroll2 = nullptr;
    QFrame *Picture1 = nullptr;  // the drawn page
    QFrame *Line1 = nullptr, *Line2 = nullptr, *Line4 = nullptr, *Line5 = nullptr;
    QCheckBox *Check1 = nullptr;  // Frame Border
    QLineEdit *Text1 = nullptr;   // space between frames
    QPushButton *Command2 = nullptr, *Command1 = nullptr;
    QToolButton *Command8 = nullptr;
    // Cell page
    QLabel *Label5 = nullptr;
    QLabel *Picture4 = nullptr;  // the cell numbering
    QComboBox *Combo1 = nullptr;  // URL
    QToolButton *Command14 = nullptr, *Command6 = nullptr;
    QLineEdit *Text2 = nullptr;   // name
    QComboBox *Combo2 = nullptr;  // scrollbars
    QCheckBox *Check2 = nullptr;  // Resizeable
    QLineEdit *Text4 = nullptr, *Text3 = nullptr;  // margin height, margin width
    UpDown *UpDown1 = nullptr, *UpDown2 = nullptr;
    QLabel *Label6 = nullptr;     // "Frame 1"
    QPushButton *Command5 = nullptr, *Command4 = nullptr;
    QToolButton *Command3 = nullptr;

    qint16 intRowSize1 = 0, intRowSize2 = 0, intColSize1 = 0, intColSize2 = 0;
    qint16 intFrameCount = 0;
    qint16 intCurrentFrame = 1;
    std::array<QString, 10> strFrameTags{};

    void HScroll1_Change();
    void HScroll2_Change();
    void VScroll1_Change();
    void VScroll2_Change();
    void Command2_Click();   // Next
    void Command14_Click();  // browse for a Web page
    void Command6_Click();   // an Internet shortcut
    void Command5_Click();   // one cell; after the last, the frameset

private:
    void Form_Load();
    void drawCellNumbers();
};

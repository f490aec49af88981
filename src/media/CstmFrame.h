#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The custom-made frames wizard: a layout from a list of ten with its preview, a URL for each of
// its frames, their names, then a closing note. Done writes the frameset at the active page's
// caret and recolours the page.
class CstmFrame : public QDialog {
    Q_OBJECT
public:
    explicit CstmFrame(QWidget *parent = nullptr);

    QLabel *lblHeadingBkg = nullptr, *lblHeading = nullptr, *lblHeadingText = nullptr;
    QGroupBox *Frame1 = nullptr;  // the preview
    QLabel *lblTopFrame = nullptr, *lblMainFrame = nullptr, *lblBottomFrame = nullptr, *lblSideFrame = nullptr;
    QLabel *Label6 = nullptr;
    QListWidget *List1 = nullptr;
    QGroupBox *Frame3 = nullptr;  // the URLs
    std::array<QLabel *, 4> Label7{};
    std::array<QComboBox *, 4> Combo1{};
    std::array<QToolButton *, 4> cmdBrowse{};
    QGroupBox *frameFrameNames = nullptr;
    std::array<QLabel *, 4> lblFrameName{};
    std::array<QLineEdit *, 4> txtFrameName{};
    QLabel *Label8 = nullptr;  // the closing note
    QPushButton *Command2 = nullptr;  // Previous
    QPushButton *Command1 = nullptr;  // Next, Done on the last page
    QPushButton *Command3 = nullptr;  // Cancel

    qint16 intWizardStep = 0;

    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cmdBrowse_Click(int index);
    // Writes the chosen layout's frameset at the active page's caret.
    void EnterFrameWiz();

private:
    void Form_Load();
    void showUrlPage();
    void fitLayoutList();
    void fitHeadingBand();
};

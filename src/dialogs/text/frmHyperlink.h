#pragma once
#include <QDialog>
#include <array>

#include "dialogs/text/HyperlinkHtml.h"

class ColorSwatchLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QWidget;

// The hyperlink dialog: one A element at the caret, and the page's A:hover, A:link and
// A:visited rules for the hover colour, bold and underline.
class frmHyperlink : public QDialog {
    Q_OBJECT
public:
    explicit frmHyperlink(QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *pages = nullptr;
    std::array<QWidget *, 2> Picture1{};  // the Properties and Special Effects pages
    QWidget *Picture2 = nullptr;  // the buttons
    QLineEdit *LText1 = nullptr;
    QComboBox *httpsite = nullptr;
    QToolButton *Command1 = nullptr;  // browse for a local page
    QToolButton *Command3 = nullptr;  // take a URL from an Internet shortcut
    QComboBox *Combo1 = nullptr;  // target frame
    QCheckBox *Check1 = nullptr;  // link to an anchor
    QLabel *Label3 = nullptr;
    QLineEdit *Text1 = nullptr;  // anchor name
    QLineEdit *txtStatusOver = nullptr;
    QLineEdit *txtToolTip = nullptr;
    ColorSwatchLabel *lblTextColorPicker = nullptr;
    QCheckBox *chkBold = nullptr;
    QCheckBox *chkUnderline = nullptr;
    QPushButton *LtextOK = nullptr;
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help

    void Check1_Click();
    void Command1_Click();
    void Command3_Click();
    void lblTextColorPicker_Click();
    void TabStrip1_Click();
    void LtextOK_Click();
    void Command2_Click();
    void Command8_Click();

    // Edit Tag has filled the boxes from a link element written as `opening`, the link text and
    // `closing` (empty when the element has no end tag), and selected it: OK then writes into the
    // start tag only what was changed since, and the link text box's text.
    void editTag(const QString &opening, const QString &closing);
    HyperlinkChoices choices() const;

    // Every way of closing clears EditTagMode and lets the link rules go.
    void done(int result) override;

private:
    QString editedOpening, editedClosing;
    HyperlinkChoices filled;
    void Form_Load();
    bool refuse(const QString &message, QWidget *focus);
};

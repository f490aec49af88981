#pragma once
#include <QDialog>
#include <utility>
#include <vector>

#include "styles/StyleWizardText.h"

class CSSStyleCollection;
class ColorSwatchLabel;
class HeadingBand;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

// The style wizard: one CSS style composed on five tabs, after a naming page when a rule is
// added. SetCSSmode sets it up: 1 adds a rule to the page or style sheet, 2 edits the rule
// selected in the style manager, 4 writes an inline style, 5 adds a rule to the manager's list.
class frmCSS : public QDialog {
    Q_OBJECT
public:
    explicit frmCSS(QWidget *parent = nullptr);

    // The style manager's list, which modes 2 and 5 read and add to.
    void setStyleList(QListWidget *list) { lstStyles = list; }
    void SetCSSmode(int intCSSmode);
    QString BuildStyleDefinition(bool blnListFormat) const;
    QString GetStyleName() const;
    void FillFormFields(const CSSStyleCollection &StyleCollection);
    void FillObject(const QString &strINstyleName);

    // Naming page.
    QWidget *picAddCSS = nullptr;
    HeadingBand *lblHeadingBkg = nullptr;
    QRadioButton *optCSSElementType[2] = {};  // HTML element, Custom
    QListWidget *lstHTMLElements = nullptr;
    QLineEdit *txtCSSElementName = nullptr;
    QRadioButton *optCSStype[2] = {};         // Class, ID
    // Tabs.
    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *tabPages = nullptr;       // Picture1(0) to Picture1(4)
    QComboBox *cmbFont = nullptr;
    QPushButton *cmdMoreFonts = nullptr;
    QComboBox *cmbFontSize = nullptr, *cmbFontSizeUnits = nullptr;
    QLineEdit *txtFontColor = nullptr;
    ColorSwatchLabel *Label10 = nullptr;
    QComboBox *cmbFontCase = nullptr;
    QCheckBox *chkBold = nullptr, *chkItalic = nullptr, *chkSmallCaps = nullptr;
    QCheckBox *chkUnderline[3] = {};          // Underline, Overline, Strikethrough
    QComboBox *cmbVertAlign = nullptr, *cmbHorizAlign = nullptr;
    QLineEdit *txtIndent = nullptr;
    QComboBox *cmbIndentUnits = nullptr;
    QComboBox *cmbLetterSpacing = nullptr, *cmbLetterSpacingUnits = nullptr;
    QComboBox *cmbLineHeight = nullptr, *cmbLineHeightUnits = nullptr;
    QLineEdit *txtBGColor = nullptr;
    ColorSwatchLabel *Label14 = nullptr;
    QLineEdit *txtBGImage = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QComboBox *cmbBGImageTile = nullptr;
    QLineEdit *txtWidth = nullptr, *txtHeight = nullptr, *txtLeft = nullptr, *txtTop = nullptr;
    QComboBox *cmbWidthUnits = nullptr, *cmbHeightUnits = nullptr, *cmbLeftUnits = nullptr, *cmbTopUnits = nullptr;
    QComboBox *cmbPosition = nullptr, *cmbVisibility = nullptr, *cmbZIndex = nullptr;
    QPushButton *cmdPreview = nullptr;
    // Button bar.
    QPushButton *cmdNextPrevious = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel2 = nullptr;
    QToolButton *cmdHelp = nullptr;

    void cmdNextPrevious_Click();
    void TabStrip1_Click();
    void optCSSElementType_Click(int index);
    void Label10_Click();
    void Label14_Click();
    void cmdBrowse_Click();
    void cmdMoreFonts_Click();
    void cmdOK_Click();
    void cmdPreview_Click();

private:
    QWidget *tabArea = nullptr;
    QStackedWidget *outer = nullptr;  // the naming page in front of the tabs, or the tabs
    QListWidget *lstStyles = nullptr;
    QComboBox *unitBoxes[8] = {};
    // Each text field of the choices and the text box or combo box that holds it.
    std::vector<std::pair<QString StyleChoices::*, QWidget *>> textControls;

    StyleChoices choices() const;
    void showChoices(const StyleChoices &c);
    QString selectedStyleEntry() const;
    void writeInlineStyle();
    // False when the user keeps an existing rule of that name; the wizard then stays open.
    bool addFromManager();
};

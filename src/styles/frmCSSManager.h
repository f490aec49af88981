#pragma once
#include <QDialog>
#include <QStringList>

class HeadingBand;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

// Adds a selector to a style list in its place by name, letter case ignored, after equal ones.
void addStyleListEntry(QListWidget *list, const QString &name);

// The style manager: the rules of the active page's STYLE block or of a style sheet, listed to be
// added, edited and removed through the style wizard, previewed, or applied to the page's text
// as a class or ID; OK writes every change back. Mode 1 manages, mode 3 only applies.
class frmCSSManager : public QDialog {
    Q_OBJECT
public:
    explicit frmCSSManager(QWidget *parent = nullptr);
    ~frmCSSManager() override;

    void SetCSSmode(int intCSSmode);
    // Reads the rules into the list, then shows the window modally (or, in apply mode with
    // nothing to apply and the user declining to add rules, closes it unseen).
    void ProcessStyleInformation();
    void UpdateStylesInPage();

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblStyles = nullptr;
    QListWidget *lstStyles = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdEdit = nullptr, *cmdRemove = nullptr, *cmdPreview = nullptr, *cmdApply = nullptr;
    QGroupBox *frameDefinition = nullptr;
    QPlainTextEdit *txtDefinition = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    QToolButton *cmdHelp1 = nullptr;
    QWidget *picApplyStyle = nullptr;
    QRadioButton *optApply[3] = {};
    QPushButton *cmdOK2 = nullptr, *cmdCancel2 = nullptr;
    QToolButton *cmdHelp2 = nullptr;

    void lstStyles_Click();
    void lstStyles_DblClick();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdPreview_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdOK2_Click();

    void done(int result) override;

private:
    QString selectedEntry() const;

    QStackedWidget *body = nullptr;  // the list and its buttons, or the apply panel over them
};

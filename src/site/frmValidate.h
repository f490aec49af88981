#pragma once
#include "site/HtmlTidy.h"
#include "site/WizardFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class UpDown;

// The validator: validates the active page's text with HTML Tidy into the main window's
// error/warning list, or writes a cleaned copy of the page's file with the chosen settings.
class frmValidate : public WizardFrame {
    Q_OBJECT
public:
    explicit frmValidate(QWidget *parent = nullptr);

    // Carries out the step `intCurrentPage` names; a step that refuses lowers it by one.
    void ChangePage(qint16 &intCurrentPage);

    HtmlTidy HtmlTidyObject;

    QWidget *picPage[5] = {};
    QRadioButton *Option1[2] = {};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QLabel *Label3 = nullptr;
    QCheckBox *chkFormatXHTML = nullptr;
    QCheckBox *chkCRLFbeforeBR = nullptr;
    QCheckBox *chkIndentAttrib = nullptr;
    QCheckBox *chkAltText = nullptr;
    QLineEdit *txtAltText = nullptr;
    QCheckBox *chkWrap = nullptr;
    QLineEdit *txtWrapChars = nullptr;
    UpDown *UpDownWrap = nullptr;
    QLabel *Label7 = nullptr;
    QCheckBox *chkIndent = nullptr;
    QLineEdit *txtIndentSpaces = nullptr;
    UpDown *UpDownIndent = nullptr;
    QComboBox *cboIndentUnits = nullptr;
    QCheckBox *chkConvertCase = nullptr;
    QCheckBox *chkDropParagraphs = nullptr;
    QCheckBox *chkFONTtoCSS = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtFileName = nullptr;
    QToolButton *cmdBrowseForFileName = nullptr;
    QLabel *Label6 = nullptr;

protected:
    void showCurrentStep() override { ChangePage(CurrentPage); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void showFirstStep();
    void showFileStep();
    void validationRun();
    void cleaningRun(qint16 &intCurrentPage);
    void chkWrap_Click();
    void chkIndent_Click();
    void chkAltText_Click();
    void cmdBrowseForFileName_Click();
};

// Shows the validator modally over `owner`.
void showValidator(QWidget *owner);

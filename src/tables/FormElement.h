#pragma once
#include <QDialog>

#include "tables/FormHtml.h"

class HeadingBand;
class PictureLabel;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The form builder. As the full wizard, Step 1 makes the FORM start tag (optionally for the
// mail-form script), then fields chosen on the palette gather in PendingFormHtml until
// "&Done with Form" inserts the whole form. As Insert Form Field, its opener hides Step 1 and
// the Done button and picks one kind; the single field goes into the page at once.
// The window is in the full wizard exactly while cmdDone is shown, and a dropdown is receiving
// its menu items while cmdDone is disabled.
class FormElement : public QDialog {
    Q_OBJECT
public:
    explicit FormElement(QWidget *parent = nullptr);

    qint16 SelectedFieldType = 0;
    QString PendingFormHtml;

    // Sets up the attribute panel for a kind (0 to 10) and remembers the kind.
    void SelectFieldType(int FieldIndex);
    // Clears the hover highlight of every palette button.
    void PictureLabelMouseOut();

    // The Insert Form Field opener's layout steps: the panel at the window's left edge, and the
    // window's width in twips (wider when the panel's contents need it).
    void movePanelToLeftEdge();
    void setWindowWidthTwips(int twips);

    // Step 1
    QWidget *Picture1 = nullptr;
    HeadingBand *lblHeadingBkg = nullptr;
    QCheckBox *Check4 = nullptr;
    QLineEdit *txtFormName = nullptr;
    QLabel *lblOptional1 = nullptr;
    QRadioButton *Option3 = nullptr;  // GET
    QRadioButton *Option4 = nullptr;  // POST
    QLabel *Label2 = nullptr;
    QLabel *Label18 = nullptr;
    QLineEdit *Text2 = nullptr;  // action
    QLabel *lblOptional2 = nullptr;
    QLabel *Label17 = nullptr;
    QLineEdit *Text7 = nullptr;  // e-mail address
    QLabel *lblOptional3 = nullptr;
    QPushButton *Command4 = nullptr;  // Next
    QPushButton *cmdCancel1 = nullptr;
    QToolButton *cmdHelp1 = nullptr;

    // The palette
    QFrame *Picture4 = nullptr;
    PictureLabel *PictureLabel1[kFormFieldKindCount] = {};

    // The attribute panel
    QFrame *Picture2 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblFieldLabel = nullptr;
    QLineEdit *txtFieldLabel = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *lblName = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *lblValue = nullptr;
    QLineEdit *txtValue = nullptr;
    QCheckBox *chkMultiple = nullptr;
    QLabel *lblSize = nullptr;
    QLineEdit *txtSize = nullptr;
    QLabel *lblMaxLength = nullptr;
    QLineEdit *txtMaxlength = nullptr;
    QLabel *lblChecked = nullptr;
    QCheckBox *CheckedVal = nullptr;
    QLabel *lblSource = nullptr;
    QLineEdit *txtSrc = nullptr;
    QLabel *lblRows = nullptr;
    QLineEdit *txtRows = nullptr;
    QLabel *lblColumns = nullptr;
    QLineEdit *txtColumns = nullptr;
    QLabel *lblRequired[5] = {};
    QLabel *lblOptional[6] = {};
    QPushButton *cmdInsertFormField = nullptr;
    QPushButton *cmdInsertMenuItem = nullptr;
    QPushButton *cmdDropdownDone = nullptr;
    QPushButton *cmdDone = nullptr;
    QPushButton *cmdCancel2 = nullptr;
    QToolButton *cmdHelp2 = nullptr;

    void Form_Load();
    void Check4_Click();
    void Option3_Click();
    void Option4_Click();
    void Command4_Click();
    void cmdDone_Click();
    void cmdCancel1_Click();
    void cmdCancel2_Click();
    void cmdHelp1_Click();
    void cmdHelp2_Click();
    void Picture4_MouseMove();
    void Picture2_MouseMove();
    void Frame3_MouseMove();
    void PictureLabel1_MouseOver(int Index);
    void PictureLabel1_Click(int Index);
    void cmdInsertFormField_Click();
    void cmdInsertMenuItem_Click();
    void cmdDropdownDone_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStepOne();
    void buildPalette();
    void buildPanel();
    void fixWindowSize();
    void placePages();
    // Either method: the action is no longer optional.
    void methodChosen();
    void showMenuItemForm();
    void closeWithEditorFocus();
    void insertAndClose();
    FormFieldChoices fieldChoices() const;
    QWidget *inputFor(FormInput input) const;
    void focusIfShown(QWidget *w);

    int paletteWidth = 0;
    int panelLeft = 0;
    int panelWidth = 0;
};

// The form builder as the full wizard, modal over the active page; nothing without a page.
void showFormWizard();
// The form builder for one field of `kind` (0 text box .. 10 JavaScript button), modal over the
// active page; nothing without a page.
void showFormFieldWindow(int kind);

#pragma once
#include <QDialog>
#include <QList>

class ColorSwatchLabel;
class HeadingBand;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class UpDown;

// The table's size and its attributes as a whole, asked for in the beginner's four-step wizard or
// on one page, as the settings say at each opening. Finishing stores them in the table model and
// closes with OK; the table editor follows (showTableWizard).
class TableSizeForm : public QDialog {
    Q_OBJECT
public:
    explicit TableSizeForm(QWidget *parent = nullptr);

    // True for the four-step wizard, false for the one-page form.
    bool isWizard() const { return wizard; }
    // The wizard page on show, from 1.
    int currentPage() const;

    HeadingBand *lblHeadingBkg = nullptr;
    QStackedWidget *pages = nullptr;
    QList<QPushButton *> cmdCancel;  // one per wizard page

    // Wizard page 1
    QLineEdit *Text9 = nullptr;
    UpDown *UpDown8 = nullptr;
    QLineEdit *Text10 = nullptr;
    UpDown *UpDown9 = nullptr;
    QLabel *Picture6 = nullptr;
    QPushButton *Command10 = nullptr;
    QPushButton *Command7 = nullptr;
    // Wizard page 2
    QLineEdit *Text1 = nullptr;
    QComboBox *cmbCaptionLocation = nullptr;
    QComboBox *cmbBorderSize = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command3 = nullptr;
    // Wizard page 3
    QComboBox *Combo3 = nullptr;
    QComboBox *Combo4 = nullptr;
    QLineEdit *Text2 = nullptr;
    UpDown *UpDown6 = nullptr;
    QLineEdit *Text3 = nullptr;
    UpDown *UpDown7 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command4 = nullptr;
    // Wizard page 4
    QLineEdit *Text4 = nullptr;
    QLineEdit *Text5 = nullptr;
    QLineEdit *Text7 = nullptr;
    QLineEdit *Text8 = nullptr;
    ColorSwatchLabel *Label15 = nullptr;
    ColorSwatchLabel *Label16 = nullptr;
    ColorSwatchLabel *Label17 = nullptr;
    ColorSwatchLabel *Label18 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command1 = nullptr;

    // One-page form
    QLineEdit *Text12 = nullptr;
    UpDown *UpDown1 = nullptr;
    QLineEdit *Text11 = nullptr;
    UpDown *UpDown2 = nullptr;
    QLineEdit *Text16 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLineEdit *Text13 = nullptr;
    UpDown *UpDown3 = nullptr;
    QLineEdit *Text14 = nullptr;
    UpDown *UpDown4 = nullptr;
    QLineEdit *Text15 = nullptr;
    UpDown *UpDown5 = nullptr;
    QLineEdit *Text17 = nullptr;
    QLineEdit *Text18 = nullptr;
    QLineEdit *Text19 = nullptr;
    QLineEdit *Text20 = nullptr;
    ColorSwatchLabel *Label35 = nullptr;
    ColorSwatchLabel *Label36 = nullptr;
    ColorSwatchLabel *Label37 = nullptr;
    ColorSwatchLabel *Label38 = nullptr;
    QComboBox *Combo5 = nullptr;
    QComboBox *Combo2 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    QWidget *buildWizardPage1();
    QWidget *buildWizardPage2();
    QWidget *buildWizardPage3();
    QWidget *buildWizardPage4();
    QWidget *buildFormPage();
    void Form_Load();
    void showPage(int page);
    void Command7_Click();
    void Command1_Click();
    void Command9_Click();
    void Text1_Change();
    void cmbBorderSize_Change();
    void wizardCount_Change(QLineEdit *box, const QString &message);
    void formCount_Change(QLineEdit *box, const QString &message);
    void Text16_Change();
    void Check2_Click();
    void pickColor(ColorSwatchLabel *label, QLineEdit *box);
    // A wizard count box that cannot leave page 1: the message, an emptied and focused box.
    bool refuseCount(QLineEdit *box, const QString &message);

    bool wizard = true;
    QList<QWidget *> wizardBorderFields;  // page 4's border colour boxes, buttons and labels
    QList<QWidget *> formBorderFields;    // the form's border size and colour fields
};

// The Table Wizard on the active page: the size dialog, then, when it was finished, the table
// editor. Returns when both have closed; with no page open nothing happens.
void showTableWizard();

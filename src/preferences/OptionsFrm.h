#pragma once
#include <QDialog>

#include "preferences/PreferenceWrites.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class RichTextBox;
class UpDown;

// Preferences: one page per category, filled from the settings as LoadSettings reads them when
// the dialog opens. OK writes every page back, reloads the settings and rebuilds the shortcut
// bar's custom buttons; Cancel stores nothing (custom buttons saved on their page stay saved).
// There is at most one at a time, and Enter never presses OK.
class OptionsFrm : public QDialog {
    Q_OBJECT
public:
    explicit OptionsFrm(QWidget *parent = nullptr);
    ~OptionsFrm() override;

    // The dialog while it is open, else nullptr.
    static OptionsFrm *instance();

    QListWidget *lstCategory = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *Picture2[8] = {};
    QWidget *Picture3 = nullptr;     // the button strip
    QPushButton *Command3 = nullptr;  // OK
    QPushButton *Command4 = nullptr;  // Cancel
    QToolButton *Command20 = nullptr; // Help

    // Page 0, Startup.
    QCheckBox *Check4 = nullptr, *Check14 = nullptr, *Check12 = nullptr, *Check9 = nullptr;
    QRadioButton *optOpenOnStartup[2] = {};
    QLineEdit *Text1 = nullptr, *Text6 = nullptr;
    QToolButton *Command1 = nullptr, *Command9 = nullptr;

    // Page 1, font and colours.
    QComboBox *Combo3 = nullptr;
    QPushButton *Command23 = nullptr;
    QLineEdit *Text5 = nullptr;
    UpDown *UpDown1 = nullptr;
    QCheckBox *chkBold = nullptr;
    QCheckBox *Check5 = nullptr, *Check1 = nullptr, *Check2 = nullptr, *Check10 = nullptr, *chkASPTagColor = nullptr;
    QLabel *Label27[5] = {};
    RichTextBox *rtfPreview = nullptr;

    // Page 2, HTML tags.
    QCheckBox *Check8 = nullptr, *Check19 = nullptr, *Check16 = nullptr, *Check17 = nullptr;

    // Page 3, custom buttons.
    QLineEdit *txtCustomButton = nullptr;
    UpDown *UpDown3 = nullptr;
    QPushButton *cmdSaveCustomButton = nullptr, *cmdRemoveCustomButton = nullptr;
    QLineEdit *txtCustButtToolTip = nullptr;
    QPlainTextEdit *txtCustButtInsText = nullptr, *txtCustButtEndText = nullptr;

    // Page 4, favourite URLs.
    QListWidget *List1 = nullptr;
    QLineEdit *Text3 = nullptr;
    QPushButton *Command11 = nullptr;

    // Page 5, menus.
    QRadioButton *Option6 = nullptr, *Option5 = nullptr, *Option3 = nullptr, *Option4 = nullptr;

    // Page 6, previewers and helper programs.
    QLineEdit *Text4 = nullptr, *Text9 = nullptr, *Text8 = nullptr, *Text10 = nullptr;
    QToolButton *Command2 = nullptr, *Command17 = nullptr, *Command7 = nullptr, *Command8 = nullptr;
    QCheckBox *Check21 = nullptr;

    // Page 7, miscellaneous.
    QCheckBox *Check6 = nullptr, *Check7 = nullptr, *Check3 = nullptr, *Check15 = nullptr, *Check18 = nullptr,
              *chkAutoTab = nullptr, *chkAutoSave = nullptr;
    QLineEdit *Text13 = nullptr, *txtAutoSaveMinutes = nullptr;
    UpDown *UpDown2 = nullptr, *UpDownAutoSave = nullptr;

    // The custom button whose texts page 3 shows.
    qint16 CurrentButtonNumber = 1;
    // The colours the preview was last given by the check boxes (tag, quote, table, comment, server).
    qint32 PreviewTagColor = 0, PreviewQuoteColor = 0, PreviewTableColor = 0, PreviewCommentColor = 0,
           PreviewASPColor = 0;

    // A swatch's colour text: the decimal colour it holds, "" while it has none.
    QString swatchColorText(int index) const { return m_swatchColor[index]; }

    void ClickOK();
    void EnableColorTags();
    void DisableColorTags();
    void GetCustomButtonSettings();
    void SaveCustomButtonSettings();
    void SaveMenuLevel();
    void SaveOptionsSettings();
    // The controls' values as the settings writer takes them.
    PreferenceValues shownValues() const;

    void selectCategory(int index);

    // Handlers.
    void lstCategory_Click();
    void Command3_Click();
    void Command4_Click();
    void Command20_Click();
    void Command1_Click();
    void Command9_Click();
    void browseProgram(QLineEdit *box);
    void Command23_Click();
    void Check21_Click();
    void chkAutoSave_Click();
    void Command11_Click();
    void Text3_Enter();
    void Option4_MouseUp();
    void Check5_Click();
    void colorClass_Click(int swatch);
    void Label27_Click(int index);
    void UpDown3_Change();
    void cmdSaveCustomButton_Click();
    void cmdRemoveCustomButton_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void fillColorControls();
    void setSwatch(int index, qint32 color);
    void recolorPreview(qint32 tag, qint32 quote, qint32 table, qint32 comment, qint32 asp);
    void recolorFromPreviewColors();
    void replaceUrlRow(int row);
    void closeAndFocusEditor(bool accepted);

    QString m_swatchColor[5];
};

// Opens Preferences modally over `owner`; ignored while it is open modeless.
void showPreferences(QWidget *owner);
// Opens Preferences modeless at its "Custom buttons" page, or brings the open one forward there.
void showPreferencesAtCustomButtons(QWidget *owner);

#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The beginner's Web Wizard: eight steps that explain a Web page and write a minimal one into
// the active page, one piece per step, each piece once.
class WebWiz : public QDialog {
    Q_OBJECT
public:
    explicit WebWiz(QWidget *parent = nullptr);

    qint16 WizardStep = 1;

    QLabel *Label1 = nullptr;
    QPushButton *Previous = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *Command1 = nullptr;  // Exit
    QStackedWidget *steps = nullptr;  // one page of controls per step

    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command4 = nullptr;
    QLabel *Head = nullptr;
    QLineEdit *TitleText = nullptr;
    QPushButton *HeadCommand = nullptr;
    QLabel *BodyLabel = nullptr;
    QPushButton *BodyCommand = nullptr;
    QLabel *TextLabel = nullptr;
    QLineEdit *TextBox = nullptr;
    QPushButton *TextCommand = nullptr;
    QLabel *LinkLabel = nullptr;
    QLineEdit *Link = nullptr;
    QComboBox *LinkSite = nullptr;
    QPushButton *LinkCommand = nullptr;
    QLabel *ImageLabel = nullptr;
    QLineEdit *ImageText = nullptr;
    QPushButton *WebWizBrowse = nullptr;
    QPushButton *ImageCommand = nullptr;
    QLabel *Finish = nullptr;

private:
    void Form_Load();
    void showStep();
    void NextButton_Click();
    void Previous_Click();
    void Command4_Click();
    void HeadCommand_Click();
    void BodyCommand_Click();
    void TextCommand_Click();
    void LinkCommand_Click();
    void ImageCommand_Click();
    void WebWizBrowse_Click();
};

// The wizard, modal, on the active page.
void runWebWizardOnActivePage();
// The start-up's beginner path: the new page's text becomes one blank, then the wizard runs.
void runBeginnerWebWizard();

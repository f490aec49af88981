#pragma once
#include <QDialog>
#include <array>

#include "media/AlignPreview.h"
#include "media/AppletHtml.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class UpDown;

// The Java applet dialog: the APPLET element with its parameter lines at the caret. Re-editing a
// tag already in the page (EditTagMode 1) it writes the opening tag alone in place of the old one.
class Applet : public QDialog {
    Q_OBJECT
public:
    explicit Applet(QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *pages = nullptr;
    std::array<QWidget *, 2> Picture1{};
    QWidget *Picture2 = nullptr;  // the buttons
    // Applet Properties
    QLineEdit *Text1 = nullptr;   // class file
    QToolButton *btnBrowse = nullptr;
    QLineEdit *Text4 = nullptr;   // ALT
    QLineEdit *Text5 = nullptr;   // CODEBASE
    QListWidget *List1 = nullptr; // PARAM lines
    QPushButton *Command4 = nullptr;  // Add...
    QPushButton *cmdRemove = nullptr;
    // Layout
    QLineEdit *Text3 = nullptr;   // width
    QLineEdit *Text2 = nullptr;   // height
    QLineEdit *Text7 = nullptr;   // horizontal space
    QLineEdit *Text6 = nullptr;   // vertical space
    UpDown *UpDown1 = nullptr, *UpDown2 = nullptr;
    QComboBox *Combo1 = nullptr;  // align
    QGroupBox *Frame2 = nullptr;  // the align preview
    AlignPreview alignPreview;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QToolButton *Command3 = nullptr;

    QString AlignAttribute;

    void TabStrip1_Click();
    void Combo1_Click();
    void btnBrowse_Click();
    void Command4_Click();
    void List1_Click();
    void cmdRemove_Click();
    void Command1_Click();
    void Command2_Click();
    // Chooses the align entry matching `value` in any case ("Bottom" is the default entry); a
    // value the list lacks is added to it, so writing the tag again keeps it.
    void chooseAlign(const QString &value);

    // Edit Tag has filled the boxes from `tag` (the selected APPLET start tag, "<" through ">"):
    // OK then writes into that tag only what was changed since.
    void editTag(const QString &tag);
    AppletChoices choices() const;

    void done(int result) override;

private:
    void Form_Load();
    QString editedTag;
    AppletChoices filled;
};

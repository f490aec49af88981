#pragma once
#include <QWidget>

#include "services/SearchState.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The modeless Find/Replace tool window. The main window owns it, so it stays in front of the
// main window and is minimised with it; there is at most one, and closing it drops it. Every
// search goes through the find engine and its shared search state.
class frmFindReplace : public QWidget {
    Q_OBJECT
public:
    // The open window, made (loaded) on first use with `owner` as its owner window.
    static frmFindReplace *instance(QWidget *owner);
    // The open window, or nullptr.
    static frmFindReplace *current();

    QTabBar *TabStrip1 = nullptr;
    QLabel *lblFind = nullptr;
    QLineEdit *txtFind = nullptr;
    QLabel *lblReplace = nullptr;
    QLineEdit *txtReplace = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *optDirection[2] = {nullptr, nullptr};
    QCheckBox *chkCase = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QPushButton *cmdCancel = nullptr;

    void Form_Load();
    void txtFind_Change();
    void txtReplace_Change();
    void TabStrip1_Click();
    void optDirection_Click(int index);
    void chkCase_Click();
    void cmdFind_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    explicit frmFindReplace(QWidget *owner);
    void setReplaceShown(bool shown);
    // What the window shows, as the shared search state takes it.
    FindChoices choices() const;
    // Runs `step` with the boxes as they stand now, once the page in front is whole: a click while
    // it is still going in or being worked on waits, as a command does. Each click is one step,
    // and it runs even if the window has closed by then.
    void onWholePage(void (*step)(const FindChoices &choices, const QString &replacement));
    bool centred = false;
};

// Edit > Find/Replace and the File toolbar's Find button: seeds the find box with the active
// editor's selection (or the last search text, selected whole), starts a new search at the caret
// and shows the window modeless.
void ShowFindReplace(QWidget *mainWindow);
// Edit > Find Next (F3): searches the active document forwards for SearchText, ignoring case;
// with no search text yet it opens the Find/Replace window instead.
void FindNextCommand(QWidget *mainWindow);

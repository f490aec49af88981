#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include "site/GlobalReplaceEngine.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

// Global find and replace: the find and replacement texts, the files picked in one folder, and
// the results of the last run with the report beside the files. One window at a time.
class GlobalReplace : public QDialog {
    Q_OBJECT
public:
    explicit GlobalReplace(QWidget *parent = nullptr);

    // Runs a whole find or replace over the selected files.
    void StartFindReplace(const QString &OperationType);
    // True when a file is selected; otherwise says so.
    bool IsAFileSelected();
    // Points the folder lists and the file list at `folder`.
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }

    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *Picture1[2] = {};
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QComboBox *Drive1 = nullptr;
    QTreeView *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QCheckBox *chkCase = nullptr;
    QProgressBar *Animation1 = nullptr;
    QLabel *lblWorking = nullptr;  // what a run is doing, and that Esc stops it
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *Label4 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QPushButton *Command4 = nullptr;

protected:
    // Esc, Cancel and the close box stop a run at its next step; the close box then closes.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    // Says what the run does, and lets the event loop run now and then; false once stopped.
    bool runStep(const GlobalReplaceStep &step);
    void cmdFind_Click();
    void cmdReplace_Click();
    void chkCase_Click();
    void TabStrip1_Click();
    void Drive1_Change();
    void Dir1_Change();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void ListView1_DblClick();
    // Opens a file of the results, its occurrences of `findText` marked after a find run.
    static void openFoundFile(const QString &path, bool replaced, const QString &findText);
    static void highlightInActivePage(const QString &findText);

    QFileSystemModel *m_folders = nullptr;
    QString m_folder;  // ends in "/"
    bool m_running = false;
    bool m_stopped = false;
    bool m_closeWhenDone = false;
    QElapsedTimer m_sinceTurn;  // since the event loop last ran during a run
};

// Shows the window: modeless from the Edit menus, modal from the site manager. While it is open
// a further request only brings it forward.
void showGlobalReplace(QWidget *owner, bool modal = false);

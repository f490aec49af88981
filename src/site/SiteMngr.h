#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <functional>

#include "platform/Prompts.h"
#include "site/LinkRow.h"
#include "site/PageReferences.h"

struct CrawlProgress;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeView;
class LinkRowModel;

// The site manager: the window in which links are checked. In site mode (modeless) the user
// browses a folder in the pane, clicks a page to analyse it or picks a site's main page and
// presses Check Site; in page mode (modal) it opens with one page analysed. The program-wide
// SiteMode and SkipPageAnalysis choose the mode; SelectedFilePath and SelectedFolder name the
// page of page mode.
class SiteMngr : public QDialog {
    Q_OBJECT
public:
    explicit SiteMngr(QWidget *parent = nullptr);

    // The site manager for a whole site, modeless; a second request brings the open one forward.
    static void showForSite(QWidget *owner);
    // The check of one saved page (`folder` ends in "/"), modal.
    static void checkPage(const QString &page, const QString &folder, QWidget *owner);
    // What the status bar says while a command waits for a link check.
    static QString linkCheckWaitingText() { return QStringLiteral("Waiting for the link check to finish..."); }
    // The open site-mode window, or nullptr.
    static SiteMngr *openWindow();

    bool checkInProgress() const { return CheckInProgress != 0; }
    QString lastCheckKind() const { return LastCheckKind; }
    QStringList pagesInSite() const { return ParsedFilesList; }
    // The pane's folder, ending in "/".
    QString paneFolder() const;
    void setPaneFolder(const QString &folder);
    // Stops a running check at its next step.
    void cancelCheck() { Cancelled = true; }
    // A row of the running check, held back until the list is next brought up to date.
    void addRow(const LinkRow &row);
    // Shows the rows held back unless the list took rows a moment ago; a check calls this each time
    // it lets the window repaint.
    void showHeldBackRows();
    // Shows every row held back; a check calls this at its end.
    void showAllRows();
    // Tests: yield to the event loop at every step instead of every 30 ms.
    static void setYieldEveryStepForTest(bool everyStep);

    // Handlers, named after their controls.
    void File1_Click();
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_ItemClick(const QModelIndex &row);
    void ListView1_DblClick();
    void mnuQuickView_Click();
    void mnuOpenEditor_Click();
    void mnuOpenGraphics_Click();
    void mnuBrowser_Click();
    void mnuProperties_Click();
    void mnuGlobalReplace_Click();
    void mnuPreferences_Click();
    void mnuExit_Click();

signals:
    // A check took one step and let the window repaint.
    void checkStepped();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void letTheUserFinish();
    void buildControls();
    void buildMenus();
    void Form_Load();
    void Form_Unload();
    void Dir1_Change();
    void Drive1_Change();
    void File1_ContextMenu(const QPoint &pos);
    void File1_MouseDown(Qt::MouseButton button);
    void analysePage(const QString &page, bool atLoad);
    void fitTitleColumn();
    void fitColumnsToRows();
    void layOutPane();
    void showPicture(const QString &path, const QString &name);
    void showDownloadTime(qint64 weight);
    void showFileFacts(const QString &path);
    void widenColumnsForRows(int from);
    void clearRows();
    void setStatus(const QString &text);
    // A message box over this window, so the main window does not come up in front of it.
    void tell(const QString &text, Prompts::Icon icon = Prompts::NoIcon);
    bool stepTaken(const std::function<void()> &show = {});
    void startAnimation();
    void stopAnimation();
    bool holdBackDuringCheck();
    void finishCheck();
    void showProgress(const CrawlProgress &progress);
    QString paneEntryPath() const;
    // Opens `path` in a document window unless it is open already, once the page in front is whole.
    void openInEditor(const QString &path);

    // Form-level state.
    qint16 CheckInProgress = 0;
    QString LastCheckKind;
    QStringList ParsedFilesList;
    QString AnalysedPage;
    bool Cancelled = false;
    bool CloseWhenDone = false;
    bool Unloaded = false;
    bool PaneLaidOut = false;
    bool TitleColumnFitted = false;
    // The width the widest value of the third column needs, since the rows were last cleared.
    int TitleColumnWanted = 0;
    bool CurrentFolderInSight = false;
    int StoredFile1Top = 0;    // twips; 0 keeps the design layout
    int StoredPaneWidth = 0;   // twips; 0 keeps the design width
    QElapsedTimer SinceYield;
    QElapsedTimer SinceRowsShown;

public:
    // Controls, named as the window's description names them.
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuOptions = nullptr, *mnuFunctions = nullptr;
    QWidget *Picture2 = nullptr;  // the toolbar strip
    QToolButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QSplitter *Vsplitter = nullptr;  // between the pane and the results
    QWidget *Picture3 = nullptr;     // the pane
    QComboBox *Drive1 = nullptr;
    QSplitter *Hsplitter = nullptr;  // between the folder list and the file list
    QTreeView *Dir1 = nullptr;
    QFileSystemModel *DirModel = nullptr;
    QListWidget *File1 = nullptr;
    QPushButton *Command2 = nullptr;
    QProgressBar *Animation1 = nullptr;
    QPushButton *cmdCancelCheck = nullptr;
    QTreeView *ListView1 = nullptr;
    LinkRowModel *ListRows = nullptr;  // the rows ListView1 shows
    QLabel *Picture1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
           *Label12 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

private:
    QString DirPath;
};

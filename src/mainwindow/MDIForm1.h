#pragma once
#include <QMainWindow>
#include <QMargins>
#include <QPointer>

#include "services/MainFrame.h"

class QComboBox;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class Form2;
class QuickList;

// The main window: the frame that holds the document windows, the toolbar strip, the side panel,
// the error list and the status bar. Start-up runs in Form_Load, shutdown when it closes.
//
// Toolbar buttons are QActions named "<toolbar>_<key>" ("tbrFile_Save", "tbrInsert_Page
// Properties") with the key as data(). The New button's drop-down items are named
// "tbrFile_New_<kind>" with the kind as data(), BR's "tbrFormat_BR_<kind>". Menu items and
// buttons run the main window's commands of their names (mainwindow/CommandTable.h).
class MDIForm1 : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    // Start-up: settings, layout, toolbars, then the first document. `commandLine` is the whole
    // command line, taken as one path (a relative one from the current folder).
    void Form_Load(const QString &commandLine = QString());

    QMdiArea *mdiArea() const { return MDIArea; }
    // The frame's own caption; the shown title also names a maximised document window.
    QWidget *frameWidget() override { return this; }
    QString Caption() const override;
    void setStatusMessage(const QString &text) override;
    QString statusMessage() const override;
    // A message about something that has happened (not about work still going on): the message
    // line shows it for a while, then says "Press F1 for Help" again, unless another message has
    // taken its place meanwhile; a message of work that covered it does not bring it back.
    void showPassingMessage(const QString &text);
    void setStatusPanelText(int panel, const QString &text) override;
    QString statusPanelText(int panel) const;
    // What stays true while it is set (a command waits, the page in front is being coloured): where
    // the line would say "Press F1 for Help" again, it says this.
    void setStandingMessage(const QString &text) { StandingMessage = text; }
    // Words about what the pointer is over: the line says them unless something stands.
    void setPointerMessage(const QString &text) { setStatusMessage(StandingMessage.isEmpty() ? text : StandingMessage); }
    // Double-click on a status bar panel (only the clock reacts).
    void StatusBar1_PanelDblClick(int panel);

    // Also empties the page figures of the status bar when no page is open.
    void updateMenuBar() override;
    QList<QMenu *> mainMenus() const { return MainMenus; }

    // Registers the "Edit with" command for one file class.
    void SetRegistryForEditWithPL(const QString &strKey);
    // Sets the side panel's width from a splitter drop position x (twips, in the panel).
    void ResizeFileList(double x);
    // The side panel's tab switch (1 File, 2 Tools, 3 QuickList).
    void TabStrip1_Click();
    // One minute of the auto-save timer.
    void TimerAutoSave_Timer();
    QString TimerAutoSaveTag() const { return AutoSaveTag; }

    // View menu: 0 switches the side panel (File List); the other items do nothing here.
    void mnuView_Click(int index);
    void switchToolbarFromMenu(QWidget *documentWindow, const QString &itemName) override;
    void arrangeDocumentWindows(int index) override;
    void moveToDocumentWindow(int index) override;

    // The toolbar buttons that act on a document (New, Open, the find box and the publish
    // button stay usable); buttons are counted from 1 in toolbar order, separators included.
    void disableDocumentToolbarButtons() override;
    void enableDocumentToolbarButtons() override;
    void showFileList(bool visible) override;
    void dockFileList(bool left) override { dockSidePanel(left); }
    // The File toolbar's Save button (button 3).
    void setSaveButtonEnabled(bool enabled) override;
    bool saveButtonEnabled() const override;

    QToolBar *tbrFile = nullptr;
    QToolBar *tbrInsert = nullptr;
    QToolBar *tbrFormat = nullptr;
    QToolBar *tbrTools = nullptr;
    QToolBar *tbrSpecialEffects = nullptr;
    QWidget *Picture1 = nullptr;     // the toolbar strip
    QComboBox *cboFind = nullptr;
    QDockWidget *Picture3 = nullptr; // the side panel with the File, Tools and QuickList tabs
    QTabWidget *TabStrip1 = nullptr;
    QLabel *lblFileList = nullptr;
    QToolButton *cmdCloseFileList = nullptr;
    QComboBox *cboQuickList = nullptr;
    QuickList *quickList = nullptr;  // the QuickList page's tree and description pane
    QDockWidget *picErrorList = nullptr;
    QPlainTextEdit *txtTidyErrors = nullptr;
    QTimer *TimerAutoSave = nullptr;
    QString HelpFile;
    qint16 QuickListLoaded = 0;
    // The file list's top inside its page, twips, as stored; the file browser lays out by it.
    int File1Top = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    QMenu *createPopupMenu() override;

private:
    void buildToolbarStrip();
    void buildSidePanel();
    void buildErrorPane();
    void buildStatusBar();
    void restoreGeometryFromSettings();
    void fitFrameToScreen();
    void openFirstDocument(const QString &commandLine);
    void saveLayout();
    void dockSidePanel(bool left);
    void popupToolbarMenu(const QPoint &globalPos);

    QMdiArea *MDIArea = nullptr;
    QList<QMenu *> MainMenus;
    QList<QLabel *> StatusPanels;
    QTimer *PassingMessageTimer = nullptr;
    QString PassingMessage;
    QString StandingMessage;
    bool PassingMessagePassed = false;  // its time is over: work that covered it does not bring it back
    QString AutoSaveTag = QStringLiteral("0");
    int ShortcutBarGroup = 1;
    QPointer<Form2> LastActiveForm;
    // Sides whose size the start-up took from the screen: there the whole frame fits the work area.
    bool FitWidthToScreen = false;
    bool FitHeightToScreen = false;
};

// The program's main window, or nullptr while there is none.
MDIForm1 *mainForm();

// File1's pattern for a Miscellaneous/FileList value (any case); empty for an unknown value.
QString fileListPatternFor(const QString &fileListSetting);

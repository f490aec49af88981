#pragma once
#include <QMainWindow>

class QDockWidget;
class QLabel;
class QMdiArea;
class QToolBar;

// The main window: the frame that holds the document windows, toolbars and status bar.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    QMdiArea *mdiArea() const { return MDIArea; }
    // Panel 1 of the status bar: the message line.
    void setStatusMessage(const QString &text);
    QString statusMessage() const;
    // The status bar's panels, counted from 1.
    void setStatusPanelText(int panel, const QString &text);
    QString statusPanelText(int panel) const;

    QToolBar *tbrFile = nullptr;
    QToolBar *tbrInsert = nullptr;
    QToolBar *tbrFormat = nullptr;
    QToolBar *tbrTools = nullptr;
    QToolBar *tbrSpecialEffects = nullptr;
    // The side panel with the File, Tools and QuickList tabs.
    QDockWidget *Picture3 = nullptr;

private:
    QMdiArea *MDIArea = nullptr;
    QList<QLabel *> StatusPanels;
};

// The program's main window, or nullptr while there is none.
MDIForm1 *mainForm();

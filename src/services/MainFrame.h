#pragma once
#include <QString>

class QWidget;

// What the document windows and dialogs need of the main window: its caption, the status bar,
// the menu bar, the toolbar buttons that follow the documents, and the window arrangement.
// The main window registers itself while it exists; without one, callers skip these steps.
class MainFrame {
public:
    virtual ~MainFrame() = default;

    virtual QWidget *frameWidget() = 0;
    virtual QString Caption() const = 0;
    // Panel 1 of the status bar is the message line; panels are counted from 1.
    virtual void setStatusMessage(const QString &text) = 0;
    virtual QString statusMessage() const { return QString(); }
    virtual void setStatusPanelText(int panel, const QString &text) = 0;
    // Shows the active document window's menus, or the frame's own when none is open.
    virtual void updateMenuBar() = 0;

    // A document window's View > Toolbars item was chosen (item name "mnuViewToolbarFile"...).
    virtual void switchToolbarFromMenu(QWidget *documentWindow, const QString &itemName) = 0;
    // Window menu: 0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange icons.
    virtual void arrangeDocumentWindows(int index) = 0;
    // 0 moves as Ctrl+Tab does, 1 as Shift+Ctrl+Tab, then the editor gets the focus.
    virtual void moveToDocumentWindow(int index) = 0;

    virtual void disableDocumentToolbarButtons() = 0;
    virtual void enableDocumentToolbarButtons() = 0;
    // Flips the "File List" check mark of the frame and of every document window, and shows or
    // hides the side panel.
    virtual void showFileList(bool visible) = 0;
    // Docks the side panel on the left or the right edge at once.
    virtual void dockFileList(bool left) { (void)left; }
    virtual void setSaveButtonEnabled(bool enabled) = 0;
    virtual bool saveButtonEnabled() const = 0;
};

MainFrame *mainFrame();
void setMainFrame(MainFrame *frame);
// The frame's window, as the parent of windows it owns; nullptr without a main window.
QWidget *mainFrameWidget();

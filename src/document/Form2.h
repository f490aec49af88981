#pragma once
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

class QKeyEvent;
class QLabel;
class QMenu;
class RichTextBox;

// A document window: one open page in the main window's document area. Its editor holds the
// page's markup; its Tag is the slot number in the document table.
class Form2 : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);
    ~Form2() override;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString Tag;
    int slot() const { return Tag.toInt(); }

    RichTextBox *RichTextBox1 = nullptr;
    QLabel *lblPleaseWait = nullptr;
    // The menus the main window's menu bar shows while this window is active.
    QList<QMenu *> barMenus() const { return BarMenus; }

    // The window's load step: editor set-up and the menu check marks from the settings.
    void Form_Load();
    // Status bar size and the Save button, as when the window becomes the active one.
    void Form_Activate();
    // The page's length in the status bar; none while its file is still read.
    void showByteCount();
    // While its file is read and its text goes in, the window says that the page `name` is being
    // opened, and the status bar gives no size before the text is read (pageRead); the
    // colouring's words come back for the colouring (showColorizing).
    void showOpening(const QString &name);
    void pageRead();
    void showColorizing();
    // The save question; returns false when the window must stay open.
    bool Form_Unload();

    // A key for this page while its editor is hidden (loading, colouring): Esc cancels the
    // colouring, other keys are kept for the page. False when the editor is shown.
    bool keyWhileEditorHidden(QKeyEvent *event);
    // True while keys kept for the page would change its text once typed into it.
    bool holdsEdits() const { return HeldEdits; }

    void RichTextBox1_Change();
    // Whether the page is edited: the one place that decides it, for a change of its text, a key
    // kept for it that will change it, the end of its load, a save, a new page and a page that goes
    // unasked. Save and the byte count follow the page only while it is in front. `offerSave` keeps
    // Save usable for a page that holds no edit but was never saved (a template, a frameset).
    void setEdited(bool edited, bool offerSave = false);
    void markEdited() { setEdited(true); }
    void RichTextBox1_Click();
    void RichTextBox1_GotFocus();

    void FileClose_Click();
    // Closes a page whose opening the user stopped (Esc during its load), unasked.
    void stopOpening();
    bool openingStopped() const { return OpeningStopped; }
    void FileExit_Click();
    void mnuCloseAll_Click();
    void mnuFileList_Click();

    // The design size: what cascading and a normal window start from.
    QSize sizeHint() const override;

    // While one lives, keys (and input-method text) typed into the page's editor are kept, and a
    // paste by mouse or a drop into it is refused: work that reads and corrects the page word by
    // word (a spell check) lets the event loop run, and typing meanwhile would move the words under
    // it. Kept keys go in once the work on the page is over, in their turn among the commands that
    // waited for it, each where the caret stood as it was typed.
    class KeysHeld {
    public:
        explicit KeysHeld(Form2 *page);
        ~KeysHeld();
        KeysHeld(const KeysHeld &) = delete;
        KeysHeld &operator=(const KeysHeld &) = delete;

    private:
        QPointer<Form2> page;
    };

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listWindowsInWindowMenu();
    void Form_Resize();
    void applyRightMargin(bool wrap);
    void RichTextBox1_Hidden();
    void RichTextBox1_Shown();
    class KeyHolder;
    struct HeldBatch;
    void holdKey(const QKeyEvent *event);
    void typeHeldKeys(const std::shared_ptr<HeldBatch> &batch);
    void startHolding();
    void stopHoldingIfDone();
    // The close box's wait is over: closes the page, which may stand behind another by now.
    void closeFromBehind(QPointer<Form2> frontWhenAsked);
    bool unloadDone = false;
    QList<QMenu *> BarMenus;
    QList<QAction *> WindowListItems;
    // Keys typed while the editor was hidden or held, not yet typed into it. They wait for the
    // page's work in batches, one for each run of keys no command came between.
    KeyHolder *Holder = nullptr;
    int HoldScopes = 0;
    int HeldPending = 0;
    bool TypingHeld = false;
    int LastHeldAt = -1;
    std::shared_ptr<HeldBatch> OpenBatch;
    QList<std::shared_ptr<HeldBatch>> ShownBatches;  // their turn came while the editor was hidden
    QList<std::weak_ptr<HeldBatch>> HeldBatches;     // not yet typed, for the places shown
    bool PlaceWhenShown = false;
    quint64 OpenBatchAsked = 0;
    bool HeldEdits = false;
    bool OpeningStopped = false;
    bool Reading = false;  // its file is being read: no size to show yet
};

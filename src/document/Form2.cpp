#include "document/Form2.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/DocumentMenus.h"
#include "document/DocumentTable.h"
#include "document/EditorDrop.h"
#include "document/RecentListsMenus.h"
#include "document/TypingAids.h"
#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "platform/LargePages.h"
#include "platform/LongWork.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramWindows.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/ToolbarIcons.h"
#include "services/MainFrame.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
// The tab stops every page editor gets: 200 twips apart.
constexpr int kTabStopTwips = 200;

// A key that changes the text it is typed into: a character, a line break, a deletion, a paste.
bool editsText(const QKeyEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = event->text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')))
        return true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    for (QKeySequence::StandardKey edit : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (event->matches(edit))
            return true;
    return false;
}

void setChecked(QWidget *window, const char *name, bool checked) {
    if (auto *item = window->findChild<QAction *>(QString::fromLatin1(name)))
        item->setChecked(checked);
}
}

Form2::Form2(QWidget *parent) : QMdiSubWindow(parent) {
    setObjectName("Form2");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(toolbarIcon(QStringLiteral("Page")));
    auto *client = new QWidget(this);
    client->setObjectName("Form2Client");
    lblPleaseWait = new QLabel(client);
    lblPleaseWait->setObjectName("lblPleaseWait");
    RichTextBox1 = new RichTextBox(client);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->hide();
    setWidget(client);
    resize(sizeHint());

    connect(RichTextBox1, &RichTextBox::Change, this, &Form2::RichTextBox1_Change);
    connect(RichTextBox1, &QPlainTextEdit::cursorPositionChanged, this, &Form2::RichTextBox1_Click);
    RichTextBox1->installEventFilter(this);
    client->installEventFilter(this);
    // Every page editor helps with typing markup and takes dropped files.
    installTypingAids(RichTextBox1);
    acceptFileDrops(RichTextBox1);
    BarMenus = buildDocumentMenus(this);
    // The Window menu lists the open pages each time it opens.
    for (QMenu *menu : BarMenus)
        if (menu->objectName() == QLatin1String("Windowmenu"))
            connect(menu, &QMenu::aboutToShow, this, &Form2::listWindowsInWindowMenu);
}

void Form2::listWindowsInWindowMenu() {
    auto *windowMenu = findChild<QMenu *>(QStringLiteral("Windowmenu"));
    qDeleteAll(WindowListItems);
    WindowListItems.clear();
    const QList<Form2 *> windows = openDocumentWindows();
    if (!windowMenu || windows.isEmpty())
        return;
    WindowListItems << windowMenu->addSeparator();
    int n = 0;
    for (Form2 *window : windows) {
        ++n;
        QString caption = window->Caption();
        QAction *entry = windowMenu->addAction(QStringLiteral("&%1 ").arg(n) + caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setCheckable(true);
        entry->setChecked(window == activeForm2());
        connect(entry, &QAction::triggered, window, [window] {
            const auto bringForward = [page = QPointer<Form2>(window)] {
                if (!page)
                    return;
                page->mdiArea()->setActiveSubWindow(page);
                page->RichTextBox1->setFocus();
            };
            // During Check Links every command waits, the choice of a page too, and comes once it
            // is over. The site window's checks run beside the pages: a page chosen then comes at once.
            const auto &onItsWay = dialogMenuHooks().linkCheckOnItsWay;
            if (onItsWay && onItsWay())
                whenNotBusy({nullptr, false}, QStringLiteral("WindowListEntry"), window, bringForward);
            else
                bringForward();
        });
        WindowListItems << entry;
    }
}

QSize Form2::sizeHint() const { return QSize(twipsToPixelsX(8280), twipsToPixelsY(4335)); }

void Form2::Form_Load() {
    RichTextBox1->setTabStopDistance(twipsToPixelsX(kTabStopTwips));
    services().ColorizingInProgress = true;
    showColorizing();
    show();
    // The editor is hidden until the page is filled and coloured: meanwhile the window itself has
    // the keyboard, so Esc reaches it and typed keys are kept for the page.
    setFocus();
    services().ColorizingInProgress = false;
    const bool wrap = settings().WordWrapOn == 1;
    applyRightMargin(wrap);
    setChecked(this, "mnuWordWrap", wrap);
    setChecked(this, "mnuFileList", settings().FileListVisible == -1);
    // The file-list filter: the stored word must match exactly.
    const QString filter = SettingsStore::get(Section::Miscellaneous, Key::FileList, QStringLiteral("both"));
    const char *const filters[][2] = {{"html", "mnuHTMLview"}, {"image", "mnuImageview"},
                                      {"both", "mnuBothview"}, {"all", "mnuAllFileview"}};
    for (const auto &f : filters)
        setChecked(this, f[1], filter == QLatin1String(f[0]));
    // Toolbar items only gain their check marks here.
    const std::pair<const QString *, const char *> toolbars[] = {
        {&Key::ToolbarFile, "mnuViewToolbarFile"}, {&Key::ToolbarFormat, "mnuViewToolbarFormat"},
        {&Key::ToolbarInsert, "mnuViewToolbarInsert"}, {&Key::ToolbarTools, "mnuViewToolbarTools"}};
    for (const auto &t : toolbars)
        if (SettingsStore::get(Section::Toolbars, *t.first, QStringLiteral("on")) == QLatin1String("on"))
            setChecked(this, t.second, true);
    // The recent files and projects, as every other page's File menu lists them, from the start:
    // a large page takes a while to go in.
    fillRecentFileItems(this);
    fillRecentProjectItems(this);
}

void Form2::applyRightMargin(bool wrap) {
    // A right margin wraps the lines at the editor's width; "none" does not wrap them.
    RichTextBox1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Form2::Form_Resize() {
    QWidget *client = widget();
    if (!client)
        return;
    RichTextBox1->setGeometry(client->rect());
    RichTextBox1->takeSizeWhileHidden();
    if (auto *wordWrap = findChild<QAction *>(QStringLiteral("mnuWordWrap")))
        applyRightMargin(wordWrap->isChecked());
    lblPleaseWait->move(qMax(0, (client->width() - lblPleaseWait->width()) / 2),
                        qMax(0, client->height() / 2 - twipsToPixelsY(550)));
}

void Form2::resizeEvent(QResizeEvent *event) {
    QMdiSubWindow::resizeEvent(event);
    Form_Resize();
}

void Form2::showByteCount() {
    if (MainFrame *frame = mainFrame())
        frame->setStatusPanelText(3, Reading ? QString() : signedNumberText(RichTextBox1->pageLength()) + QStringLiteral(" bytes"));
}

void Form2::showOpening(const QString &name) {
    lblPleaseWait->setText(QStringLiteral("Opening %1...\r\nPress 'Escape' to cancel").arg(name));
    lblPleaseWait->adjustSize();
    Form_Resize();
    Reading = true;
    if (activeForm2() == this)
        showByteCount();
}

void Form2::pageRead() {
    Reading = false;
    if (activeForm2() == this)
        showByteCount();
}

void Form2::showColorizing() {
    lblPleaseWait->setText(QStringLiteral("Please wait while colorizing HTML tags...\r\nPress 'Escape' to cancel"));
    lblPleaseWait->adjustSize();
    Form_Resize();
}

void Form2::Form_Activate() {
    showByteCount();
    const DocumentState *state = documentStateOf(this);
    SetSaveButtonEnabled(state && state->Modified != 0);
}

void Form2::RichTextBox1_Change() {
    // Every change that reaches here is an edit, whatever long work runs meanwhile: the page's own
    // filling and colouring fire none (RichTextBox::NoEdit).
    markEdited();
    // A wait cursor left on the window goes; without one there is nothing to take away.
    if (testAttribute(Qt::WA_SetCursor))
        unsetCursor();
}

void Form2::setEdited(bool edited, bool offerSave) {
    if (DocumentState *state = documentStateOf(this))
        state->Modified = edited ? -1 : 0;
    // The Save button and the status bar show the active page: a page changed while the user is on
    // another (a spell check's correction, a command that waited, its own load) shows its state
    // once in front.
    if (activeForm2() == this) {
        SetSaveButtonEnabled(edited || offerSave);
        if (mainFrame()) {
            showByteCount();
            RichTextBox1_Click();
        }
    }
}

void Form2::RichTextBox1_Click() {
    MainFrame *frame = mainFrame();
    if (!frame || activeForm2() != this)
        return;
    frame->setStatusPanelText(4, QStringLiteral("Line: ") + signedNumberText(RichTextBox1->caretLine() + 1));
    // A page going in shows its whole size from the first piece, not the size of the empty
    // window it came into.
    if (RichTextBox1->isLoading())
        showByteCount();
}

void Form2::RichTextBox1_GotFocus() { services().FindBoxHasFocus = false; }

bool Form2::eventFilter(QObject *watched, QEvent *event) {
    if (watched == RichTextBox1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // A hidden editor would take typed keys into text that is being coloured.
            if (RichTextBox1->isHidden())
                setFocus();
            else
                RichTextBox1_GotFocus();
            break;
        case QEvent::Hide:
            RichTextBox1_Hidden();
            break;
        case QEvent::Show:
            RichTextBox1_Shown();
            break;
        default:
            break;
        }
    }
    if (watched == widget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMdiSubWindow::eventFilter(watched, event);
}

void Form2::RichTextBox1_Hidden() {
    // The editor keeps the focus when hidden, and the window's activation would hand it to the
    // next control (the find box): the window itself takes it.
    if (RichTextBox1->hasFocus() || window()->focusWidget() == RichTextBox1)
        setFocus();
}

struct Form2::HeldBatch {
    struct Key {
        std::shared_ptr<QKeyEvent> event;
        QTextCursor place;  // where the caret stood, when it had moved since the key before
        bool placeWhenShown = false;  // typed into the hidden page: where the caret stands once shown
    };
    QList<Key> keys;
    bool typed = false;
    bool placeMarked = false;  // a key of it waits for the place the caret has as the page shows
};

void Form2::RichTextBox1_Shown() {
    QWidget *focus = window()->focusWidget();
    if (focus == this || focus == RichTextBox1)
        RichTextBox1->setFocus();
    PlaceWhenShown = false;
    for (const std::weak_ptr<HeldBatch> &held : std::exchange(HeldBatches, {}))
        if (const std::shared_ptr<HeldBatch> batch = held.lock(); batch && !batch->typed)
            for (HeldBatch::Key &key : batch->keys)
                if (key.placeWhenShown && key.place.isNull())
                    key.place = RichTextBox1->textCursor();
    for (const std::shared_ptr<HeldBatch> &batch : std::exchange(ShownBatches, {}))
        typeHeldKeys(batch);
}

// Keeps the keys typed into the page's editor while it is held, or while keys kept before still
// wait to go in (so that none overtakes them).
class Form2::KeyHolder : public QObject {
public:
    explicit KeyHolder(Form2 *page) : QObject(page), page(page) {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Form2 *page;
};

Form2::~Form2() {
    // The editor and its viewport go after this part of the window, and tell of their going
    // through their filters: the holder, whose page this is, is taken off them first.
    if (Holder && RichTextBox1) {
        RichTextBox1->removeEventFilter(Holder);
        RichTextBox1->viewport()->removeEventFilter(Holder);
    }
    // The page's memory goes back to the system: the save buffer it may have grown now, and what
    // its text, colours and undo steps held once the editor, deleted after this, is gone.
    releaseSaveBuffer();
    if (QCoreApplication *app = QCoreApplication::instance())
        QTimer::singleShot(0, app, &returnFreedMemory);
}

void Form2::startHolding() {
    if (!Holder)
        Holder = new KeyHolder(this);
    // Installed (again) last, so it sees the keys before the typing aids do.
    RichTextBox1->installEventFilter(Holder);
    RichTextBox1->viewport()->installEventFilter(Holder);  // the mouse's and drops' way in
}

void Form2::stopHoldingIfDone() {
    if (!Holder || HoldScopes > 0 || HeldPending > 0)
        return;
    RichTextBox1->removeEventFilter(Holder);
    RichTextBox1->viewport()->removeEventFilter(Holder);
    LastHeldAt = -1;
}

void Form2::typeHeldKeys(const std::shared_ptr<HeldBatch> &batch) {
    // Held while the editor is hidden with no work on it (the page not loading yet): once it shows.
    if (RichTextBox1->isHidden()) {
        if (!ShownBatches.contains(batch))
            ShownBatches << batch;
        return;
    }
    batch->typed = true;
    const QPointer<Form2> self(this);
    TypingHeld = true;
    for (const HeldBatch::Key &key : std::as_const(batch->keys)) {
        if (!key.place.isNull())
            RichTextBox1->setTextCursor(key.place);
        QCoreApplication::sendEvent(RichTextBox1, key.event.get());
        if (!self)
            return;
        --HeldPending;
    }
    TypingHeld = false;
    if (HeldPending == 0)
        HeldEdits = false;
    stopHoldingIfDone();
}

Form2::KeysHeld::KeysHeld(Form2 *page) : page(page) {
    if (page) {
        ++page->HoldScopes;
        page->startHolding();
    }
}

Form2::KeysHeld::~KeysHeld() {
    if (!page)
        return;
    --page->HoldScopes;
    page->stopHoldingIfDone();
}

bool Form2::KeyHolder::eventFilter(QObject *, QEvent *event) {
    if (page->TypingHeld)
        return false;
    const bool held = page->HoldScopes > 0;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        page->holdKey(static_cast<QKeyEvent *>(event));
        return true;
    case QEvent::InputMethod: {
        // Text from an input method is typed as well: held as the key that would type it.
        const QString text = static_cast<QInputMethodEvent *>(event)->commitString();
        if (!text.isEmpty()) {
            const QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            page->holdKey(&typed);
        }
        event->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A middle click pastes the selection among the words being checked: refused meanwhile.
        return held && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // So would a paste from the context menu or a drop.
        if (!held)
            return false;
        event->ignore();
        return true;
    default:
        break;
    }
    return false;
}

void Form2::holdKey(const QKeyEvent *event) {
    HeldBatch::Key key{std::make_shared<QKeyEvent>(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                                                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                                                   event->isAutoRepeat(), event->count()),
                       QTextCursor()};
    key.event->setTimestamp(event->timestamp());
    // The work may move the caret before the key goes in (a spell check going on to its next
    // word): it goes in where the caret stood as it was typed. A hidden page's caret is no place
    // yet: keys typed into it go where the caret stands as the page shows, before any command
    // that waited for the page moves it.
    const bool startsBatch = !(OpenBatch && !OpenBatch->typed && OpenBatchAsked == waitingAsked());
    if (RichTextBox1->isHidden() && event->type() == QEvent::KeyPress) {
        // A batch begun by a release (of the key that asked for a command, passed on once its
        // wait could be seen) has no place yet: its first press takes one.
        if (!PlaceWhenShown || startsBatch || !OpenBatch->placeMarked) {
            key.placeWhenShown = true;
            PlaceWhenShown = true;
            LastHeldAt = -1;
        }
    } else if (event->type() == QEvent::KeyPress) {
        // A word the work holds selected: after it.
        QTextCursor caret = RichTextBox1->textCursor();
        caret.setPosition(caret.selectionEnd());
        if (caret.position() != LastHeldAt) {
            LastHeldAt = caret.position();
            key.place = caret;
        }
    }
    ++HeldPending;
    startHolding();
    // A run of keys no command came between waits as one.
    if (!startsBatch) {
        OpenBatch->keys << key;
    } else {
        OpenBatch = std::make_shared<HeldBatch>();
        OpenBatch->keys << key;
        whenNotBusy({RichTextBox1, false, true}, QString(), this, [self = QPointer<Form2>(this), batch = OpenBatch] {
            if (self)
                self->typeHeldKeys(batch);
        });
        OpenBatchAsked = waitingAsked();
    }
    if (key.placeWhenShown) {
        OpenBatch->placeMarked = true;
        HeldBatches << OpenBatch;
    }
    // A key kept for the page is an edit from the moment it is typed: closing the page or the
    // program before it goes in asks, as it would after.
    if (editsText(event)) {
        HeldEdits = true;
        markEdited();
    }
}

bool Form2::keyWhileEditorHidden(QKeyEvent *event) {
    if (!RichTextBox1->isHidden())
        return false;
    if (TypingHeld) {  // a kept key the editor passed on: it has had its turn
        event->accept();
        return true;
    }
    const bool escape = event->key() == Qt::Key_Escape;
    if (event->type() == QEvent::KeyPress) {
        if (escape)
            LongWork::cancelWorkOn(RichTextBox1);
        else
            holdKey(event);
    } else if (!escape && HeldPending > 0) {
        holdKey(event);  // the release of a held key goes with it
    }
    event->accept();
    return true;
}

void Form2::keyPressEvent(QKeyEvent *event) {
    // Keys reach the window itself while the editor is hidden (loading, colouring).
    if (keyWhileEditorHidden(event))
        return;
    if (event->key() == Qt::Key_Escape)
        LongWork::cancelWorkOn(RichTextBox1);
    QMdiSubWindow::keyPressEvent(event);
}

void Form2::keyReleaseEvent(QKeyEvent *event) {
    if (!keyWhileEditorHidden(event))
        QMdiSubWindow::keyReleaseEvent(event);
}

bool Form2::Form_Unload() {
    DocumentState *state = documentStateOf(this);
    // Closed while it still goes in, the page goes as with Esc, and the keys typed for it with it:
    // a save now would write the part read so far over the whole file.
    if (state && RichTextBox1->isLoading())
        setEdited(false);
    if (state && state->Modified != 0) {
        const QString title = mainFrame() ? mainFrame()->Caption() : kAppTitle;
        const Prompts::Answer answer = prompts().ask(
            QStringLiteral("The text in [") + Caption() + QStringLiteral("] has changed.\r\nDo you want to save the changes?"),
            Prompts::YesNoCancel, Prompts::Warning, title);
        if (answer == Prompts::Cancel) {
            if (RichTextBox *editor = activeForm2() ? activeForm2()->RichTextBox1 : nullptr)
                editor->setFocus();
            return false;
        }
        if (answer == Prompts::Yes) {
            QString path = Caption();
            if (path.left(8) == QLatin1String("Untitled")) {
                path = ShowSaveAsDialog();
                if (path.isEmpty())
                    return false;
            }
            SaveFileOnUnload(this, path);
            // A save that failed has reported itself and left the page marked modified:
            // closing now would lose the edits, so the window stays.
            state = documentStateOf(this);
            if (state && state->Modified != 0)
                return false;
        }
    }
    if ((state = documentStateOf(this)))
        state->SlotFree = -1;
    if (!AnyDocumentsOpen())
        DisableDocumentToolbarButtons();
    return true;
}

void Form2::closeEvent(QCloseEvent *event) {
    // While the page goes in or is coloured (keys typed for it held), or a check of links holds the
    // whole program, its own close box waits, as File > Close does, so that it asks about the page
    // as the user left it and never in the middle of the work; Esc stops a load.
    // A spell check (keys held) waits too: it would go on over a page already gone.
    const bool pageHeld = (RichTextBox1->isHidden() || HoldScopes > 0) && LongWork::busy(RichTextBox1);
    if (!unloadDone && !OpeningStopped && (pageHeld || LongWork::busy(nullptr))) {
        event->ignore();
        whenNotBusy(
            {RichTextBox1, false, true}, QStringLiteral("FileClose"), this,
            [self = QPointer<Form2>(this), front = QPointer<Form2>(activeForm2())] {
                if (self)
                    self->closeFromBehind(front);
            },
            QStringLiteral("Close"));
        return;
    }
    if (!unloadDone && !Form_Unload()) {
        event->ignore();
        return;
    }
    unloadDone = true;
    // The page that comes to the front is the one that was in front before this one, as the user
    // left it, not the first of the list.
    QMdiArea *area = mdiArea();
    const QList<QMdiSubWindow *> history = area ? area->subWindowList(QMdiArea::ActivationHistoryOrder) : QList<QMdiSubWindow *>();
    QPointer<QMdiSubWindow> previous;
    if (area && area->activeSubWindow() == this)
        for (qsizetype i = history.size() - 1; i >= 0 && !previous; --i)
            if (history[i] != this && history[i]->isVisible())
                previous = history[i];
    QMdiSubWindow::closeEvent(event);
    if (previous && area->activeSubWindow() != previous)
        area->setActiveSubWindow(previous);
    releaseDocumentWindow(this);
    if (MainFrame *frame = mainFrame())
        frame->updateMenuBar();
}

void Form2::closeFromBehind(QPointer<Form2> frontWhenAsked) {
    Form2 *front = activeForm2();
    if (!front || front == this) {
        close();
        return;
    }
    // The user named this page itself, so it closes where it stands. Asked from another page with
    // that page still in front, the user gets its question as asked; gone to another page since,
    // a question that would come up over the page being typed into is turned down instead, and
    // the page stays.
    const bool sameFront = front == frontWhenAsked;
    bool refused = false;
    QMdiArea *area = mdiArea();
    const QPointer<QMdiSubWindow> shown = area ? area->activeSubWindow() : nullptr;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        const ActingOn acting(this);
        if (sameFront) {
            const OwnWindows own;
            close();
        } else {
            const WindowsRefused noWindows;
            close();
            refused = noWindows.refused();
        }
    }
    // Closing hands the keyboard to another page: it goes back where the user was.
    if (area && shown && area->activeSubWindow() != shown)
        area->setActiveSubWindow(shown);
    if (focus && QApplication::focusWidget() != focus)
        focus->setFocus();
    // The Save button and the status bar are the front page's again.
    showSaveStateOfActivePage();
    if (Form2 *shownPage = activeForm2()) {
        shownPage->showByteCount();
        shownPage->RichTextBox1_Click();
    }
    if (refused)
        tellNotRun(RichTextBox1, QStringLiteral("Close"));
}

void Form2::FileClose_Click() { close(); }

void Form2::stopOpening() {
    // Keys typed for the page go with it, unasked.
    setEdited(false);
    OpeningStopped = true;
    close();
}

void Form2::FileExit_Click() {
    if (MainFrame *frame = mainFrame())
        frame->frameWidget()->close();
}

void Form2::mnuFileList_Click() {
    settings().FileListVisible = settings().FileListVisible == -1 ? 0 : -1;
    // ApplyFileListVisibility flips every window's check mark, this one's included; the click
    // has flipped it already.
    if (auto *item = findChild<QAction *>(QStringLiteral("mnuFileList")))
        item->setChecked(!item->isChecked());
    ApplyFileListVisibility();
}

void Form2::mnuCloseAll_Click() {
    // Cancel on one question cancels the whole command: the remaining windows stay open too.
    for (Form2 *window : openDocumentWindows())
        if (!window->close())
            return;
}

#include "platform/ProgramWindows.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <xcb/xcb.h>

#include "platform/LongWork.h"
#include "platform/RichTextBox.h"

namespace {
int g_refusing = 0;
int g_refusedCount = 0;
OwnWindows *g_own = nullptr;  // the innermost
int g_handling = 0;
// The window an OwnWindows let come up: it takes no key typed before it had the keyboard.
QPointer<QWindow> g_unchosen;
// Keys typed while a TypeAhead command had none of its windows up, for the next one.
QList<QWindowSystemInterfacePrivate::KeyEvent> g_stash;
int g_typeAhead = 0;

// Turned down before it reaches the screen; rejected once its own loop runs.
void turnDown(QDialog *dialog) {
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}
void deliverStashWhereTheKeyboardIs();
QWindow *programWindow();

// As a window that has the keyboard is taken off the screen, X hands the keyboard to the window
// manager's frame until the window manager gives it to another window: keys typed in that moment
// reach no window of ours and are lost. The keyboard goes to the window under it first.
void handKeyboardOn(QWindow *closing) {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb") || !closing->handle())
        return;
    // The X server's own word: the program may not have heard yet that the window has it.
    xcb_connection_t *x = x11->connection();
    xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    const bool hasIt = focus && focus->focus == xcb_window_t(closing->winId());
    free(focus);
    if (!hasIt)
        return;
    QWindow *next = closing->transientParent();
    if (!next || !next->isVisible())
        next = programWindow();
    if (!next || next == closing || !next->handle())
        return;
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, xcb_window_t(next->winId()), XCB_CURRENT_TIME);
    xcb_flush(x);
}
void handKeyboardOnWhenHidden(QWindow *window) {
    if (!window || window->property("pelorinHandsKeyboardOn").toBool())
        return;
    window->setProperty("pelorinHandsKeyboardOn", true);
    // Told before the window system takes it off the screen.
    QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (!visible)
            handKeyboardOn(window);
    });
}
}  // namespace

class WindowWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            shown(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void shown(QWidget *widget) {
        if (!widget->isWindow())
            return;
        handKeyboardOnWhenHidden(widget->windowHandle());
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (g_refusing > 0 && dialog) {
            turnDown(dialog);
            WindowsRefused::noteRefused();
            return;
        }
        // Only the first modal window: one the user opens from it (a colour picker) is theirs.
        if (!g_own || !widget->isModal() || g_handling > 0 || QApplication::activeModalWidget())
            return;
        // Shown at this point, the window would block the windows under it, and the input queued
        // for them would be lost; and it would take the keyboard from where that input was given.
        OwnWindows &own = *g_own;
        handleGivenInputAt(own);
        if (turnsDown(own) && dialog) {
            own.turnedDown_ = true;
            turnDown(dialog);
            return;
        }
        g_unchosen = widget->windowHandle();
        // The window manager may keep the keyboard where the user last typed: this window asks
        // for it once it is on the screen.
        QMetaObject::invokeMethod(
            widget, [w = QPointer<QWidget>(widget)] {
                if (w && w->isVisible())
                    w->activateWindow();
            },
            Qt::QueuedConnection);
    }
private:
    // The user went to another page: a window for this one would come over it.
    static bool turnsDown(const OwnWindows &own) {
        return own.page_ && own.over_ == OwnWindows::ItsPageOnly && frontPageNow() != own.page_;
    }
public:
    // With the user's caret in the page while the input acts, then the command's selection back
    // (moved along by what the input typed before it).
    static void handleGivenInputAt(OwnWindows &own) {
        RichTextBox *editor = own.page_.data();
        const bool swap = editor && !own.usersCaret_.isNull() && own.usersCaret_ != editor->textCursor();
        QTextCursor commands;
        if (swap) {
            commands = editor->textCursor();
            editor->setTextCursor(own.usersCaret_);
        }
        ++g_handling;
        handleGivenInputWithinCommand(deliverStashWhereTheKeyboardIs);
        --g_handling;
        if (!own.page_ || own.page_ != editor)
            return;
        own.usersCaret_ = editor->textCursor();
        if (swap && !turnsDown(own))
            editor->setTextCursor(commands);
    }
};

namespace {
QWidget *widgetOf(QWindow *window) {
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

// The program believes no window has the keyboard, or one already off the screen: the window
// system's word that a menu had it can come after the menu closed, and a shortcut typed then
// would be matched against that menu and lost.
bool noActiveWindowInSight() {
    const QWidget *active = QApplication::activeWindow();
    return !active || !active->isVisible();
}

bool blockedNow(QWindow *window) { return QGuiApplicationPrivate::instance()->isWindowBlocked(window); }

// The program's main window, where the keyboard goes back when nothing else of ours takes it.
QWindow *programWindow() {
    for (QWindow *top : QGuiApplication::topLevelWindows())
        if (top->isVisible() && top->type() == Qt::Window)
            return top;
    return nullptr;
}

// The window keys go to when the one they were addressed to cannot take them: the modal window
// up, else the program's own window under the one that went.
QWindow *keyboardNow(QWindow *gone) {
    QWindow *modal = QGuiApplication::modalWindow();
    if (modal && modal->isVisible() && modal != g_unchosen)
        return modal;
    if (gone && gone->transientParent() && gone->transientParent()->isVisible())
        return gone->transientParent();
    if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible() && focus != g_unchosen)
        return focus;
    return programWindow();
}

// The window system addresses a key to the window that had the keyboard as it was typed. A key
// typed while the program was busy making a window is addressed to the window under it, which the
// new window now blocks; one typed right after a dialog closed, to the dialog. Each goes on to
// where the keyboard is meant to be: into the window the user's own command put up; for a window
// that came on its own, into the page it was typed for.
class KeyRouter : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override {
        if (!g_stash.isEmpty())
            deliverStashToItsWindow();
        // The command has put up its page and works on it, letting the user type on: the keys
        // kept for it go where the keyboard now is.
        if (!g_stash.isEmpty() && g_typeAhead == 0 && LongWork::any() && !QGuiApplication::modalWindow())
            deliverStashWhereTheKeyboardIs();
        if (event->type == QWindowSystemInterfacePrivate::Key &&
            route(static_cast<QWindowSystemInterfacePrivate::KeyEvent *>(event)))
            return true;
        return QWindowSystemEventHandler::sendEvent(event);
    }
    // Delivers a key as the window system would, to `to`.
    static void deliver(QWindowSystemInterfacePrivate::KeyEvent key, QWindow *to) {
        key.window = to;
        QGuiApplicationPrivate::processWindowSystemEvent(&key);
    }

private:
    // The window the stashed keys were typed for has come: they go into it first.
    static void deliverStashToItsWindow() {
        QWindow *modal = QGuiApplication::modalWindow();
        if (!modal || !modal->isVisible() || modal == g_unchosen)
            return;
        takeKeyboard(modal);
        for (const QWindowSystemInterfacePrivate::KeyEvent &key : std::exchange(g_stash, {}))
            if (modal)
                deliver(key, modal);
    }
    static void takeKeyboard(QWindow *window) {
        // Until the window manager hands it the keyboard, the program's own idea of the active
        // window decides which shortcuts a key may reach: the new window's, not the one it blocks.
        if (QWidget *top = widgetOf(window); top && QApplication::activeWindow() != top)
            QApplication::setActiveWindow(top);
    }
public:
    // Readdresses the key to where it goes; true when it was delivered, or kept, here. `mayKeep`:
    // a key typed between two windows of a TypeAhead command is kept for its next one.
    static bool route(QWindowSystemInterfacePrivate::KeyEvent *key, bool mayKeep = true) {
        QWindow *modal = QGuiApplication::modalWindow();
        if (modal && !modal->isVisible())
            modal = nullptr;
        // Typed between two windows of one command, or behind keys kept so: for its next window.
        // A key typed into the window up goes into it all the same. So is a key typed after a
        // dialog of a command closed, while the command goes on with no window up and no work
        // that lets the user type on (an open about to read its file): for what it puts up.
        const bool forTheWindowUp = modal && key->window.data() == modal;
        const bool afterADialog =
            commandRunning() && g_handling == 0 && !LongWork::any() && !QApplication::activePopupWidget();
        if (mayKeep && (((g_typeAhead > 0 || afterADialog) && !modal) || (!g_stash.isEmpty() && !forTheWindowUp))) {
            g_stash << *key;
            return true;
        }
        if (key->nullWindow())
            return false;  // the window system's own "wherever the keyboard is"
        QWindow *to = key->window.data();
        const bool gone = !to || !to->isVisible();
        if (!gone && !(modal && blockedNow(to))) {
            // The window system gave the key to this window: it has the keyboard, though the
            // program may not have heard yet (a dialog closed, and nothing is active meanwhile).
            if (noActiveWindowInSight())
                takeKeyboard(to);
            return false;
        }
        QWindow *now = gone ? keyboardNow(to) : to;
        if (!now)
            return true;  // no window of ours is left to take it
        // Typed before the window that came on its own had the keyboard: it acts where it was
        // typed once that window is gone (a command it reaches then waits its turn).
        if (modal && modal == g_unchosen && now != modal && blockedNow(now)) {
            g_stash << *key;
            return true;
        }
        if (modal && modal != g_unchosen && blockedNow(now))
            now = modal;
        key->window = now;
        if (now == modal || noActiveWindowInSight())
            takeKeyboard(now);
        return false;
    }
};

// A key X addressed to a window of ours that is already destroyed (a dialog closed by the key
// before it) is dropped by the platform before any of the above sees it: it is readdressed to a
// window that still exists, and routed from there.
class GoneWindowKeys : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t kind = event->response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        for (QWindow *window : QGuiApplication::allWindows())
            if (window->handle() && window->handle()->winId() == key->event)
                return false;
        // Under a window the user did not ask for, the key is one typed before it came.
        QWindow *now = g_unchosen && QGuiApplication::modalWindow() == g_unchosen ? programWindow() : keyboardNow(nullptr);
        if (now && now->handle())
            key->event = xcb_window_t(now->handle()->winId());
        return false;
    }
};

// Keys kept for a window that did not come: where the keyboard is, as the window system would
// have given them.
void deliverStashWhereTheKeyboardIs() {
    for (QWindowSystemInterfacePrivate::KeyEvent key : std::exchange(g_stash, {}))
        if (!KeyRouter::route(&key, false))
            KeyRouter::deliver(key, key.window.data());
}
}  // namespace

TypeAhead::TypeAhead() {
    watchProgramWindows();
    ++g_typeAhead;
}
TypeAhead::~TypeAhead() {
    if (--g_typeAhead == 0 && !g_stash.isEmpty())
        handleGivenInputWithinCommand(deliverStashWhereTheKeyboardIs);
}

void watchProgramWindows() {
    static QPointer<WindowWatch> watch;
    if (!watch && qApp) {
        watch = new WindowWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
        // Keys kept for what a command would put up, when it put up nothing.
        setCommandsEndedHook([] {
            if (!g_stash.isEmpty() && g_typeAhead == 0)
                deliverStashWhereTheKeyboardIs();
        });
        static KeyRouter router;
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&router);
        static GoneWindowKeys goneWindowKeys;
        qApp->installNativeEventFilter(&goneWindowKeys);
    }
}

WindowsRefused::WindowsRefused() : refusedBefore_(g_refusedCount) {
    watchProgramWindows();
    ++g_refusing;
}
WindowsRefused::~WindowsRefused() { --g_refusing; }
bool WindowsRefused::active() { return g_refusing > 0; }
void WindowsRefused::noteRefused() { ++g_refusedCount; }
bool WindowsRefused::refused() const { return g_refusedCount != refusedBefore_; }

OwnWindows::OwnWindows() : outer_(g_own) {
    watchProgramWindows();
    g_own = this;
}
OwnWindows::OwnWindows(RichTextBox *page, Over over) : OwnWindows() {
    page_ = page;
    over_ = over;
    caretShown();
}
void OwnWindows::inputFirst() { WindowWatch::handleGivenInputAt(*this); }
void OwnWindows::caretShown() {
    if (page_)
        usersCaret_ = page_->textCursor();
}
OwnWindows::~OwnWindows() {
    // Keys typed for the page before its window had the keyboard act now, where they were typed.
    if (!g_stash.isEmpty() && !outer_)
        WindowWatch::handleGivenInputAt(*this);
    g_own = outer_;
}

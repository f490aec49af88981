#include "platform/ProgramWindows.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointingDevice>
#include <QStyleOptionTitleBar>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <algorithm>
#include <map>
#include <variant>
#include <xcb/xcb.h>

#include "keys/Router.h"
#include "platform/KeyCore.h"
#include "platform/LongWork.h"
#include "platform/RichTextBox.h"

// The keyboard router: where each key goes, by the states listed in docs/keyboard.md. Everything
// here that rests on Qt's window-system layer (QPA) or on xcb stays in this file. It relies on:
// - QWindowSystemInterfacePrivate's event handler, which sees every key as the window system
//   queued it (its window, its X server time), before Qt delivers it;
// - QGuiApplicationPrivate::isWindowBlocked, for a window a modal window blocks;
// - xcb events as they come (a key for a window already destroyed, the time of a property change).

namespace {
using Key = QWindowSystemInterfacePrivate::KeyEvent;
using Click = QWindowSystemInterfacePrivate::MouseEvent;
// A kept key, or a kept click on a page's close box (see KeyRouter::keepClick).
using Input = std::variant<Key, Click>;

// What the shell still holds until the core decides where all input goes: the kept keys, each list
// for one destination. The scopes, the windows (with when each could be seen, which came on its
// own, the modal one up and the one handling a key), the commands, the work, the waits and the
// input kept under a window that came on its own are the core's (see core()).
struct RouterState {
    OwnWindows *own = nullptr;  // the innermost OwnWindows scope, for its page and caret
    // For the next window of the user's command (typed between two of its windows, or after its
    // dialog closed while it goes on). A close box's click given among them ends them, as a menu key.
    QList<Input> ahead;
    // The events of the input the core keeps (typed, or clicked, before the window that came on
    // its own could be seen), by the core's id for each.
    std::map<keys::InputId, Input> inCore;
    // A menu key, main-window shortcut or click on a page's close box given ahead of a command's
    // next window, and the keys after it: for the main window, once the command is over.
    QList<Input> afterCommand;
    // The press of a close box was kept: its release follows it.
    bool pressKept = false;
};
RouterState g_router;

// The router's core: the scopes the program is in, its windows and when each could be seen, the
// commands, the long work and the waits LongWork tells it of.
keys::Router &core() { return keyCore(); }
keys::WindowId idOf(const QWindow *window) { return keys::WindowId(reinterpret_cast<quintptr>(window)); }
// The window of an id the core names, while it exists.
QWindow *windowOfId(keys::WindowId id) {
    if (!id)
        return nullptr;
    for (QWindow *window : QGuiApplication::allWindows())
        if (idOf(window) == id)
            return window;
    return nullptr;
}
// Whether a window came on its own (the core's word), and the window under the one up that did,
// where the keys typed before it could be seen act.
QWindow *unchosenOver() { return windowOfId(core().unchosenOver()); }
bool isUnchosen(const QWindow *window) { return window && core().isUnchosen(idOf(window)); }
QWidget *widgetOf(QWindow *window);
// The Alt+letters a window's own controls answer to: the letter after '&' in the text of a button,
// a label or a group box.
std::string mnemonicsOf(const QWidget *top) {
    std::string letters;
    const auto add = [&letters](const QString &text) {
        for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'&', at + 2))
            if (const QChar letter = text.at(at + 1).toUpper(); letter != u'&' && letter.isLetterOrNumber() && letter.unicode() < 128)
                letters += char(letter.unicode());
    };
    if (!top)
        return letters;
    for (const QAbstractButton *button : top->findChildren<QAbstractButton *>())
        add(button->text());
    for (const QLabel *label : top->findChildren<QLabel *>())
        if (label->buddy())
            add(label->text());
    for (const QGroupBox *group : top->findChildren<QGroupBox *>())
        add(group->title());
    for (const QMenuBar *bar : top->findChildren<QMenuBar *>())
        for (const QAction *menu : bar->actions())
            add(menu->text());
    return letters;
}
keys::Window described(QWindow *window) {
    keys::Window described;
    described.id = idOf(window);
    described.main = window->type() == Qt::Window;
    described.modal = window->modality() != Qt::NonModal;
    described.popup = window->type() == Qt::Popup;
    described.parent = idOf(window->transientParent());
    described.mnemonics = mnemonicsOf(widgetOf(window));
    return described;
}

QWindow *programWindow();
// The shell's word for a key: an Alt+letter (a mnemonic or a menu key), the page switch, a key one
// of the main window's enabled commands answers to (or Alt with any other key), Return, Esc, text.
keys::KeyKind kindOf(const Key &key) {
    const Qt::KeyboardModifiers mods = key.modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::AltModifier) {
        const bool letter = (key.key >= Qt::Key_A && key.key <= Qt::Key_Z) || (key.key >= Qt::Key_0 && key.key <= Qt::Key_9);
        return letter ? keys::KeyKind::AltLetter : keys::KeyKind::MainShortcut;
    }
    if (mods == Qt::ControlModifier && (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab))
        return keys::KeyKind::CtrlTab;  // the page area's own key, no command's shortcut
    if (mods & (Qt::AltModifier | Qt::ControlModifier)) {
        const QWidget *main = widgetOf(programWindow());
        const QKeySequence typed(QKeyCombination(key.modifiers, Qt::Key(key.key)));
        if (main)
            for (const QAction *action : main->findChildren<QAction *>())
                if (action->isEnabled() && action->shortcuts().contains(typed))
                    return keys::KeyKind::MainShortcut;
        return keys::KeyKind::Other;
    }
    if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter)
        return keys::KeyKind::Return;
    if (key.key == Qt::Key_Escape)
        return keys::KeyKind::Escape;
    return key.unicode.isEmpty() ? keys::KeyKind::Other : keys::KeyKind::Text;
}
// A key as the core sees it: when the server stamped it, the window it was addressed to, what it is.
keys::Input inputOf(const Key &key) {
    keys::Input input;
    input.press = key.keyType == QEvent::KeyPress;
    input.time = keys::ServerTime(key.timestamp);
    input.window = idOf(key.window.data());
    input.kind = kindOf(key);
    input.letter = input.kind == keys::KeyKind::AltLetter ? char(key.key) : 0;
    input.code = quint32(key.nativeScanCode ? key.nativeScanCode : quint32(key.key));
    return input;
}

bool onAPageCloseBox(QWindow *window, const QPointF &at);
// A click as the core sees it: its button pairs its press with its release, apart from every key.
keys::Input inputOf(const Click &click) {
    keys::Input input;
    input.click = true;
    input.press = click.buttonType == QEvent::MouseButtonPress;
    input.time = keys::ServerTime(click.timestamp);
    input.window = idOf(click.window.data());
    input.code = 0x80000000u | quint32(click.button);
    input.onPageCloseBox = input.press && onAPageCloseBox(click.window.data(), click.localPos);
    return input;
}

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Where each key went and why, for finding a key that went astray: off unless asked for
// (QT_LOGGING_RULES="pelorin.keys.debug=true"); the tests on a real X server ask for it.
Q_LOGGING_CATEGORY(keyTrail, "pelorin.keys", QtWarningMsg)

QString windowName(const QWindow *window) {
    if (!window)
        return QStringLiteral("no window");
    return window->title().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->title();
}
void trail(const char *what, const Key &key, const QWindow *to) {
    if (!keyTrail().isDebugEnabled())
        return;
    const QString typed = QKeySequence(QKeyCombination(key.modifiers, Qt::Key(key.key))).toString();
    qCDebug(keyTrail).noquote() << (key.keyType == QEvent::KeyPress ? "press" : "release") << typed << "at"
                                << key.timestamp << what << windowName(to);
}
void trail(const char *what, const Click &click, const QWindow *to) {
    qCDebug(keyTrail).noquote() << (click.buttonType == QEvent::MouseButtonPress ? "click" : "click release") << "at"
                                << click.timestamp << what << windowName(to);
}

xcb_connection_t *xConnection() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && onX() ? x11->connection() : nullptr;
}

// ---- When a window could first have been seen, on the X server's clock ----

const char kShownAtom[] = "_PELORIN_SHOWN";
xcb_atom_t shownAtom(xcb_connection_t *x) {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        auto *reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof kShownAtom - 1, kShownAtom), nullptr);
        if (reply)
            atom = reply->atom;
        free(reply);
    }
    return atom;
}

// Asked right after the window's map: the server stamps the change of a property of the window
// with its own time, which comes back as an event (see XEvents). Off X there is no such clock, and
// a window is seen as it shows.
void stampShown(QWindow *window) {
    core().windowShown(described(window));
    xcb_connection_t *x = xConnection();
    if (!x || !window->handle()) {
        core().windowSeenAlways(idOf(window));
        return;
    }
    xcb_change_property(x, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), shownAtom(x), XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    xcb_flush(x);
}

// Whether a key the server stamped `time` came after the user could have seen `window`.
bool couldHaveSeen(const QWindow *window, unsigned long time) {
    return window && core().couldHaveSeen(idOf(window), keys::ServerTime(time));
}

// Turned down before it reaches the screen; rejected once its own loop runs.
void turnDown(QDialog *dialog) {
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}
void deliverAheadWhereTheKeyboardIs();
bool mainWindowKey(const Key &key, const QWindow *up);

bool noActiveWindowInSight();
void takeKeyboard(QWindow *window);
void deliver(Key key, QWindow *to);
void deliver(Click click, QWindow *to);

// Carries out the core's answer for a kept key or click: to its window, if that still exists.
template <typename Event>
void carryOut(const Event &event, const keys::Answer &answer) {
    QWindow *to = answer.kind == keys::Answer::Deliver ? windowOfId(answer.to) : nullptr;
    if (!to) {
        trail(answer.kind == keys::Answer::Deliver ? "dropped: its window has gone" : keys::ruleName(answer.rule),
              event, event.window);
        return;
    }
    trail("kept, given to", event, to);
    if (noActiveWindowInSight())
        takeKeyboard(to);
    deliver(event, to);
}

// The input the core keeps, as it lets each act: under a window that came on its own, once it
// is gone, each to its own window once nothing blocks it; one whose window went goes nowhere.
void giveKept() {
    if (QWindow *main = programWindow())
        core().mnemonicsNow(idOf(main), mnemonicsOf(widgetOf(main)));
    while (const std::optional<keys::Answer> answer = core().next()) {
        const auto kept = g_router.inCore.find(answer->input);
        if (kept == g_router.inCore.end())
            continue;
        const Input input = kept->second;
        g_router.inCore.erase(kept);
        std::visit([&answer](const auto &event) { carryOut(event, *answer); }, input);
    }
}

// Hands input to the core, which keeps it or says where it goes; kept input before it may act
// now too.
template <typename Event>
bool throughCore(const Event &event, const keys::Answer &answer) {
    if (answer.kind == keys::Answer::Kept) {
        g_router.inCore.emplace(answer.input, event);
        trail(keys::ruleName(answer.rule), event, event.window);
    } else {
        carryOut(event, answer);
    }
    giveKept();
    return true;
}
bool holdsAClick(const QList<Input> &kept) {
    return std::any_of(kept.begin(), kept.end(),
                       [](const Input &input) { return std::holds_alternative<Click>(input); });
}

// As a window that has the keyboard is taken off the screen, X hands the keyboard to the window
// manager's frame until the window manager gives it to another window: keys typed in that moment
// reach no window of ours and are lost. The keyboard goes to the window under it first.
void handKeyboardOn(QWindow *closing) {
    xcb_connection_t *x = xConnection();
    if (!x || !closing->handle())
        return;
    // The X server's own word: the program may not have heard yet that the window has it.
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
void watchVisibility(QWindow *window) {
    if (!window || window->property("pelorinWatched").toBool())
        return;
    // A tip never has the keyboard: the core does not hear of it.
    if (window->type() == Qt::ToolTip || window->type() == Qt::SplashScreen ||
        (window->flags() & Qt::WindowDoesNotAcceptFocus))
        return;
    window->setProperty("pelorinWatched", true);
    // Told right after the window system puts it on the screen, and before it takes it off.
    QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (visible) {
            stampShown(window);
        } else {
            handKeyboardOn(window);
            core().windowGone(idOf(window));
        }
    });
    // One destroyed on the screen has gone too.
    QObject::connect(window, &QObject::destroyed, [id = idOf(window)] { core().windowGone(id); });
}

bool altLetter(const QKeyEvent *key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return mods == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint();
}
}  // namespace

class WindowWatch : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            shown(static_cast<QWidget *>(watched));
        // Alt+letter is a mnemonic or a menu key: one that none took is not text (Qt would type
        // its letter into a box on X).
        if (type == QEvent::KeyPress && watched->isWidgetType() && altLetter(static_cast<QKeyEvent *>(event))) {
            qCDebug(keyTrail) << "Alt+letter none took, dropped:" << static_cast<QKeyEvent *>(event)->text();
            return true;
        }
        // Input that acts while a command waits: the user saw the wait. Not keys a busy page
        // held and types now: they were typed before the command.
        if (type == QEvent::MouseButtonPress && event->spontaneous())
            qCDebug(keyTrail) << "pressed on" << watched;
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && event->spontaneous() &&
            watched->isWidgetType() && core().waitUnseen()) {
            qCDebug(keyTrail) << "input acted during the wait:" << type << watched;
            noteWaitSeen();
        }
        return false;
    }

private:
    static void shown(QWidget *widget) {
        if (!widget->isWindow())
            return;
        watchVisibility(widget->windowHandle());
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (core().refusing() && dialog) {
            turnDown(dialog);
            WindowsRefused::noteRefused();
            return;
        }
        // Only the first modal window: one the user opens from it (a colour picker) is theirs.
        if (!g_router.own || !widget->isModal() || !core().comesOnItsOwn())
            return;
        // Shown at this point, the window would block the windows under it, and the input queued
        // for them would be lost; and it would take the keyboard from where that input was given.
        OwnWindows &own = *g_router.own;
        keepMainWindowKeysUnder();
        handleGivenInputAt(own);
        if (turnsDown(own) && dialog) {
            own.turnedDown_ = true;
            turnDown(dialog);
            return;
        }
        qCDebug(keyTrail).noquote() << "comes on its own:" << windowName(widget->windowHandle());
        // The window manager may keep the keyboard where the user last typed: this window asks
        // for it once it is on the screen.
        QMetaObject::invokeMethod(
            widget, [w = QPointer<QWidget>(widget)] {
                if (w && w->isVisible())
                    w->activateWindow();
            },
            Qt::QueuedConnection);
    }

public:
    // A menu key or main-window shortcut kept for the command's next window, and all kept after it,
    // act under the window that comes on its own instead, once it has gone: with the keys typed
    // under it, so that a menu key and the key that picks its item act in one place.
    static void keepMainWindowKeysUnder() {
        const auto first = std::find_if(g_router.ahead.begin(), g_router.ahead.end(), [](const Input &input) {
            const Key *key = std::get_if<Key>(&input);
            return key && mainWindowKey(*key, nullptr);
        });
        if (first == g_router.ahead.end())
            return;
        const QList<Input> moved(first, g_router.ahead.end());
        g_router.ahead.erase(first, g_router.ahead.end());
        // A close box's press moved with them: the core has it, and its release follows it there.
        if (holdsAClick(moved))
            g_router.pressKept = false;
        for (const Input &input : moved) {
            const Click *click = std::get_if<Click>(&input);
            QWindow *to = click ? click->window.data() : programWindow();
            std::visit([to](const auto &event) { throughCore(event, core().keepUnder(inputOf(event), idOf(to))); },
                       input);
        }
        qCDebug(keyTrail) << "kept for the window under the one coming on its own:" << moved.size();
    }

private:
    // The user went to another page: a window for this one would come over it.
    static bool turnsDown(const OwnWindows &own) {
        return own.page_ && own.over_ == OwnWindows::ItsPageOnly && frontPageNow() != own.page_;
    }
public:
    // With the user's caret in the page while the input acts, then the command's selection back
    // (moved along by what the input typed before it).
    // `first`: the kept keys that act before what waits in the window system's queue.
    static void handleGivenInputAt(OwnWindows &own, const std::function<void()> &first = deliverAheadWhereTheKeyboardIs) {
        RichTextBox *editor = own.page_.data();
        const bool swap = editor && !own.usersCaret_.isNull() && own.usersCaret_ != editor->textCursor();
        QTextCursor commands;
        if (swap) {
            commands = editor->textCursor();
            editor->setTextCursor(own.usersCaret_);
        }
        const unsigned clicks = core().clicksDelivered();
        core().inputFirstBegun();
        handleGivenInputWithinCommand(first);
        core().inputFirstEnded();
        if (!own.page_ || own.page_ != editor)
            return;
        own.usersCaret_ = editor->textCursor();
        // A click put the caret where the user wants it: the command's selection stays gone.
        if (swap && !turnsDown(own) && clicks == core().clicksDelivered())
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

// The modal window on the screen, if any: the core's word, from the windows shown and gone.
QWindow *modalUp() { return windowOfId(core().modalUp()); }

// The window keys go to when the one they were addressed to cannot take them: the modal window
// up, else the program's own window under the one that went.
QWindow *keyboardNow(QWindow *gone) {
    if (QWindow *modal = modalUp(); modal && !isUnchosen(modal))
        return modal;
    if (gone && gone->transientParent() && gone->transientParent()->isVisible())
        return gone->transientParent();
    if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible() && !isUnchosen(focus))
        return focus;
    return programWindow();
}

// Until the window manager hands a window the keyboard, the program's own idea of the active
// window decides which shortcuts a key may reach: the new window's, not the one it blocks.
void takeKeyboard(QWindow *window) {
    if (!window || QGuiApplication::focusWindow() == window)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QWindowSystemInterface::handleFocusWindowChanged<QWindowSystemInterface::SynchronousDelivery>(window);
#else
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(window);
#endif
}

// Delivers a key as the window system would, to `to`.
void deliver(Key key, QWindow *to) {
    key.window = to;
    QGuiApplicationPrivate::processWindowSystemEvent(&key);
}
// So a click: the pointer comes over the place first, as a title bar acts on the box it is over.
void deliver(Click click, QWindow *to) {
    click.window = to;
    if (click.buttonType == QEvent::MouseButtonPress) {
        core().clickDelivered();
        Click over(to, click.timestamp, click.localPos, click.globalPos, Qt::NoButton, click.modifiers, Qt::NoButton,
                   QEvent::MouseMove, click.source, click.nonClientArea,
                   static_cast<const QPointingDevice *>(click.device));
        QGuiApplicationPrivate::processWindowSystemEvent(&over);
    }
    QGuiApplicationPrivate::processWindowSystemEvent(&click);
}

// Whether `at` in `window` is on a page's close box: in its title bar, or at the menu bar's end
// where a maximised page puts its buttons (the close box last).
bool onAPageCloseBox(QWindow *window, const QPointF &at) {
    QWidget *top = window ? widgetOf(window) : nullptr;
    QWidget *under = top ? top->childAt(at.toPoint()) : nullptr;
    if (!under)
        return false;
    const QPoint local = under->mapFrom(top, at.toPoint());
    if (const auto *page = qobject_cast<QMdiSubWindow *>(under))
        return titleBarCloseBox(page).contains(local);
    const auto *bar = qobject_cast<QMenuBar *>(under->parentWidget());
    if (!bar || bar->cornerWidget(Qt::TopRightCorner) != under || !under->qt_metacast("ControlElement"))
        return false;
    QStyleOptionComplex option;
    option.initFrom(under);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    return under->style()->hitTestComplexControl(QStyle::CC_MdiControls, &option, local, under) ==
           QStyle::SC_MdiCloseButton;
}

// A menu key, the page switch, or a key that one of the main window's commands answers to: not a
// mnemonic of the window up (`up`, if any), which acts there (Alt+I on a correction box is Ignore),
// nor an Alt+letter no menu answers to, which the window up drops.
bool mainWindowKey(const Key &key, const QWindow *up) {
    QWindow *mainWindow = programWindow();
    if (QWidget *main = widgetOf(mainWindow))
        core().mnemonicsNow(idOf(mainWindow), mnemonicsOf(main));
    return core().forMainWindow(inputOf(key), idOf(up));
}

// A window of the one up: itself, or its popup (a combo box's list).
bool ofTheWindowUp(const QWindow *to, const QWindow *modal) {
    if (!modal || !to)
        return false;
    for (const QWindow *w = to; w; w = w->transientParent())
        if (w == modal)
            return true;
    return to->type() == Qt::Popup && QApplication::activePopupWidget();
}

// The window system addresses a key to the window that had the keyboard as it was typed. A key
// typed while the program was busy making a window is addressed to the window under it, which the
// new window now blocks; one typed right after a dialog closed, to the dialog. Each goes on to
// where the keyboard is meant to be, by the states of docs/keyboard.md.
class KeyRouter : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override {
        if (!g_router.ahead.isEmpty())
            deliverAheadToItsWindow();
        // The command has put up its page and works on it, letting the user type on: the keys
        // kept for it go where the keyboard now is. Not those typed after a command that waits
        // for that work, too briefly yet to be seen: they are for its window; nor those typed
        // after a command whose work is over, which acts first.
        if (!g_router.ahead.isEmpty() && !core().typeAhead() && core().longWork() && !modalUp() &&
            !core().commandAhead())
            deliverAheadWhereTheKeyboardIs();
        if (!g_router.inCore.empty())
            giveKept();
        if (event->type == QWindowSystemInterfacePrivate::Key) {
            Key *key = static_cast<Key *>(event);
            if (route(key))
                return true;
            if (QWindow *modal = modalUp(); modal && key->keyType == QEvent::KeyPress)
                return handleIn(modal, event, key->key);
        }
        if (event->type == QWindowSystemInterfacePrivate::Mouse) {
            const Click &click = *static_cast<Click *>(event);
            if (keepClick(click))
                return true;
            if (click.buttonType == QEvent::MouseButtonPress || click.buttonType == QEvent::MouseButtonRelease)
                trail("to", click, click.window);
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

    static bool unchosenUp() { return core().unchosen() != 0; }

    // Readdresses the key to where it goes; true when it was delivered, or kept, here. `mayKeep`:
    // a key typed between two windows of a TypeAhead command is kept for its next one.
    static bool route(Key *key, bool mayKeep = true) {
        QWindow *modal = modalUp();
        QWindow *to = key->window.data();
        const bool unchosen = isUnchosen(modal);
        // Typed between two windows of one command, or behind keys kept so: for its next window.
        // A key typed into the window up goes into it all the same. So is a key typed after a
        // dialog of a command closed, while the command goes on with no window up and no work
        // that lets the user type on (an open about to read its file): for what it puts up.
        const bool forTheWindowUp = ofTheWindowUp(to, modal);
        const bool afterADialog =
            core().commandRunning() && !core().inputFirst() && !core().longWork() && !QApplication::activePopupWidget();
        // So is a key typed right after a command that waits, until the user could have seen the
        // wait: the command is still the user's own, and its window the key's.
        const bool forAWaitingCommand =
            core().waitUnseen() && !core().inputFirst() && !QApplication::activePopupWidget();
        // Not a key that comes while the input given so far acts before a window that comes on
        // its own (the box that ends a check): it acts where the keyboard is, as the keys before
        // it, and never after the keys typed under that window.
        const bool betweenWindows = core().typeAhead() && !core().inputFirst();
        // The release of a press the core has: the core's, to go with its press.
        if (key->keyType == QEvent::KeyRelease && core().holdsPress(inputOf(*key).code))
            return throughCore(*key, core().input(inputOf(*key)));
        // Typed after a key the window up is still handling: it acts once that is over, in that
        // window or, should the key close it, where the keyboard then is (see handleIn).
        if (mayKeep && core().waitsForHandling(inputOf(*key))) {
            g_router.ahead << *key;
            core().keptWhileHandling();
            trail("kept while its window handles a key before it", *key, modal);
            return true;
        }
        if (mayKeep && !unchosen &&
            (((betweenWindows || afterADialog || forAWaitingCommand) && !modal) ||
             (!g_router.ahead.isEmpty() && !forTheWindowUp))) {
            g_router.ahead << *key;
            trail("kept for the next window of the command", *key, to);
            return true;
        }
        // A menu key or shortcut typed ahead of the next window of a command that puts up one after
        // another, before that window could be seen, and all typed after it: the main window's.
        if (mayKeep && core().typeAhead() && modal && !unchosen && !couldHaveSeen(modal, key->timestamp) &&
            (!g_router.afterCommand.isEmpty() || mainWindowKey(*key, modal))) {
            g_router.afterCommand << *key;
            trail("kept for the main window after the command", *key, to);
            return true;
        }
        if (key->nullWindow()) {
            trail("to wherever the keyboard is", *key, nullptr);
            return false;  // the window system's own "wherever the keyboard is"
        }
        const bool gone = !to || !to->isVisible();
        if (unchosen && !couldHaveSeen(modal, key->timestamp)) {
            // Typed before the window that came on its own could be seen: it acts where the
            // keyboard was, once that window is gone (a command it reaches then waits its turn).
            QWindow *where = gone || to == modal ? unchosenOver() : to;
            if (where && where != modal)
                return throughCore(*key, core().input(inputOf(*key)));
        }
        if (!gone && !(modal && blockedNow(to))) {
            // The window system gave the key to this window: it has the keyboard, though the
            // program may not have heard yet (a dialog closed, and nothing is active meanwhile).
            if (noActiveWindowInSight())
                takeKeyboard(to);
            trail("to", *key, to);
            return false;
        }
        QWindow *now = gone ? keyboardNow(to) : to;
        if (unchosen)
            now = modal;  // it could be seen: it takes the key
        if (!now) {
            trail("dropped: no window to take it; it was for", *key, to);
            return true;  // no window of ours is left to take it
        }
        if (modal && blockedNow(now))
            now = modal;
        key->window = now;
        if (now == modal || noActiveWindowInSight())
            takeKeyboard(now);
        trail("readdressed to", *key, now);
        return false;
    }

    // A click on a page's close box given ahead of the next window of a command that puts up one
    // after another, before that window could be seen: the main window's, in order with the keys
    // kept so (a click anywhere else acts at once, where it was given).
    static bool keepClick(const Click &click) {
        if (click.buttonType == QEvent::MouseButtonRelease && core().holdsPress(inputOf(click).code))
            return throughCore(click, core().input(inputOf(click)));
        if (click.buttonType == QEvent::MouseButtonRelease && std::exchange(g_router.pressKept, false)) {
            (holdsAClick(g_router.ahead) ? g_router.ahead : g_router.afterCommand) << click;
            trail("kept with its press", click, click.window);
            return true;
        }
        if (click.buttonType != QEvent::MouseButtonPress || click.button != Qt::LeftButton)
            return false;
        QWindow *modal = modalUp();
        // Given before the window that came on its own could be seen, on a window it blocks: that
        // window's, once it is gone, as keys typed then.
        if (isUnchosen(modal) && !couldHaveSeen(modal, click.timestamp) && click.window &&
            !ofTheWindowUp(click.window, modal))
            return throughCore(click, core().input(inputOf(click)));
        if (!core().typeAhead())
            return false;
        if (modal && (isUnchosen(modal) || couldHaveSeen(modal, click.timestamp)))
            return false;
        if (!onAPageCloseBox(click.window, click.localPos))
            return false;
        g_router.pressKept = true;
        // Between two windows, behind the keys kept for the next one (see deliverAheadToItsWindow).
        (modal && g_router.ahead.isEmpty() ? g_router.afterCommand : g_router.ahead) << click;
        trail("on a close box, kept", click, click.window);
        return true;
    }

private:
    // Hands a key press to the modal window up. Its handler may let the event loop turn (an OK
    // that colours what it inserts) before it closes the window: the keys typed meanwhile are
    // kept, and go on once it returns, into the window if it is still up, else as a key that
    // closed its window passes on the keys after it.
    bool handleIn(QWindow *modal, QWindowSystemInterfacePrivate::WindowSystemEvent *event, int code) {
        core().handlingBegun(idOf(modal));
        const bool handled = QWindowSystemEventHandler::sendEvent(event);
        const bool kept = core().handlingEnded();
        if (!kept || g_router.ahead.isEmpty())
            return handled;
        if (modalUp() == modal) {
            deliverAheadToItsWindow();
        } else {
            QList<int> pressedThere{code};
            passOn(std::exchange(g_router.ahead, {}), pressedThere, modal);
        }
        return handled;
    }
    // The window the kept keys were typed for has come: they go into it first, each decided as its
    // turn comes: a key that closes it passes the keys after it on to the window that comes next,
    // or to where the keyboard then is.
    static void deliverAheadToItsWindow() {
        QWindow *modal = modalUp();
        if (!modal || isUnchosen(modal) || core().handling() == idOf(modal))
            return;
        takeKeyboard(modal);
        const QList<Input> inputs = std::exchange(g_router.ahead, {});
        QList<int> pressedThere;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (modalUp() != modal) {
                passOn(inputs.mid(i), pressedThere, modal);
                return;
            }
            // A menu key, main-window shortcut or close box ends what was typed for it (see route).
            const Key *key = std::get_if<Key>(&inputs[i]);
            if (core().typeAhead() && (!g_router.afterCommand.isEmpty() || !key || mainWindowKey(*key, modal))) {
                g_router.afterCommand << inputs.mid(i);
                qCDebug(keyTrail) << "the rest kept for the main window after the command:" << inputs.size() - i;
                return;
            }
            if (key) {
                if (key->keyType == QEvent::KeyPress)
                    pressedThere << key->key;
                trail("kept, given to its window", *key, modal);
                deliver(*key, modal);
            }
        }
    }
    // The window went under the keys kept for it: they wait for the next window of the command, or
    // act where the keyboard is when none is to come. The releases of keys that acted in it went
    // with it.
    static void passOn(const QList<Input> &rest, QList<int> &pressedThere, const QWindow *gone) {
        QList<Input> kept;
        for (const Input &input : rest) {
            const Key *key = std::get_if<Key>(&input);
            if (key && key->keyType == QEvent::KeyRelease && pressedThere.removeOne(key->key)) {
                trail("dropped: its press's window has gone", *key, gone);
                continue;
            }
            kept << input;
        }
        g_router.ahead = kept + g_router.ahead;
        qCDebug(keyTrail) << "its window went: kept for the next one:" << kept.size();
        const bool forTheNext = core().typeAhead() || (core().commandRunning() && !core().longWork()) || core().waitUnseen();
        if (!forTheNext && !g_router.ahead.isEmpty())
            deliverAheadWhereTheKeyboardIs();
    }
};

// A key X addressed to a window of ours that is already destroyed (a dialog closed by the key
// before it) is dropped by the platform before any of the above sees it: it is readdressed to a
// window that still exists, and routed from there. And the server's time of a window's showing
// comes back here (see stampShown).
class XEvents : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t kind = event->response_type & ~0x80;
        if (kind == XCB_PROPERTY_NOTIFY) {
            noteShown(reinterpret_cast<xcb_property_notify_event_t *>(event));
            return false;
        }
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (windowOf(key->event))
            return false;
        // Under a window the user did not ask for, the key is one typed before it came.
        QWindow *now = isUnchosen(modalUp())
                           ? (unchosenOver() ? unchosenOver() : programWindow())
                           : keyboardNow(nullptr);
        if (now && now->handle()) {
            key->event = xcb_window_t(now->handle()->winId());
            qCDebug(keyTrail).noquote() << "a key at" << key->time << "for a destroyed window, readdressed to"
                                        << windowName(now);
        }
        return false;
    }

private:
    static QWindow *windowOf(xcb_window_t id) {
        for (QWindow *window : QGuiApplication::allWindows())
            if (window->handle() && window->handle()->winId() == id)
                return window;
        return nullptr;
    }
    static void noteShown(const xcb_property_notify_event_t *change) {
        xcb_connection_t *x = xConnection();
        if (!x || change->atom != shownAtom(x))
            return;
        if (QWindow *window = windowOf(change->window)) {
            core().windowSeen(idOf(window), change->time);
            qCDebug(keyTrail).noquote() << "shown at" << change->time << windowName(window);
        }
    }
};

// Keys kept for a window that did not come: where the keyboard is, as the window system would
// have given them.
void deliverAheadWhereTheKeyboardIs() {
    const QList<Input> inputs = std::exchange(g_router.ahead, {});
    g_router.pressKept = false;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        const unsigned asked = core().actionsAsked();
        if (const Click *click = std::get_if<Click>(&inputs[i])) {
            trail("kept, given where it was clicked", *click, click->window);
            if (QWindow *to = click->window.data(); to && to->isVisible())
                deliver(*click, to);
        } else {
            Key key = std::get<Key>(inputs[i]);
            trail("kept, given where the keyboard is; typed in", key, key.window);
            if (!KeyRouter::route(&key, false))
                deliver(key, key.window.data());
        }
        // This key or click asked for a command that waits, too briefly yet to be seen: the keys
        // typed after it are for that command's window.
        if (core().actionsAsked() != asked && core().waitUnseen() && !core().inputFirst() && !modalUp()) {
            g_router.ahead = inputs.mid(i + 1) + g_router.ahead;
            qCDebug(keyTrail) << "the rest kept for the command it asked for:" << inputs.size() - i - 1;
            return;
        }
    }
}
}  // namespace

TypeAhead::TypeAhead() {
    watchProgramWindows();
    core().typeAheadBegun();
}
TypeAhead::~TypeAhead() {
    core().typeAheadEnded();
    if (core().typeAhead())
        return;
    if (!g_router.ahead.isEmpty())
        handleGivenInputWithinCommand(deliverAheadWhereTheKeyboardIs);
    // The menu keys, shortcuts and close boxes given ahead of its windows: the main window's, now
    // it is over (a command they reach, a page's close too, waits its turn).
    g_router.pressKept = false;
    if (!g_router.afterCommand.isEmpty())
        handleGivenInputWithinCommand([] {
            for (const Input &input : std::exchange(g_router.afterCommand, {}))
                if (QWindow *main = programWindow()) {
                    takeKeyboard(main);
                    std::visit(
                        [main](const auto &event) {
                            trail("kept, given after the command to", event, main);
                            deliver(event, main);
                        },
                        input);
                }
        });
}

QRect titleBarCloseBox(const QMdiSubWindow *page) {
    QStyleOptionTitleBar option;
    option.initFrom(page);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = page->windowFlags();
    option.titleBarState = page->windowState();
    option.rect = QRect(0, 0, page->width(), page->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, page));
    return page->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, page);
}

void watchProgramWindows() {
    static QPointer<WindowWatch> watch;
    if (!watch && qApp) {
        watch = new WindowWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
        // Keys kept for what a command would put up, when it put up nothing.
        setCommandsEndedHook([] {
            if (!g_router.ahead.isEmpty() && !core().typeAhead() && !core().commandAhead())
                deliverAheadWhereTheKeyboardIs();
        });
        // Keys kept for a waiting command whose wait the user could now see: where the keyboard
        // is, as during any wait; once the command has run, if its work is over (see commandAhead).
        setWaitSeenHook([] {
            if (!g_router.ahead.isEmpty() && !core().typeAhead() && !core().commandRunning() && !modalUp() &&
                !core().commandAhead())
                deliverAheadWhereTheKeyboardIs();
        });
        // Where the window system has the keyboard: the core's, for the window under one that
        // comes on its own.
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, watch, [](QWindow *window) {
            if (window)
                core().keyboardAt(idOf(window));
        });
        static KeyRouter router;
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&router);
        static XEvents xEvents;
        qApp->installNativeEventFilter(&xEvents);
    }
}

WindowsRefused::WindowsRefused() : refusedBefore_(int(core().refusedCount())) {
    watchProgramWindows();
    core().refusingBegun();
}
WindowsRefused::~WindowsRefused() { core().refusingEnded(); }
bool WindowsRefused::active() { return core().refusing(); }
void WindowsRefused::noteRefused() { core().refusedOne(); }
bool WindowsRefused::refused() const { return int(core().refusedCount()) != refusedBefore_; }

OwnWindows::OwnWindows() : outer_(g_router.own) {
    watchProgramWindows();
    g_router.own = this;
    core().ownWindowsBegun();
}
OwnWindows::OwnWindows(RichTextBox *page, Over over) : OwnWindows() {
    page_ = page;
    over_ = over;
    caretShown();
}
void OwnWindows::inputFirst() {
    WindowWatch::keepMainWindowKeysUnder();
    WindowWatch::handleGivenInputAt(*this);
}
void OwnWindows::caretShown() {
    if (page_)
        usersCaret_ = page_->textCursor();
}
OwnWindows::~OwnWindows() {
    g_router.own = outer_;
    core().ownWindowsEnded();
    // Keys typed for the page before its window could be seen act now, where they were typed.
    if (!outer_ && (!g_router.inCore.empty() || !g_router.ahead.isEmpty()))
        WindowWatch::handleGivenInputAt(*this, [] {
            giveKept();
            deliverAheadWhereTheKeyboardIs();
        });
}

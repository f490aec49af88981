#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <iterator>
#include <memory>
#include <QPointer>
#include <QWidget>
#include <QtTest/QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/ProgramWindows.h"

// Keys as a user types them: to an open pop-up menu, else to the widget that has the keyboard
// focus, or to the active window itself when nothing in it has the focus. Shortcuts, event filters
// and the passing of an unused key to the parent widgets all take part, as for a real key.
inline QWidget *keyReceiver() {
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *to = QApplication::focusWidget();
    return to ? to : QApplication::activeWindow();
}
// Waits until `window` is the application's active window, so keys reach it. Not
// QTest::qWaitForWindowActive: Qt takes a dialog or tool window as active as soon as the window it
// belongs to is, so that returns before the window's own activation has been handled, and keys
// typed then go to the main window.
inline bool waitUntilActive(QWidget *window, int timeout = 5000) {
    const QPointer<QWidget> w(window);
    return QTest::qWaitFor([&] { return w && QApplication::activeWindow() == w->window(); }, timeout);
}
// After a pop-up menu has closed, the window it was opened from is the active one again, as under
// X, where a pop-up never becomes the active window. The offscreen platform hands the menu the
// activation it asked for as it showed, even once it has closed: the hidden menu would then be the
// active window and take the keys typed next.
inline bool activeAgainAfterMenu(QWidget *window) {
    QCoreApplication::processEvents();
    window->activateWindow();
    return waitUntilActive(window);
}
inline bool typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *to = keyReceiver();
    if (!to)
        return false;
    QTest::keyClick(to, key, modifiers);
    return true;
}
inline bool typeText(const QString &text) {
    for (const QChar ch : text) {
        QWidget *to = keyReceiver();
        if (!to)
            return false;
        QTest::keyClick(to, ch.toLatin1());
    }
    return true;
}

// Keys as the window system gives them: queued for the window that has the keyboard as they are
// typed, and handled when the program next lets its event loop turn, through the shortcuts, the
// menu keys and the focus widget, as a typed key is. `text` is what the key types.
inline void queueKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString(),
                     QWindow *to = QGuiApplication::focusWindow()) {
    // Once a dialog has gone, the window manager hands the keyboard back to the main window, and
    // says so before the keys typed after; the offscreen platform leaves it where it was.
    if (!to || !to->isVisible()) {
        to = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->inherits("QMainWindow") && top->windowHandle())
                to = top->windowHandle();
        if (to)
            QWindowSystemInterface::handleWindowActivated(to);
    }
    // The modifier keys go down before the key and up after it, as typed (a Ctrl+Tab among the
    // pages takes effect as Ctrl goes up).
    const std::pair<Qt::KeyboardModifier, int> held[] = {
        {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
    const auto give = [to](QEvent::Type type, int k, Qt::KeyboardModifiers m, const QString &t) {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(to, type, k, m, t);
    };
    Qt::KeyboardModifiers down;
    for (const auto &[modifier, modifierKey] : held)
        if (modifiers & modifier) {
            down |= modifier;
            give(QEvent::KeyPress, modifierKey, down, QString());
        }
    give(QEvent::KeyPress, key, modifiers, text);
    give(QEvent::KeyRelease, key, modifiers, text);
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        if (modifiers & it->first) {
            down &= ~it->first;
            give(QEvent::KeyRelease, it->second, down, QString());
        }
}
// Letters, digits, spaces and "\r" (Return), queued so.
inline void queueText(const QString &text, QWindow *to = nullptr) {
    for (const QChar ch : text) {
        QWindow *window = to ? to : QGuiApplication::focusWindow();
        if (ch == QLatin1Char('\r'))
            queueKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), window);
        else if (ch.isLetter())
            queueKey(Qt::Key_A + (ch.toUpper().unicode() - 'A'), ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch), window);
        else
            queueKey(ch.unicode(), Qt::NoModifier, QString(ch), window);
    }
}

// Input given while the program is busy preparing a window of its own, still waiting in the window
// system's queue as that window starts to show (before it blocks the window under it): `give`
// queues it then, for the window that has the keyboard. `queued` turns true then.
class InputQueuedAsAWindowComes : public QObject {
public:
    InputQueuedAsAWindowComes(std::function<void()> give, bool &queued) : give_(std::move(give)), queued_(queued) {
        // Watched after the program's own watch, as the input comes before the window does.
        watchProgramWindows();
        qApp->installEventFilter(this);
    }
    ~InputQueuedAsAWindowComes() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (queued_ || event->type() != QEvent::Show || !watched->isWidgetType() ||
            !static_cast<QWidget *>(watched)->isWindow() || !static_cast<QWidget *>(watched)->isModal())
            return false;
        give_();
        queued_ = true;
        return false;
    }

private:
    std::function<void()> give_;
    bool &queued_;
};

// Keys typed so (letters, digits, spaces and "\r").
class TypingQueuedUntilAWindowComes : public InputQueuedAsAWindowComes {
public:
    TypingQueuedUntilAWindowComes(const QString &text, bool &queued)
        : InputQueuedAsAWindowComes([text] { queueText(text); }, queued) {}
};

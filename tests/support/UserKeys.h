#pragma once
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTimer>
#include <memory>
#include <QPointer>
#include <QWidget>
#include <QtTest/QTest>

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

// Keys stamped with the time they were typed, on the clock the window system stamps them with
// (the monotonic one, in milliseconds, as X does).
inline quint64 keyClockNow() { return quint64(QDeadlineTimer::current().deadline()); }
inline void sendTimedKeys(QWidget *to, const QString &text, quint64 typedAt) {
    for (const QChar ch : text) {
        const int key = ch == QLatin1Char('\r') ? int(Qt::Key_Return)
                        : ch.isLetter()           ? int(Qt::Key_A) + (ch.toUpper().unicode() - 'A')
                                                  : int(ch.unicode());
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(ch));
            event.setTimestamp(typedAt);
            QApplication::sendEvent(to, &event);
        }
    }
}
// A Shift pressed now, which types nothing: a key already typed shows the program the window
// system's clock, as at any time after its start.
inline void pressShiftNow() {
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    shift.setTimestamp(keyClockNow());
    if (QWidget *to = keyReceiver())
        QApplication::sendEvent(to, &shift);
}
// Typed now, and handed over at once.
inline void typeTimedKeys(const QString &text) {
    if (QWidget *to = keyReceiver())
        sendTimedKeys(to, text, keyClockNow());
}
// Typed now, while the program is busy: the window system hands the keys over only once a window
// the program puts up meanwhile has the keyboard, and to that window, as X does with keys queued
// while a window comes up. `delivered` turns true then.
inline void queueTypingUntilAWindowIsUp(const QString &text, bool &delivered) {
    const quint64 typedAt = keyClockNow();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [poll, text, typedAt, &delivered] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && QApplication::activeWindow() == modal) {
            sendTimedKeys(keyReceiver(), text, typedAt);
            delivered = true;
            *poll = nullptr;  // ends the cycle the function holds on itself
            return;
        }
        QTimer::singleShot(1, [poll] {
            if (*poll)
                (*poll)();
        });
    };
    QTimer::singleShot(1, [poll] { (*poll)(); });
}

// Typed now, while the program is busy, and still waiting in the window system's queue when the
// program puts a window up: handed over as that window starts to show (before it blocks the
// window under it), to where the keyboard was. `delivered` turns true then.
class TypingQueuedUntilAWindowComes : public QObject {
public:
    TypingQueuedUntilAWindowComes(const QString &text, bool &delivered)
        : text_(text), typedAt_(keyClockNow()), delivered_(delivered) {
        qApp->installEventFilter(this);
    }
    ~TypingQueuedUntilAWindowComes() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (delivered_ || event->type() != QEvent::Show || !watched->isWidgetType() ||
            !static_cast<QWidget *>(watched)->isWindow() || !QApplication::focusWidget())
            return false;
        for (const QChar ch : text_)
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto *key = new QKeyEvent(type, ch.isLetter() ? int(Qt::Key_A) + (ch.toUpper().unicode() - 'A') : int(ch.unicode()),
                                          Qt::NoModifier, QString(ch));
                key->setTimestamp(typedAt_);
                QCoreApplication::postEvent(QApplication::focusWidget(), key);
            }
        delivered_ = true;
        return false;
    }

private:
    QString text_;
    quint64 typedAt_;
    bool &delivered_;
};

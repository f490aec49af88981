#pragma once
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QtTest/QTest>

// Keys as a user types them: to the widget that has the keyboard focus, or to the active window
// itself when nothing in it has the focus. Shortcuts, event filters and the passing of an unused
// key to the parent widgets all take part, as for a real key.
inline QWidget *keyReceiver() {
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

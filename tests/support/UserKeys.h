#pragma once
#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>

// Keys as a user types them: to the widget that has the keyboard focus, or to the active window
// itself when nothing in it has the focus. Shortcuts, event filters and the passing of an unused
// key to the parent widgets all take part, as for a real key.
inline QWidget *keyReceiver() {
    QWidget *to = QApplication::focusWidget();
    return to ? to : QApplication::activeWindow();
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

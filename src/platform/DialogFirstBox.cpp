#include "platform/DialogFirstBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPointer>

#include "platform/EventHandler.h"

namespace {

// The dialogs shown whose widgets have not had the keyboard yet.
QList<QPointer<QWidget>> &openingDialogs() {
    static QList<QPointer<QWidget>> dialogs;
    return dialogs;
}

// The focus came by a key or the mouse, which each box answers in its own way already.
bool byTheUser(const QFocusEvent *event) {
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::OtherFocusReason:
    case Qt::NoFocusReason:
        return false;
    default:
        return true;
    }
}

bool tabIntoFirstBox(QObject *watched, QEvent *event) {
    // Every object's events pass here, some sent to objects being taken apart: only the three
    // event types that matter may touch the object at all.
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::FocusIn) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QList<QPointer<QWidget>> &opening = openingDialogs();
    // A window shown again from the task bar is not opening.
    if (event->type() == QEvent::Show && !event->spontaneous() && widget->isWindow() && qobject_cast<QDialog *>(widget)) {
        opening.removeAll(nullptr);
        if (!opening.contains(widget))
            opening << widget;
    } else if (event->type() == QEvent::Hide && widget->isWindow()) {
        opening.removeAll(widget);
    } else if (event->type() == QEvent::FocusIn && !widget->isWindow()) {
        // A dialog gets a focus event of its own as it shows; only a widget in it counts.
        if (opening.removeAll(widget->window()) > 0 && !byTheUser(static_cast<QFocusEvent *>(event))) {
            QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(widget, &tab);
            return true;
        }
    }
    return false;
}

}  // namespace

void installDialogFirstBox() {
    static QPointer<QObject> installed;
    installEventHandler(installed, tabIntoFirstBox);
}

/*
 * Narrows a general event handler to key presses, each passed to the caller's handler.
 */
#include "platform/KeyPressHandler.h"

#include <QKeyEvent>
#include <utility>

#include "platform/EventHandler.h"

void installKeyPressHandler(QPointer<QObject> &installed, KeyPressHandler handler) {
    installEventHandler(installed, [handler = std::move(handler)](QObject *watched, QEvent *event) {
        // Other events return false without calling the handler.
        return event->type() == QEvent::KeyPress && handler(watched, static_cast<QKeyEvent *>(event));
    });
}

#pragma once
#include <QPointer>
#include <functional>

class QKeyEvent;

// Takes a key press before the widget it is sent to (`watched`) sees it; true when it took the key.
using KeyPressHandler = std::function<bool(QObject *watched, QKeyEvent *key)>;

// Runs `handler` on every key press of the program. `installed` keeps the handler's place: while it
// holds one, later calls do nothing, so a caller passes the same static pointer each time.
void installKeyPressHandler(QPointer<QObject> &installed, KeyPressHandler handler);

#pragma once
#include <QPointer>
#include <functional>

class QEvent;

// Takes an event before the object it is sent to (`watched`) sees it; true when it took the event.
using EventHandler = std::function<bool(QObject *watched, QEvent *event)>;

// Runs `handler` on every event of the program. `installed` keeps the handler's place: while it
// holds one, later calls do nothing, so a caller passes the same static pointer each time.
void installEventHandler(QPointer<QObject> &installed, EventHandler handler);

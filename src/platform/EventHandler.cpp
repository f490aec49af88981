/*
 * Wraps a handler in an event filter on the application object, which owns it, so the handler sees
 * each event before its receiver.
 */
#include "platform/EventHandler.h"

#include <QCoreApplication>
#include <utility>

namespace {

class EventFilter : public QObject {
public:
    EventFilter(EventHandler handler, QObject *parent) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return handler_(watched, event); }

private:
    EventHandler handler_;
};

}  // namespace

void installEventHandler(QPointer<QObject> &installed, EventHandler handler) {
    // A filter that was destroyed leaves installed null, so a later call installs afresh.
    if (installed || !QCoreApplication::instance())
        return;
    installed = new EventFilter(std::move(handler), QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

#include "platform/KeyPressHandler.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(KeyPressHandler handler, QObject *parent) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        return event->type() == QEvent::KeyPress && handler_(watched, static_cast<QKeyEvent *>(event));
    }

private:
    KeyPressHandler handler_;
};

}  // namespace

void installKeyPressHandler(QPointer<QObject> &installed, KeyPressHandler handler) {
    if (installed || !qApp)
        return;
    installed = new KeyPressFilter(std::move(handler), qApp);
    qApp->installEventFilter(installed);
}

#include "platform/CentreOnScreen.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window) {
    if (QScreen *s = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

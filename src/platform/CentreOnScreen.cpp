/*
 * Moves a window's expected frame to the centre of its screen's available area, unless it has
 * none.
 */
#include "platform/CentreOnScreen.h"

#include <QScreen>
#include <QWidget>

#include "platform/WindowPlacement.h"

void centreOnScreen(QWidget *window) {
    if (QScreen *s = window->screen()) {
        QRect frame = expectedFrame(window);
        frame.moveCenter(s->availableGeometry().center());
        placeFrame(window, frame);
    }
}

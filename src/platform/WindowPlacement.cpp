#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

QMargins expectedFrameMargins(const QWidget *window) {
    if (const QWindow *handle = window->windowHandle(); handle && window->isVisible()) {
        const QMargins own = handle->frameMargins();
        if (!own.isNull())
            return own;
    }
    // Offscreen and frameless platforms draw no frame at all.
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, title + border, border, border};
}

QRect frameMovedInto(const QRect &frame, const QRect &area) {
    QRect r = frame;
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QRect frameBeside(const QRect &owner, const QSize &size, const QRect &area, int narrowest) {
    const int roomRight = area.right() - owner.right();
    const int roomLeft = owner.left() - area.left();
    QSize fitted = size;
    if (size.width() > roomRight && size.width() > roomLeft && qMax(roomRight, roomLeft) >= narrowest)
        fitted.setWidth(qMax(roomRight, roomLeft));
    QRect r(QPoint(owner.right() + 1, owner.top()), fitted);
    if (fitted.width() > roomRight)
        r.moveRight(fitted.width() <= roomLeft ? owner.left() - 1 : area.right());
    return frameMovedInto(r, area);
}

RestoredPlace restoredPlace(const QRect &frame, const QMargins &margins, const QRect &area) {
    const QSize inside = frame.size().shrunkBy(margins);
    if (inside.width() > area.width() || inside.height() > area.height())
        return {area, true};
    return {frameMovedInto(QRect(frame.topLeft(), frame.size().boundedTo(area.size())), area), false};
}

void restoreWithinWorkArea(QWidget *window, const QPoint &frameCorner, const QSize &inside) {
    const QScreen *screen = QGuiApplication::screenAt(frameCorner);
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins margins = expectedFrameMargins(window);
    const RestoredPlace place = restoredPlace(QRect(frameCorner, inside.grownBy(margins)), margins, screen->availableGeometry());
    // Left normal later, a maximized window still fits.
    window->resize(place.frame.size().shrunkBy(margins));
    window->move(place.frame.topLeft());
    if (place.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

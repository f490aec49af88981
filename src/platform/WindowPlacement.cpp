#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace {

// The frame the window manager has drawn around a shown window; none before it has. While it
// puts a frame around a window or resizes one, what the window learns of the frame can be
// passing: none, or margins from a frame still a pixel wide, which come out negative.
QMargins drawnFrameMargins(const QWidget *window) {
    const QWindow *handle = window->windowHandle();
    const QMargins m = handle && window->isVisible() ? handle->frameMargins() : QMargins();
    return m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ? QMargins() : m;
}

}  // namespace

QMargins expectedFrameMargins(const QWidget *window) {
    const QMargins own = drawnFrameMargins(window);
    if (!own.isNull() || window->windowFlags() & Qt::FramelessWindowHint)
        return own;
    // The window manager frames the program's windows alike.
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window)
            if (const QMargins m = drawnFrameMargins(other); !m.isNull())
                return m;
    return {};
}

QRect expectedFrame(const QWidget *window) { return window->geometry().marginsAdded(expectedFrameMargins(window)); }

void placeFrame(QWidget *window, const QRect &frame) {
    const QRect inside = frame.marginsRemoved(expectedFrameMargins(window));
    if (window->isVisible()) {
        window->setGeometry(inside);
        return;
    }
    window->resize(inside.size());
    window->move(frame.topLeft());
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

QRect frameFittedInto(const QRect &frame, const QMargins &margins, const QSize &least, const QRect &area) {
    const QSize inside = frame.size().shrunkBy(margins).boundedTo(area.size().shrunkBy(margins)).expandedTo(least);
    return frameMovedInto(QRect(frame.topLeft(), inside.grownBy(margins)), area);
}

namespace {

// Watches the program's windows from the application's events: a watched window's moves and
// resizes until the user's first key or button press in it.
class FrameKeeper : public QObject {
public:
    static FrameKeeper &instance() {
        static FrameKeeper *keeper = [] {
            auto *k = new FrameKeeper;
            QCoreApplication::instance()->installEventFilter(k);
            return k;
        }();
        return *keeper;
    }

    bool everyWindow = false;

    void watch(QWidget *window) {
        if (!watched.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { watched.remove(window); });
        watched.insert(window, window->isVisible() ? kFitsPerWatch : 0);
        if (window->isVisible())
            fitSoon(window);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (!object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow() && (watched.contains(widget) || (everyWindow && placesItself(widget))))
                watch(widget);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (widget->isWindow() && watched.value(widget) > 0)
                fitSoon(widget);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
            // From here on the user places the window.
            if (QWidget *window = widget->window(); watched.contains(window))
                watched[window] = 0;
            break;
        case QEvent::Hide:
            if (widget->isWindow() && watched.contains(widget))
                watched[widget] = 0;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Enough for a window manager that places a window in a few steps; one that keeps moving it
    // away is not followed for ever.
    static constexpr int kFitsPerWatch = 8;

    static bool placesItself(const QWidget *window) {
        switch (window->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return true;
        default:
            return false;
        }
    }

    // After the events at hand: a move made from inside a move event would come back to it.
    void fitSoon(QWidget *window) {
        if (pending.contains(window))
            return;
        pending.insert(window);
        QMetaObject::invokeMethod(
            this,
            [this, window, guarded = QPointer<QWidget>(window)] {
                pending.remove(window);
                if (guarded)
                    fit(guarded);
            },
            Qt::QueuedConnection);
    }

    void fit(QWidget *window) {
        if (watched.value(window) <= 0 || !window->isVisible() ||
            window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const QMargins margins = expectedFrameMargins(window);
        const QRect frame = window->geometry().marginsAdded(margins);
        const QScreen *screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = window->screen();
        if (!screen)
            return;
        const QRect place = frameFittedInto(frame, margins, window->minimumSize(), screen->availableGeometry());
        if (place == frame)
            return;
        --watched[window];
        placeFrame(window, place);
    }

    QHash<QWidget *, int> watched;  // fits left before the window is left alone
    QSet<QWidget *> pending;
};

}  // namespace

void keepFrameOnScreen(QWidget *window) { FrameKeeper::instance().watch(window); }

void keepWindowsOnScreen() { FrameKeeper::instance().everyWindow = true; }

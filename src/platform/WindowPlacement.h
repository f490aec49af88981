#pragma once
#include <QMargins>
#include <QRect>

class QWidget;

// Where a window goes on the screen. Rectangles named "frame" include the title bar and borders
// that the desktop adds; the others are the window's inside, as QWidget::geometry() gives it.

// The frame the desktop draws around `window`: its own once the window manager has drawn it, else
// that of another window of the program it has drawn, else none (no window manager known yet).
QMargins expectedFrameMargins(const QWidget *window);

// Where the frame of `window` lies, by the margins above.
QRect expectedFrame(const QWidget *window);

// Puts `window` so that its frame, by the margins above, is `frame`. A shown window is placed by its
// inside, which stays right while the window manager reframes it; a window not shown yet by its
// frame's corner, which the window manager keeps when it frames it.
void placeFrame(QWidget *window, const QRect &frame);

// A frame moved wholly into `area`, its inside first shrunk by what the frame exceeds `area` by
// (not below `least`): the frame of `window` fitted to its screen's work area.
QRect frameFittedInto(const QRect &frame, const QMargins &margins, const QSize &least, const QRect &area);

// A window manager draws the frame only after a window shows and may place the window as it does,
// so where the frame ends up is known only then. From its next show (or now, when shown) until the
// user presses a key or a mouse button in it, `window` is moved, and shrunk if it must, each time
// its frame lies beyond the work area of its screen. The program calls it again after it resizes
// or moves a shown window.
void keepFrameOnScreen(QWidget *window);

// Every window of the program, as it shows, is kept on the screen as keepFrameOnScreen() does.
void keepWindowsOnScreen();

// A frame of `size` beside `owner` (to its right, else to its left), top-aligned with it and
// wholly within `area`. Where neither side has room for the whole width, the frame narrows to the
// wider side's room, down to `narrowest`; narrower still, it goes against the right edge of
// `area`, over the owner.
QRect frameBeside(const QRect &owner, const QSize &size, const QRect &area, int narrowest);

// A frame moved into `area` wholly: the top-left corner kept where it can be.
QRect frameMovedInto(const QRect &frame, const QRect &area);

// A window's frame restored from a stored place: moved wholly into `area` (and narrowed or
// shortened to it when only its frame is too large), or maximized when its inside alone is larger
// than `area`, as a size stored at a smaller scale or on a larger screen may be.
struct RestoredPlace {
    QRect frame;
    bool maximized = false;
};
RestoredPlace restoredPlace(const QRect &frame, const QMargins &margins, const QRect &area);

// Restores a top-level window to its stored frame corner and inside size, measured against the
// work area of the screen the corner is on: title bar and all on the screen, or maximized.
void restoreWithinWorkArea(QWidget *window, const QPoint &frameCorner, const QSize &inside);

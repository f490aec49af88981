#pragma once
#include <QAbstractNativeEventFilter>
#include <QStringList>
#include <cstdint>

struct xcb_connection_t;

// A round trip through the window manager of the program's X display: a request that the window
// manager answers, sent after all the program has asked of the display so far. The window manager
// handles what reaches it in turn, and the program reads what the display sends in turn, so once
// the answer is read the window manager has handled every earlier request of the program (a
// window shown, moved, resized) and the program has read what the window manager did about it.
// The request: the frame that a window of the program's, never shown, would get; the window
// manager answers by writing it on that window.
class WindowManagerRoundTrip : public QAbstractNativeEventFilter {
public:
    WindowManagerRoundTrip();
    ~WindowManagerRoundTrip() override;
    WindowManagerRoundTrip(const WindowManagerRoundTrip &) = delete;
    WindowManagerRoundTrip &operator=(const WindowManagerRoundTrip &) = delete;

    // False when no answer came, which only a hang (or no window manager at all) leaves.
    bool run(int hangMs = 30000);

protected:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    xcb_connection_t *connection = nullptr;
    std::uint32_t root = 0, window = 0, request = 0, frameExtents = 0;
    bool answered = false;
};

class QWidget;

// What a shown window of the program tells the window manager about its frame, and what the window
// manager then offers, as report pairs: "asks=" the minimise and maximise buttons and functions its
// Motif hints ask for, "offered=" the minimise and maximise actions the window manager allows it,
// "owner=" whether it belongs to `owner`'s window (WM_TRANSIENT_FOR), which keeps it above that.
QStringList frameHints(QWidget *window, QWidget *owner);

#pragma once
#include <QPointer>
#include <QWidget>

// Windows the program puts up on its own, not because the user just asked for them: a command's
// dialog once the page it waited for is whole, a spell check's next word, the box that ends a site
// check. The user may be typing for a page when one appears, so two guards apply to them.

// While one lives, no window may come up: a message box answers as Esc would, a common dialog
// cancels and any other dialog is turned down (rejected) before it reaches the screen. For work
// the user is no longer looking at; `refused()` tells whether it asked for a window.
class WindowsRefused {
public:
    WindowsRefused();
    ~WindowsRefused();
    WindowsRefused(const WindowsRefused &) = delete;
    WindowsRefused &operator=(const WindowsRefused &) = delete;

    static bool active();
    // Called by the prompts and common dialogs when they answer in place of a window.
    static void noteRefused();
    bool refused() const;

private:
    int refusedBefore_;
};

// While one lives, a window that comes up takes no key typed before it was on the screen: such
// keys (already queued, or typed while it was being made) go, once that window has gone, to
// `page` (the widget of the page whose work puts the window up), or to where the keyboard was as
// the window came when no page is named.
// Key times are compared on the window system's clock (QInputEvent::timestamp): the monotonic
// clock in milliseconds on a local X server, else as the keys typed so far tell.
class OwnWindows {
public:
    explicit OwnWindows(QWidget *page = nullptr);
    ~OwnWindows();
    OwnWindows(const OwnWindows &) = delete;
    OwnWindows &operator=(const OwnWindows &) = delete;

private:
    QPointer<QWidget> previousPage_;
};

// Starts watching windows and input; the earlier, the better the input clock is known.
void watchProgramWindows();

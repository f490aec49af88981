#pragma once
#include <QPointer>
#include <QRect>
#include <QTextCursor>

class QMdiSubWindow;
class QWidget;
class RichTextBox;

// Windows the program puts up on its own, not because the user just asked for them: a command's
// dialog once the page it waited for is whole, a spell check's next word, the box that ends a site
// check or a global replace. The user may be typing for a page when one appears.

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

// While one lives, a modal window that comes up first lets all input already given act, where
// the keyboard is (a key typed for the page goes into the page, a Ctrl+Tab changes the page in
// front, a menu key opens its menu), and then takes the keyboard. Keys the X server stamped before
// the user could have seen it (0.4 s after it showed) are kept for the window they were typed in,
// and act there once it is gone (see docs/keyboard.md).
class OwnWindows {
public:
    // Whether a window may come over another page than the one named.
    enum Over { ItsPageOnly, AnyPage };

    // No page: input acts wherever the keyboard is.
    OwnWindows();
    // For work on `page`, the page in front as it starts. Input given before its window came goes
    // in where the page's caret stood as the user last saw it (see caretShown), not where the work
    // has put it for its window. With ItsPageOnly, a window that would come over another page (the
    // user went there meanwhile) is turned down (rejected) before it reaches the screen.
    OwnWindows(RichTextBox *page, Over over);
    ~OwnWindows();
    OwnWindows(const OwnWindows &) = delete;
    OwnWindows &operator=(const OwnWindows &) = delete;

    // Lets the input given so far act now, as it would once a window came up: for a window that
    // may not be a real one (a box answered in its place).
    void inputFirst();
    // The work has let the event loop run, so the user has seen the page as it stands: its caret
    // now is where input given from here on is typed.
    void caretShown();
    // True once a window was turned down because another page was in front.
    bool turnedDown() const { return turnedDown_; }

private:
    friend class WindowWatch;
    OwnWindows *outer_;
    QPointer<RichTextBox> page_;
    Over over_ = AnyPage;
    QTextCursor usersCaret_;
    bool turnedDown_ = false;
};

// For a command that puts up one window after another (a spell check's word after word): while
// one lives, keys typed while none of its windows is up wait for the next one, and go into it
// first, as they were typed for it. Those still waiting when it ends, or when a window comes that
// the user did not ask for, act where the keyboard is. A menu key or main-window shortcut typed
// before its next window could be seen, or a click on a page's close box given then, and the keys
// after it, act in the main window once the command is over.
class TypeAhead {
public:
    TypeAhead();
    ~TypeAhead();
    TypeAhead(const TypeAhead &) = delete;
    TypeAhead &operator=(const TypeAhead &) = delete;
};

// Where the close box stands in the title bar of `page` (not maximised), in the page's coordinates.
QRect titleBarCloseBox(const QMdiSubWindow *page);

// Starts watching the windows that come up, and the keys that reach a window already gone: those
// were typed after it went (a key right after the Return that closed a dialog), and are handed
// to the window under it as the window system hands over keys, through its shortcuts.
void watchProgramWindows();

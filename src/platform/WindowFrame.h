#pragma once

class QWidget;

// The frames the program's windows have. Each asks the window system for the buttons of its kind
// and no others, so a window manager draws no minimise or maximise button the window does not
// have (the window flags become the Motif and EWMH hints under X11).
enum class WindowFrame {
    FixedDialog,      // title bar with a close button; the user cannot resize it
    FixedToolWindow,  // a tool window's title bar with a close button, not resizable
    ToolWindow,       // as FixedToolWindow, resizable
    OwnedWindow,      // a full frame (minimise, maximise, close), resizable
};

// Gives `window` its frame: its window flags, and for a fixed frame the size it shows at as its
// only size unless it fixed one itself. A window with a parent stays above the parent's window
// while it is open (the window system is told it belongs to it). Call before the window shows.
void setWindowFrame(QWidget *window, WindowFrame frame);

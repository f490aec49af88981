#pragma once
#include <QApplication>

// The wait cursor over the whole program while one lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Shows the wait cursor (true) or takes it away again (false), for a routine that says when it
// is at work and when it asks the user something.
inline void showWaitCursor(bool atWork) {
    if (atWork)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

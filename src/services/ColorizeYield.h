#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/LongWork.h"

// How long a colouring scan runs between two turns of the event loop. Tests set 0 to make
// every check a turn.
inline qint64 g_colorizeYieldIntervalMs = 25;

// Lets the event loop run now and then during a long colouring scan, so the window repaints
// and Esc reaches the document window. Work shorter than one interval never re-enters the event
// loop, so a quick insertion cannot be interleaved with another command.
class ColorizeYield {
public:
    // `work`: the work this scan is part of, which Esc typed into its page cancels; nullptr for a
    // scan nothing can cancel.
    explicit ColorizeYield(const LongWork *work) : work_(work) { timer_.start(); }
    // True once the user has cancelled.
    bool cancelled() {
        if (timer_.elapsed() >= g_colorizeYieldIntervalMs) {
            QCoreApplication::processEvents();
            timer_.start();
        }
        return work_ && work_->cancelled();
    }

private:
    const LongWork *work_;
    QElapsedTimer timer_;
};

#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>

#include "services/ServiceState.h"

// Lets the event loop run now and then during a long colouring scan, so the window repaints
// and Esc reaches the document window. Yielding at every step would cost more than the scan.
class ColorizeYield {
public:
    // True once the user has cancelled. The first call always lets pending events through.
    bool cancelled() {
        if (!timer_.isValid() || timer_.elapsed() >= kIntervalMs) {
            QCoreApplication::processEvents();
            timer_.start();
        }
        return services().ColorizeCancelled;
    }

private:
    static constexpr qint64 kIntervalMs = 25;
    QElapsedTimer timer_;
};

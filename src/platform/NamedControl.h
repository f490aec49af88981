#pragma once
#include <QLatin1String>

// Gives a new control its name (and tool tip), so tests and the window's own code find it by the
// name the window's description uses.
template <class W>
W *named(W *widget, const char *name, const char *tip = nullptr) {
    widget->setObjectName(QLatin1String(name));
    if (tip)
        widget->setToolTip(QLatin1String(tip));
    return widget;
}

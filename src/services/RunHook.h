#pragma once
#include <QString>
#include <utility>

// The windows of parts of the program not built yet are reached through hooks that those parts
// fill at start. Until then a menu item or button whose hook is empty says so on the status bar's
// message line, so the user is not left wondering whether the click was taken.

extern const QString kNotAvailableYet;  // "not available yet"
void showNotAvailableYet();

// Runs `hook` with `args`, or shows "not available yet" when the hook is empty.
template <typename Hook, typename... Args>
void runHook(const Hook &hook, Args &&...args) {
    if (hook)
        hook(std::forward<Args>(args)...);
    else
        showNotAvailableYet();
}

#pragma once
#include <utility>

// The windows of parts of the program not built yet are reached through hooks that those parts
// fill at start; an empty hook opens nothing.

// Runs `hook` with `args` when it is there.
template <typename Hook, typename... Args>
void runHook(const Hook &hook, Args &&...args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

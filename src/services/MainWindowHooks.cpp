/*
 * Both registries are function-local statics built on first use; the test reset reassigns a
 * default ShellState.
 */
#include "services/MainWindowHooks.h"

ShellState &shellState() {
    static ShellState state;
    return state;
}

void resetShellStateForTest() { shellState() = ShellState(); }

MainWindowHooks &mainWindowHooks() {
    static MainWindowHooks hooks;
    return hooks;
}

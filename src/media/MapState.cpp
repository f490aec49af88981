/*
 * One MapState serves the whole program, and the test reset puts back its defaults.
 */
#include "media/MapState.h"

namespace {
MapState &instance() {
    static MapState state;
    return state;
}
}  // namespace

MapState &mapState() { return instance(); }

void resetMapStateForTest() { instance() = MapState{}; }

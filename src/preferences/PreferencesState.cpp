/*
 * Holds the one program-wide PreferencesState; the reset restores its defaults.
 */
#include "preferences/PreferencesState.h"

namespace {
PreferencesState g_state;
}

PreferencesState &preferencesState() { return g_state; }
void resetPreferencesStateForTest() { g_state = PreferencesState{}; }

/*
 * One program-wide StyleState behind an accessor; the test reset default-constructs it.
 */
#include "styles/StyleState.h"

namespace {
StyleState g_styleState;
}

StyleState &styleState() { return g_styleState; }
void resetStyleStateForTest() { g_styleState = StyleState{}; }

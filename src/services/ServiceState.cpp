/*
 * Holds the one program-wide ServiceState; tests reset it to its defaults.
 */
#include "services/ServiceState.h"

namespace {
ServiceState g_serviceState;
}

ServiceState &services() { return g_serviceState; }
void resetServiceStateForTest() { g_serviceState = ServiceState{}; }

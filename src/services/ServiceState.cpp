#include "services/ServiceState.h"

namespace {
ServiceState g_state;
}

ServiceState &services() { return g_state; }
void resetServiceStateForTest() { g_state = ServiceState{}; }

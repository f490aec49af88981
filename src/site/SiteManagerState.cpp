/*
 * Holds the single program-wide site manager state, which tests restore to its defaults.
 */
#include "site/SiteManagerState.h"

namespace {
SiteManagerState g_state;
}

SiteManagerState &siteManagerState() { return g_state; }
void resetSiteManagerStateForTest() { g_state = SiteManagerState(); }

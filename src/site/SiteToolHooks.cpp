/*
 * Keeps one hook set, built on first call and returned thereafter.
 */
#include "site/SiteToolHooks.h"

SiteToolHooks &siteToolHooks() {
    static SiteToolHooks hooks;
    return hooks;
}

/*
 * One shared set of hooks for the whole program, made at first call.
 */
#include "site/SiteManagerHooks.h"

SiteManagerHooks &siteManagerHooks() {
    static SiteManagerHooks hooks;
    return hooks;
}

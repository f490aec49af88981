#include "services/Settings.h"

namespace {
SettingVariables g_settings;
}

SettingVariables &settings() { return g_settings; }
void resetSettingsForTest() { g_settings = SettingVariables{}; }

void LoadSettings() {
    // Filled in with the full table of keys.
}

/*
 * Checks that saveWarningWanted combines the stored SaveWarning setting with the current page's
 * caption; a case wants the warning only when the setting is absent, empty or "on" and the caption
 * is the "Untitled:1" form, with anyCase letting both comparisons ignore case.
 */
#include "services/SaveWarning.h"
#include "support/MenuWindowFixture.h"

namespace {
using SaveWarningTest = MenuWindowTest;

TEST_F(SaveWarningTest, TheCallersTestReadsTheSettingAndTheCaption) {
    struct Case {
        const char *setting;  // nullptr: missing
        const char *caption;
        // Passed straight to saveWarningWanted: false for the exact comparisons, true for the
        // case-blind ones.
        bool anyCase;
        bool wanted;
    } cases[] = {
        {nullptr, "Untitled:1", false, true},
        {"on", "Untitled:1", false, true},
        {"", "Untitled:1", false, true},
        {"ON", "Untitled:1", false, false},  // the document window compares exactly
        {"ON", "Untitled:1", true, true},    // the main window does not
        {"off", "Untitled:1", true, false},
        {"Off", "Untitled:1", true, false},
        {"on", "UNTITLED:1", false, false},
        {"on", "UNTITLED:1", true, true},
        {"on", "/site/Untitled.htm", true, false},  // a saved page's caption is its path
        {"on", "Untitle", true, false},
    };
    // One page serves every case, since only its caption changes between rows.
    Form2 *w = newPage();
    for (const Case &c : cases) {
        // Removing the key first keeps a row with no setting from seeing the value the previous
        // row stored.
        SettingsStore::remove(Section::Miscellaneous, Key::SaveWarning);
        if (c.setting)
            SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, c.setting);
        w->setCaption(c.caption);
        EXPECT_EQ(saveWarningWanted(c.anyCase), c.wanted)
            << (c.setting ? c.setting : "missing") << " " << c.caption << " anyCase " << c.anyCase;
    }
}
}  // namespace

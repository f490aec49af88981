/*
 * Checks that programFromDesktopEntry reads the program from the Exec line of a desktop entry's
 * text.
 */
#include <gtest/gtest.h>

#include "platform/Launcher.h"

TEST(Launcher, ReadsTheProgramOfADesktopEntry) {
    struct Case { const char *text, *program; };
    // Only the Desktop Entry group counts, a quoted path keeps its spaces, field codes drop, and
    // no Exec line gives an empty string.
    const Case cases[] = {
        {"[Desktop Entry]\nName=Firefox\nExec=firefox %u\n", "firefox"},
        {"[Desktop Entry]\nExec=\"/opt/my browser/run\" --new %U\n", "/opt/my browser/run"},
        {"[Desktop Action new]\nExec=other\n[Desktop Entry]\nExec=main %u\n", "main"},
        {"[Desktop Entry]\nName=None\n", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(programFromDesktopEntry(c.text), c.program) << c.text;
}

/*
 * Checks that buildMainMenus, given only a bare owner widget, builds the frame's menu bar item for
 * item. Each line of the listing pairs an item's object name with its caption. Nested items are
 * indented two spaces per level, a separator reads "-", and hidden or checked items carry that
 * mark.
 */
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "mainwindow/MainMenus.h"
#include "support/MenuListing.h"

// The frame's own menus with every item, hidden ones included, as the window is made.
TEST(MainMenus, TheMenuBarAsCreated) {
    // A plain widget is enough as the menus' owner, so the menus are built without any started
    // frame.
    QWidget owner;
    // The recent-project and recent-file slots all exist from the start and are all hidden. Slot 0
    // of each group is a separator, and the other slots carry placeholder captions.
    const QStringList expected = {
        "mnuFile &File",
        "  mnuNewFile &New...",
        "  FileOpen &Open...",
        "  -",
        "  mnuProjects &Projects",
        "    mnuProjectCreate &Create...",
        "    -",
        "    mnuProjectOpen &Open...",
        "    mnuProjectRecent(0) - (hidden)",
        "    mnuProjectRecent(1) mnuRecentProject1 (hidden)",
        "    mnuProjectRecent(2) mnuRecentProject2 (hidden)",
        "    mnuProjectRecent(3) mnuRecentProject3 (hidden)",
        "    mnuProjectRecent(4) mnuRecentProject4 (hidden)",
        "    mnuProjectRecent(5) mnuRecentProject5 (hidden)",
        "  -",
        "  mnuImport &Import",
        "    mnuOpenMac Open &Mac File...",
        "    mnuOpenUNIX Open &UNIX File...",
        "  mnuRecentFile(0) - (hidden)",
        "  mnuRecentFile(1) RecentFile1 (hidden)",
        "  mnuRecentFile(2) RecentFile2 (hidden)",
        "  mnuRecentFile(3) RecentFile3 (hidden)",
        "  mnuRecentFile(4) RecentFile4 (hidden)",
        "  mnuRecentFile(5) RecentFile5 (hidden)",
        "  mnuRecentFile(6) RecentFile6 (hidden)",
        "  mnuRecentFile(7) RecentFile7 (hidden)",
        "  mnuRecentFile(8) RecentFile8 (hidden)",
        "  mnuRecentFile(9) RecentFile9 (hidden)",
        "  mnuRecentFile(10) RecentFile10 (hidden)",
        "  -",
        "  mnuFileExit E&xit",
        "mnuEditMain &Edit",
        "  mnuEdit(0) &Global Find and Replace...",
        "mnuViewMain &View",
        "  mnuView(0) File &List (checked)",
        "  mnuView(1) -",
        "  mnuView(2) &Preferences...",
        "mnuHelpMain &Help",
        "  mnuHelp(0) &Contents...",
        "  mnuHelp(1) -",
        "  mnuHelp(2) &Web Wizard...",
        "  mnuHelp(3) &Tutorial...",
        "  mnuHelp(4) -",
        "  mnuHelp(5) &About...",
    };
    // Both listings are joined into one std::string, so a mismatch prints as readable lines of the
    // whole menu.
    EXPECT_EQ(listMenuBar(buildMainMenus(&owner)).join('\n').toStdString(), expected.join('\n').toStdString());
}

#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include "mainwindow/MainMenus.h"
#include "support/MenuListing.h"

// The frame's own menus with every item, hidden ones included, as the window is made.
TEST(MainMenus, TheMenuBarAsCreated) {
    QWidget owner;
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
        "    mnuProjectRecent(1) mnuProjectRecent1 (hidden)",
        "    mnuProjectRecent(2) mnuProjectRecent2 (hidden)",
        "    mnuProjectRecent(3) mnuProjectRecent3 (hidden)",
        "    mnuProjectRecent(4) mnuProjectRecent4 (hidden)",
        "    mnuProjectRecent(5) mnuProjectRecent5 (hidden)",
        "  -",
        "  mnuImport &Import",
        "    mnuOpenMac Open &Mac File...",
        "    mnuOpenUNIX Open &UNIX File...",
        "  mnuRecentFile(0) - (hidden)",
        "  mnuRecentFile(1) mnuRecentFile1 (hidden)",
        "  mnuRecentFile(2) mnuRecentFile2 (hidden)",
        "  mnuRecentFile(3) mnuRecentFile3 (hidden)",
        "  mnuRecentFile(4) mnuRecentFile4 (hidden)",
        "  mnuRecentFile(5) mnuRecentFile5 (hidden)",
        "  mnuRecentFile(6) mnuRecentFile6 (hidden)",
        "  mnuRecentFile(7) mnuRecentFile7 (hidden)",
        "  mnuRecentFile(8) mnuRecentFile8 (hidden)",
        "  mnuRecentFile(9) mnuRecentFile9 (hidden)",
        "  mnuRecentFile(10) mnuRecentFile10 (hidden)",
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
    EXPECT_EQ(listMenuBar(buildMainMenus(&owner)).join('\n').toStdString(), expected.join('\n').toStdString());
}

#include "mainwindow/MainMenus.h"

#include "platform/MenuTable.h"

namespace {
constexpr int H = MenuRow::Hidden;
constexpr int C = MenuRow::Checked;

const MenuRow kRows[] = {
    {0, "mnuFile", "&File", nullptr, 0},
    {1, "mnuNewFile", "&New...", nullptr, 0},
    {1, "FileOpen", "&Open...", nullptr, 0},
    {1, nullptr, "-", nullptr, 0},
    {1, "mnuProjects", "&Projects", nullptr, 0},
    {2, "mnuProjectCreate", "&Create...", nullptr, 0},
    {2, nullptr, "-", nullptr, 0},
    {2, "mnuProjectOpen", "&Open...", nullptr, 0},
    {2, "mnuProjectRecent(0)", "-", nullptr, H},
    {2, "mnuProjectRecent(1)", "mnuProjectRecent1", nullptr, H},
    {2, "mnuProjectRecent(2)", "mnuProjectRecent2", nullptr, H},
    {2, "mnuProjectRecent(3)", "mnuProjectRecent3", nullptr, H},
    {2, "mnuProjectRecent(4)", "mnuProjectRecent4", nullptr, H},
    {2, "mnuProjectRecent(5)", "mnuProjectRecent5", nullptr, H},
    {1, nullptr, "-", nullptr, 0},
    {1, "mnuImport", "&Import", nullptr, 0},
    {2, "mnuOpenMac", "Open &Mac File...", nullptr, 0},
    {2, "mnuOpenUNIX", "Open &UNIX File...", nullptr, 0},
    {1, "mnuRecentFile(0)", "-", nullptr, H},
    {1, "mnuRecentFile(1)", "mnuRecentFile1", nullptr, H},
    {1, "mnuRecentFile(2)", "mnuRecentFile2", nullptr, H},
    {1, "mnuRecentFile(3)", "mnuRecentFile3", nullptr, H},
    {1, "mnuRecentFile(4)", "mnuRecentFile4", nullptr, H},
    {1, "mnuRecentFile(5)", "mnuRecentFile5", nullptr, H},
    {1, "mnuRecentFile(6)", "mnuRecentFile6", nullptr, H},
    {1, "mnuRecentFile(7)", "mnuRecentFile7", nullptr, H},
    {1, "mnuRecentFile(8)", "mnuRecentFile8", nullptr, H},
    {1, "mnuRecentFile(9)", "mnuRecentFile9", nullptr, H},
    {1, "mnuRecentFile(10)", "mnuRecentFile10", nullptr, H},
    {1, nullptr, "-", nullptr, 0},
    {1, "mnuFileExit", "E&xit", nullptr, 0},

    {0, "mnuEditMain", "&Edit", nullptr, 0},
    {1, "mnuEdit(0)", "&Global Find and Replace...", nullptr, 0},

    {0, "mnuViewMain", "&View", nullptr, 0},
    {1, "mnuView(0)", "File &List", nullptr, C},
    {1, "mnuView(1)", "-", nullptr, 0},
    {1, "mnuView(2)", "&Preferences...", nullptr, 0},

    {0, "mnuHelpMain", "&Help", nullptr, 0},
    {1, "mnuHelp(0)", "&Contents...", nullptr, 0},
    {1, "mnuHelp(1)", "-", nullptr, 0},
    {1, "mnuHelp(2)", "&Web Wizard...", nullptr, 0},
    {1, "mnuHelp(3)", "&Tutorial...", nullptr, 0},
    {1, "mnuHelp(4)", "-", nullptr, 0},
    {1, "mnuHelp(5)", "&About...", nullptr, 0},
};
}

QList<QMenu *> buildMainMenus(QWidget *frame) {
    return buildMenus(frame, kRows, int(sizeof kRows / sizeof kRows[0]));
}

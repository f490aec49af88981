/*
 * Describes the main window's own menu bar as a table of rows and builds it through buildMenus
 * under the main window's command scope. Each row gives a nesting level (0 for a menu title), an
 * item name, its caption and flags. A caption of "-" makes a separator.
 */
#include "mainwindow/MainMenus.h"

#include <iterator>

#include "document/RecentListsMenus.h"
#include "platform/MenuTable.h"

namespace {
constexpr int H = MenuRow::Hidden;
// C marks File List as starting checked, and showFileList flips that check.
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
    recentProjectRows(2),
    {1, nullptr, "-", nullptr, 0},
    {1, "mnuImport", "&Import", nullptr, 0},
    {2, "mnuOpenMac", "Open &Mac File...", nullptr, 0},
    {2, "mnuOpenUNIX", "Open &UNIX File...", nullptr, 0},
    recentFileRows(1),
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
    return buildMenus(frame, kRows, int(std::size(kRows)), CommandScope::MainWindow);
}

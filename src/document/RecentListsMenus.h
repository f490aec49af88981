#pragma once
#include <QString>
#include <QStringList>

#include "platform/Commands.h"
#include "platform/MenuTable.h"
#include "services/RecentLists.h"

class QAction;
class QWidget;
class Form2;

// The recent-file and recent-project items of the main window and of every document window:
// "mnuRecentFile(0)" (the separator) to "mnuRecentFile(10)", and "mnuProjectRecent(0)" to
// "mnuProjectRecent(5)". A shown item's text is the plain path (a "&" doubled so it shows);
// recentItemPath reads it back.

constexpr int kRecentFileItems = 10;

// The two lists as rows of a window's menu table, at `depth`: all items hidden until filled.
constexpr MenuRow recentFileRows(int depth) {
    return {depth, "mnuRecentFile", "RecentFile", nullptr, MenuRow::HiddenList, kRecentFileItems};
}
constexpr MenuRow recentProjectRows(int depth) {
    return {depth, "mnuProjectRecent", "mnuRecentProject", nullptr, MenuRow::HiddenList, kRecentProjectCount};
}

// Puts `path` first in the recent files unless the main window lists it already (it then keeps
// its place), then reloads the recent files and projects in every window. A path Open refuses
// for what it is (no regular file, larger than Pelorin reads) is left out, and taken out of the
// list where it stands there (a save made it too large).
void AddToRecentFiles(const QString &path);
// Takes `path` out of the recent files, and out of their menus: Open refused it, and would only
// refuse it again.
void forgetRecentFile(const QString &path);
// Shows the stored recent files in the main window and every open document window. Entries
// marked "Not Used" are skipped; nothing is ever hidden.
void LoadRecentFileMenus();
// The same for projects 1 to 5 (an empty name is skipped).
void LoadRecentProjectMenus();

// The same for the items of one window.
void fillRecentFileItems(QWidget *window);
void fillRecentProjectItems(QWidget *window);

// The paths of the main window's items 1 to RecentFileCount (at most ten), in order.
QStringList mainWindowRecentFiles();
// The path an item shows.
QString recentItemPath(const QAction *item);
// One of a window's own indexed items ("mnuRecentFile", 3), or nullptr.
QAction *windowMenuItem(QWidget *window, const QString &name, int index);

// A recent file chosen in a menu. From a document window the untouched first page gives way to
// it and the Save button is disabled; the list itself does not change, but for a file Open
// refuses (told why), which leaves it. A missing file stays: its disk may come back.
void OpenRecentFile(const QString &path, bool fromDocumentWindow);
// A recent project chosen: its folders become the working and image folders.
void OpenRecentProject(int index);

// The items' commands in `window` (a document window or the main window): item `index` of the
// recent files opens the file it shows at the click, item `index` of the projects sets the
// project's folders and shows the working folder in the file list.
Request mnuRecentFile_Request(QWidget *window, int index);
void mnuProjectRecent_Click(int index);

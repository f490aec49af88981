#pragma once
#include <QList>

#include "platform/Commands.h"

class QMenu;
class QWidget;

// A menu bar written as a table: each row is a menu, an item or a separator, indented by depth.
// A row followed by deeper rows is a submenu. Every named row's QAction (a submenu's menuAction)
// carries the name as objectName; members of an indexed group are named like "mnuRecentFile(3)".
struct MenuRow {
    enum Flag {
        Hidden = 1,
        Checked = 2,
        Checkable = 4,
        Disabled = 8,
        // A list filled while the program runs: a separator `name(0)`, then items `name(1)` to
        // `name(count)` captioned `caption` and their number, all hidden.
        HiddenList = 16,
    };
    int depth;             // 0 for a menu of the bar
    const char *name;      // nullptr for an unnamed separator
    const char *caption;   // "-" for a separator
    const char *shortcut;  // QKeySequence text, or nullptr
    int flags;
    int count = 0;         // the items of a HiddenList
};

// Builds the menus of the table as children of owner and returns the menus of the bar. Each item
// runs the command its name has in `scope` (platform/Commands.h), for `owner`.
QList<QMenu *> buildMenus(QWidget *owner, const MenuRow *rows, int count, CommandScope scope);

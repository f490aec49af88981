#pragma once

// The one table that says what every menu item and toolbar button does: the document window's
// menus, the main window's menus and the main window's toolbars (platform/Commands.h). An item
// whose part of the program is not built yet goes to that part's hook, which shows "not
// available yet" while it is empty.
//
// Binds every command; binding again changes nothing. The main window does it when it is made.
void loadCommandTable();

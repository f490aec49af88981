#pragma once
#include <functional>

// The warning that asks the user to save a new, untitled page before a link, image or object goes
// into it. The main window installs the dialog; without one, nothing is shown.

// Miscellaneous/SaveWarning (default "on") reads "on" or is empty, and the active page's caption
// starts with "Untitled". The main window's callers compare both without regard to case
// (`anyCase`), the document window's menus exactly.
bool saveWarningWanted(bool anyCase);
// Shows the warning modally; returns when it has closed.
void showSaveWarning();
// Shows the warning when saveWarningWanted says so.
void showSaveWarningIfWanted(bool anyCase);

void setSaveWarningDialog(std::function<void()> showWarning);

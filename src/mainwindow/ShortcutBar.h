#pragma once
#include <QString>
#include <functional>

class MDIForm1;
class SSListBar;

// The shortcut bar on the side panel's Tools page: five groups (1 Help, 2 Tables, 3 Forms,
// 4 Scripting, 5 Custom) whose items open help topics and wizards or insert snippets.

// Windows of other subsystems that the bar opens and that have no hook elsewhere; installed by their
// owners. An item whose window is not installed does nothing.
struct ShortcutBarHooks {
    // The form wizard in single-field mode for one field type (0 text box .. 10 JavaScript
    // button), modal; it writes the one field into the page itself.
    std::function<void(int fieldType)> formField;
    // Preferences, modeless, opened at its "Custom buttons" page.
    std::function<void()> customButtonPreferences;
};
ShortcutBarHooks &shortcutBarHooks();

// Builds the five groups and their items (the Custom group empty).
void LoadShortcutBar(SSListBar *bar);
// What a click on the item `key` does, with `bar` telling the open group.
void SSListBar1_ItemClick(SSListBar *bar, const QString &key);

// The field type (0 to 10) of a Forms item key, case ignored; -1 for any other key.
int formFieldType(const QString &key);

// Builds the bar into the frame's Tools page and fills the main window's shortcut-bar hooks.
void installShortcutBar(MDIForm1 *frame);

#pragma once
#include <QString>

class SSListBar;

// The user's own buttons: up to twenty slots in section CustomButtons of the settings store
// (ButtonNameN, ButtonStartTagN, ButtonEndTagN), shown as items of the shortcut bar's group 5.

constexpr int kCustomButtonGroup = 5;
constexpr int kCustomButtonSlots = 20;

// Rebuilds group 5: " Add custom button..." first, then one item per named slot, ascending.
void LoadCustomButtons(SSListBar *bar);
// True for a key whose first twelve characters are "CustomButton", case ignored.
bool isCustomButtonKey(const QString &key);
// Inserts the slot's texts as stored now into the active page, then focuses its editor.
void CustomButton_Click(const QString &key);

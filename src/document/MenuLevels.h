#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Hides document-window menu items by menu level ("beginner", "intermediate", "custom"; any
// other text hides nothing). Items are only ever hidden, never shown again.
void ApplyMenuLevel(const QString &level);                   // the active document window
void ApplyMenuLevel(QWidget *documentWindow, const QString &level);

// The objectNames of the items a level hides, in the order they are hidden (custom reads the
// Menu switches of the settings).
QStringList menuItemsHiddenAtLevel(const QString &level);

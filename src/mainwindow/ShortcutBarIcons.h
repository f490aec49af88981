#pragma once
#include <QIcon>
#include <QString>

// The shortcut bar's pictures by icon key ("HowToUse", "table", "checkbox", "scriptJS",
// "customAdd", ...), painted at run time; some share the toolbar's pictures. An unknown key
// gives an empty icon.
QIcon shortcutBarIcon(const QString &key);

#pragma once
#include <QIcon>
#include <QString>

// The pictures of the shortcut bar and of the form builder's palette by icon key ("HowToUse",
// "table", "checkbox", "scriptJS", "customAdd", ...), painted at run time; some share the
// toolbar's pictures. An unknown key gives an empty icon.
QIcon shortcutBarIcon(const QString &key);

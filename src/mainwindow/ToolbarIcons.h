#pragma once
#include <QIcon>
#include <QString>

// The toolbar buttons' icons, painted at run time by button key ("Save", "Align Left", ...),
// and the program's ("Pelorin") and a document window's ("Page").
// An unknown key gives an empty icon.
QIcon toolbarIcon(const QString &key);

#pragma once
#include <QPixmap>
#include <QString>

// A painted toolbar icon (see toolbarIcon) shown larger than a toolbar shows it, drawn from its
// double-size picture so it stays sharp up to 64 px.
QPixmap largeIconPicture(const QString &key, int size);

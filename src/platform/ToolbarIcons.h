#pragma once
#include <QIcon>
#include <QString>
#include <functional>

class QPainter;

// The toolbar buttons' icons, painted at run time by button key ("Save", "Align Left", ...),
// and the program's ("Pelorin") and a document window's ("Page").
// An unknown key gives an empty icon.
QIcon toolbarIcon(const QString &key);
// An icon drawn by `paint` on a 32-unit square, painted when first shown, at the size shown.
QIcon paintedIcon(const std::function<void(QPainter &)> &paint);

#pragma once
#include <QColor>
#include <QString>

// A colour typed or picked in a dialog, as the page writes it: "#" goes before bare hexadecimal
// digits ("00ff00" -> "#00ff00"); a colour typed with its "#", a name ("yellow") or a function
// ("rgb(0,0,255)") is written as typed, letter case kept.
QString htmlColorValue(const QString &typed);
// True when `text` is one or more hexadecimal digits and nothing else.
bool isBareHexColor(const QString &text);
// The colour a browser shows for a colour typed as "#rgb", "#rrggbb", a colour name or rgb();
// an invalid colour for anything else.
QColor cssColor(const QString &text);

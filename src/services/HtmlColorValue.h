#pragma once
#include <QString>

// A colour typed or picked in a dialog, as the page writes it: "#" goes before bare hexadecimal
// digits ("00ff00" -> "#00ff00"); a colour typed with its "#", a name ("yellow") or a function
// ("rgb(0,0,255)") is written as typed, letter case kept.
QString htmlColorValue(const QString &typed);
// True when `text` is one or more hexadecimal digits and nothing else.
bool isBareHexColor(const QString &text);

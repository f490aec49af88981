#pragma once
#include <QColor>
#include <QString>

// A colour typed or picked in a dialog, as the page writes it: "#" goes before bare hexadecimal
// digits ("00ff00" -> "#00ff00"); a colour typed with its "#", a name ("yellow") or a function
// ("rgb(0,0,255)") is written as typed, letter case kept.
QString htmlColorValue(const QString &typed);
// True when `text` is one or more hexadecimal digits and nothing else.
bool isBareHexColor(const QString &text);
// The colour a browser shows for an HTML attribute's colour value (BGCOLOR, TEXT, LINK): the HTML
// standard's rules for parsing a legacy colour value. A CSS colour name in any ASCII letter case
// and "#rgb" are that colour; any other text is read digit by digit, what is no hexadecimal digit
// counting as 0 ("chucknorris" is #c00000, "rgb(1,2,3)" #001030). Invalid for what a browser
// ignores: an empty value and "transparent".
QColor legacyColor(const QString &value);
// The same for a colour attribute's value as the page writes it ("&#114;ed" is red): the value the
// tokenizer gives (attributeValueAsRead) read by legacyColor.
QColor attributeColor(QStringView written);

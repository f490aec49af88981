#pragma once
#include <QColor>
#include <QString>

#include <array>

// Colour values (blue * 65536 + green * 256 + red) and the RRGGBB text of HTML, the sixteen
// named HTML colours, and the colour dialog.
class CColor {
public:
    using WebColorTable = std::array<std::array<QString, 2>, 16>;

    // RRGGBB text and value of the colour last chosen with SelectColor; "" and 0 after Cancel.
    QString ColorHex;
    qint32 ColorInt = 0;
    // The parts ConvertHexToRGB found, each 0 to 255.
    qint16 intRed = 0;
    qint16 intBlue = 0;
    qint16 intGreen = 0;

    // A copy of the named colours: column 0 the lower-case name, column 1 its RRGGBB text.
    WebColorTable WebColors() const;

    // Reads RRGGBB (a "#" anywhere is ignored) into intRed, intGreen and intBlue. Characters
    // that are not hexadecimal digits, and missing ones, count as 0; nothing at all gives
    // 192, 192, 192. Colour names are not recognised: look them up in WebColors first.
    void ConvertHexToRGB(QString HexNumber);
    // The RRGGBB text of a colour value, upper case, without "#".
    QString ConvertToRGBHex(qint32 intColor) const;
    // Runs the colour dialog, opened at `start` when it is valid (the colour being changed) and
    // otherwise at the colour last chosen; Cancel sets services().ColorDialogCancelled.
    void SelectColor(const QColor &start = QColor());
};

/*
 * Converts between colour values and RRGGBB text and runs the colour dialog. The last accepted
 * colour is kept in a file-level variable that every CColor object shares. SelectColor clears
 * ColorHex and ColorInt before the dialog opens, so after Cancel they read "" and 0.
 */
#include "services/CColor.h"

#include <QColor>

#include "platform/CommonDialogs.h"
#include "platform/Conversions.h"
#include "services/ServiceState.h"

namespace {
const char *const kWebColors[16][2] = {
    {"aqua", "00FFFF"},   {"black", "000000"}, {"blue", "0000FF"},  {"fuchsia", "FF00FF"},
    {"gray", "808080"},   {"green", "008000"}, {"lime", "00FF00"},  {"maroon", "800000"},
    {"navy", "000080"},   {"olive", "808000"}, {"purple", "800080"}, {"red", "FF0000"},
    {"silver", "C0C0C0"}, {"teal", "008080"},  {"white", "FFFFFF"}, {"yellow", "FFFF00"},
};

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // Any character that is not a hex digit counts as 0, so "GG" reads as 0.
    return 0;
}

// The dialog opens on the colour it returned last, as one shared dialog would.
QColor g_lastDialogColor = Qt::white;
}

CColor::WebColorTable CColor::WebColors() const {
    WebColorTable table;
    for (int row = 0; row < 16; ++row)
        table[row] = {QString::fromLatin1(kWebColors[row][0]), QString::fromLatin1(kWebColors[row][1])};
    return table;
}

void CColor::ConvertHexToRGB(QString HexNumber) {
    HexNumber.remove('#');
    if (HexNumber.isEmpty()) {
        // An empty string, or one holding only "#", gives 192 for each part.
        intRed = intGreen = intBlue = 192;
        return;
    }
    // Missing digits count as 0, so "FF" gives red 255, green 0 and blue 0.
    auto digit = [&](int i) { return i < HexNumber.size() ? hexDigit(HexNumber[i]) : 0; };
    intRed = static_cast<qint16>(16 * digit(0) + digit(1));
    intGreen = static_cast<qint16>(16 * digit(2) + digit(3));
    intBlue = static_cast<qint16>(16 * digit(4) + digit(5));
}

QString CColor::ConvertToRGBHex(qint32 intColor) const {
    // Only the low 24 bits are a colour; system colours and negative values keep those.
    const QString bgr = QString::number(intColor & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

void CColor::SelectColor(const QColor &start) {
    services().ColorDialogCancelled = false;
    ColorHex.clear();
    ColorInt = 0;
    // An invalid start opens the dialog at the colour last chosen, which is white before any
    // choice.
    QColor chosen = start.isValid() ? start : g_lastDialogColor;
    if (!commonDialogs().color(chosen)) {
        services().ColorDialogCancelled = true;
        return;
    }
    // Only an accepted dialog updates the remembered colour.
    g_lastDialogColor = chosen;
    ColorInt = valueFromColor(chosen);
    ColorHex = ConvertToRGBHex(ColorInt);
}

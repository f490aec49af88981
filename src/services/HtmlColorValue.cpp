#include "services/HtmlColorValue.h"

bool isBareHexColor(const QString &text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

QString htmlColorValue(const QString &typed) { return isBareHexColor(typed) ? QLatin1Char('#') + typed : typed; }

namespace {
// One component of rgb(): a number 0-255 or a percentage, clamped as a browser clamps it.
bool rgbComponent(QString part, int *value) {
    part = part.trimmed();
    const bool percent = part.endsWith(QLatin1Char('%'));
    if (percent)
        part.chop(1);
    bool ok = false;
    const double number = part.toDouble(&ok);
    if (!ok)
        return false;
    // Clamped before rounding: a number past int's range has no rounded int.
    *value = qRound(qBound(0.0, percent ? number * 255.0 / 100.0 : number, 255.0));
    return true;
}
}  // namespace

QColor cssColor(const QString &text) {
    const QString t = text.trimmed();
    const QString lower = t.toLower();
    if (lower.startsWith(QLatin1String("rgb(")) || lower.startsWith(QLatin1String("rgba("))) {
        const qsizetype open = t.indexOf(QLatin1Char('(')), close = t.lastIndexOf(QLatin1Char(')'));
        if (close < open)
            return QColor();
        const QStringList parts = t.mid(open + 1, close - open - 1).split(QLatin1Char(','));
        int rgb[3];
        if (parts.size() < 3 || parts.size() > 4)
            return QColor();
        for (int i = 0; i < 3; ++i)
            if (!rgbComponent(parts[i], &rgb[i]))
                return QColor();
        return QColor(rgb[0], rgb[1], rgb[2]);
    }
    // "#rgb", "#rrggbb" and the colour names browsers know; anything else is no colour.
    if (t.startsWith(QLatin1Char('#')) ? (t.size() == 4 || t.size() == 7) && isBareHexColor(t.mid(1))
                                       : !isBareHexColor(t) && QColor::isValidColorName(t))
        return QColor::fromString(t);
    return QColor();
}

#include "services/HtmlColorValue.h"

#include <algorithm>

#include "services/HtmlWhitespace.h"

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
    part = trimHtmlWhitespace(part).toString();
    // toDouble would skip any other blank around the number, which CSS takes for no number.
    if (std::any_of(part.cbegin(), part.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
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
    const QString t = trimHtmlWhitespace(text).toString();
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
    // "#rgb", "#rrggbb" and the colour names browsers know (ASCII letters only: QColor would also
    // take a name with blanks in it); anything else is no colour.
    const auto asciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (t.startsWith(QLatin1Char('#')) ? (t.size() == 4 || t.size() == 7) && isBareHexColor(t.mid(1))
                                       : std::all_of(t.cbegin(), t.cend(), asciiLetter) && !isBareHexColor(t) &&
                                             QColor::isValidColorName(t))
        return QColor::fromString(t);
    return QColor();
}

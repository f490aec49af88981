#include "styles/CSSstyle.h"

#include <QRegularExpression>

namespace {

QString lengthDeclaration(const char *property, const QString &number, const QString &unit) {
    if (number.isEmpty())
        return QString();
    return QLatin1String(property) + QLatin1Char(':') + number + unit + QLatin1Char(';');
}

QString valueDeclaration(const char *property, const QString &value) {
    if (value.isEmpty())
        return QString();
    return QLatin1String(property) + QLatin1Char(':') + value + QLatin1Char(';');
}

// Only the three words the dialogs offer survive, always in this order.
QString decorationWords(const QString &decoration) {
    QString words;
    if (decoration.contains(QLatin1String("underline")))
        words = QStringLiteral("underline ");
    if (decoration.contains(QLatin1String("overline")))
        words += QLatin1String("overline ");
    if (decoration.contains(QLatin1String("line-through")))
        words += QLatin1String("line-through");
    if (decoration.toLower() == QLatin1String("none"))
        words = QStringLiteral("none");
    return words;
}

}  // namespace

QString cssColorValue(const QString &stored) {
    // A colour read from a page may be a name ("red") or a function ("rgb(0,0,255)"); putting
    // "#" in front of those would turn a working colour into a broken one.
    static const QRegularExpression hexStart(QStringLiteral("^([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(\\s|$)"));
    if (hexStart.match(stored).hasMatch())
        return QLatin1Char('#') + stored;
    return stored;
}

void CSSstyle::GetStyleDefinition() {
    QString d;
    d += valueDeclaration("font-family", FontFamily);
    d += lengthDeclaration("font-size", FontSize, FontSizeUnit);
    if (!Color.isEmpty())
        d += QLatin1String("color:") + cssColorValue(Color) + QLatin1Char(';');
    d += valueDeclaration("text-transform", TextTransform);
    if (!FontWeight.isEmpty())
        d += QLatin1String("font-weight:bold;");
    if (!FontStyle.isEmpty())
        d += QLatin1String("font-style:italic;");
    if (!FontVariant.isEmpty())
        d += QLatin1String("font-variant:small-caps;");
    d += valueDeclaration("text-decoration", decorationWords(TextDecoration));
    d += valueDeclaration("vertical-align", VerticalAlign);
    d += valueDeclaration("text-align", TextAlign);
    d += lengthDeclaration("text-indent", TextIndent, TextIndentUnit);
    d += lengthDeclaration("letter-spacing", LetterSpacing, LetterSpacingUnit);
    d += lengthDeclaration("line-height", LineHeight, LineHeightUnit);
    if (!BackgroundColor.isEmpty())
        d += QLatin1String("background-color:") + cssColorValue(BackgroundColor) + QLatin1Char(';');
    d += valueDeclaration("background-image", BackgroundImage);
    d += valueDeclaration("background-repeat", BackgroundRepeat);
    d += lengthDeclaration("height", StyleHeight, StyleHeightUnit);
    d += lengthDeclaration("width", StyleWidth, StyleWidthUnit);
    d += lengthDeclaration("left", StyleLeft, StyleLeftUnit);
    d += lengthDeclaration("top", StyleTop, StyleTopUnit);
    d += valueDeclaration("position", Position);
    d += valueDeclaration("visibility", Visibility);
    d += valueDeclaration("z-index", ZIndex);
    d += ExtraAttributes;
    Definition = d;
}

#include "styles/CSSstyle.h"

#include <QRegularExpression>
#include <QStringList>

#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"

namespace {

bool isLengthUnit(const QString &unit) {
    static const QStringList units = {"cm", "em", "ex", "in", "mm", "pc", "pt", "px", "%"};
    return units.contains(unit.trimmed(), Qt::CaseInsensitive);
}

// Every value is escaped as written: it may hold what a user typed.
QString declaration(const char *property, const QString &value) {
    return QLatin1String(property) + QLatin1Char(':') + escapeStyleValue(value) + QLatin1Char(';');
}

QString lengthDeclaration(const char *property, const QString &number, const QString &unit) {
    // A unit alone is not written, but a keyword read in its place ("large", "auto", "normal")
    // is the whole value, and dropping it would change what the rule does.
    if (number.isEmpty())
        return unit.isEmpty() || isLengthUnit(unit) ? QString() : declaration(property, unit);
    return declaration(property, number + unit);
}

bool isNormal(const QString &value) { return value.trimmed().compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0; }

// A set flag writes its one value, except an explicit "normal", which keeps the rule from
// inheriting the other value.
QString flagDeclaration(const char *property, const QString &flag, const char *setValue) {
    if (flag.isEmpty())
        return QString();
    return QLatin1String(property) + QLatin1Char(':') + QLatin1String(isNormal(flag) ? "normal" : setValue) + QLatin1Char(';');
}

QString valueDeclaration(const char *property, const QString &value) {
    if (value.isEmpty())
        return QString();
    return declaration(property, value);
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
    // A colour read from a page may be a name ("red") or a function ("rgb(0,0,255)"), and may
    // carry more after a blank ("ff0000 !important"); only bare hex digits get their "#".
    const qsizetype blank = stored.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString first = blank < 0 ? stored : stored.left(blank);
    return isBareHexColor(first) ? QLatin1Char('#') + stored : stored;
}

void CSSstyle::GetStyleDefinition() {
    QString d;
    d += valueDeclaration("font-family", FontFamily);
    d += lengthDeclaration("font-size", FontSize, FontSizeUnit);
    if (!Color.isEmpty())
        d += declaration("color", cssColorValue(Color));
    d += valueDeclaration("text-transform", TextTransform);
    d += flagDeclaration("font-weight", FontWeight, "bold");
    d += flagDeclaration("font-style", FontStyle, "italic");
    d += flagDeclaration("font-variant", FontVariant, "small-caps");
    d += valueDeclaration("text-decoration", decorationWords(TextDecoration));
    d += valueDeclaration("vertical-align", VerticalAlign);
    d += valueDeclaration("text-align", TextAlign);
    d += lengthDeclaration("text-indent", TextIndent, TextIndentUnit);
    d += lengthDeclaration("letter-spacing", LetterSpacing, LetterSpacingUnit);
    d += lengthDeclaration("line-height", LineHeight, LineHeightUnit);
    // The shorthand sets every background property, so it must come before the colour.
    if (BackgroundShorthand)
        d += valueDeclaration("background", BackgroundImage);
    if (!BackgroundColor.isEmpty())
        d += declaration("background-color", cssColorValue(BackgroundColor));
    if (!BackgroundShorthand)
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

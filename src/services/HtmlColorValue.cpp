#include "services/HtmlColorValue.h"

#include <algorithm>

#include "services/CharacterReferences.h"
#include "services/HtmlWhitespace.h"

namespace {
struct CssNamedColor {
    const char *name;
    QRgb rgb;
};
#include "CssNamedColors.inc"  // beside this file

bool isAsciiHexDigit(char16_t u) { return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'); }

int hexDigitValue(char16_t u) { return u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10; }

// A colour name in lower case, for names matched as a browser matches them: only A-Z fold (the
// Kelvin sign is no "k", the long s no "s", as Unicode case folding would have them); empty for
// a text no name can be.
QByteArray asciiLowerLatin1(QStringView text) {
    if (text.size() > 20)
        return {};  // longer than any name
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 0x7f)
            return {};  // no name holds it
        out += char(u >= 'A' && u <= 'Z' ? u | 0x20 : u);
    }
    return out;
}

const CssNamedColor *namedColor(QStringView text) {
    const QByteArray lower = asciiLowerLatin1(text);
    if (lower.isEmpty())
        return nullptr;
    const auto *end = std::end(kCssNamedColors);
    const auto *found = std::lower_bound(std::begin(kCssNamedColors), end, lower,
                                         [](const CssNamedColor &c, const QByteArray &name) { return qstrcmp(c.name, name) < 0; });
    return found != end && lower == found->name ? found : nullptr;
}
}  // namespace

bool isBareHexColor(const QString &text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isAsciiHexDigit(c.unicode()); });
}

QString htmlColorValue(const QString &typed) { return isBareHexColor(typed) ? QLatin1Char('#') + typed : typed; }

QColor legacyColor(const QString &value) {
    if (value.isEmpty())
        return QColor();
    const QStringView input = trimHtmlWhitespace(value);
    if (asciiLowerLatin1(input) == "transparent")
        return QColor();
    if (const CssNamedColor *named = namedColor(input))
        return QColor::fromRgb(named->rgb);
    if (input.size() == 4 && input[0] == u'#' && isAsciiHexDigit(input[1].unicode()) &&
        isAsciiHexDigit(input[2].unicode()) && isAsciiHexDigit(input[3].unicode()))
        return QColor(hexDigitValue(input[1].unicode()) * 17, hexDigitValue(input[2].unicode()) * 17,
                      hexDigitValue(input[3].unicode()) * 17);
    // A character beyond U+FFFF reads as "00", as its two UTF-16 units do here; of those units the
    // first 128 count, a "#" before them goes, and every other non-digit reads 0.
    QString digits = input.left(128).toString();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    for (QChar &c : digits)
        if (!isAsciiHexDigit(c.unicode()))
            c = QLatin1Char('0');
    while (digits.isEmpty() || digits.size() % 3 != 0)
        digits += QLatin1Char('0');
    // Three equal parts, of which the last eight digits count; leading zeros common to all three
    // go while more than two digits are left, then the first two of each are the colour.
    qsizetype length = digits.size() / 3;
    QStringView parts[3];
    for (int p = 0; p < 3; ++p)
        parts[p] = QStringView(digits).mid(p * length, length);
    if (length > 8) {
        for (QStringView &part : parts)
            part = part.right(8);
        length = 8;
    }
    while (length > 2 && std::all_of(std::begin(parts), std::end(parts), [](QStringView part) { return part[0] == u'0'; })) {
        for (QStringView &part : parts)
            part = part.mid(1);
        --length;
    }
    int rgb[3];
    for (int p = 0; p < 3; ++p) {
        const QStringView two = parts[p].left(2);
        rgb[p] = two.size() == 1 ? hexDigitValue(two[0].unicode())
                                 : hexDigitValue(two[0].unicode()) * 16 + hexDigitValue(two[1].unicode());
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

QColor attributeColor(QStringView written) { return legacyColor(attributeValueAsRead(written)); }

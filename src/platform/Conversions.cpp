/*
 * Reads numbers out of text and turns doubles into 32-bit integers. numberLength is the scanner
 * behind both readers: leadingNumber reads whatever number starts the text, and wholeNumber
 * accepts only a text that the scanner covers completely. roundedInt32 rounds half to even first
 * and then applies the same range check as truncatedInt32.
 */
#include "platform/Conversions.h"

#include <cmath>

namespace {
// Length of the decimal number starting at `from` (sign, digits, one point), 0 when none.
int numberLength(const QString &text, int from) {
    int i = from;
    // A sign with nothing after it has no digits and gives 0, so "+" and "-" alone are no number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    // Digits may stand on either side of the point: "-.5" gives 3 and "7." gives 2, but "." alone
    // gives 0.
    return digits ? i - from : 0;
}
}

double leadingNumber(const QString &text) {
    int start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    const int len = numberLength(text, start);
    if (len == 0)
        return 0;
    QString number = text.mid(start, len);
    if (number.endsWith('.'))
        number.chop(1);
    return number.toDouble();
}

double roundHalfEven(double value) {
    return std::nearbyint(value);  // the default rounding mode rounds halves to even
}

std::optional<double> wholeNumber(const QString &text) {
    const QString t = text.trimmed();
    // The trimmed text starts at its number, so that number must run to the end: "12pt" scans 2 of
    // 4 characters and gives no value.
    if (t.isEmpty() || numberLength(t, 0) != t.size())
        return std::nullopt;
    return roundHalfEven(leadingNumber(t));
}

std::optional<qint32> truncatedInt32(double v) {
    const double t = std::trunc(v);
    if (!fitsInt32(t))  // also refuses NaN
        return std::nullopt;
    return static_cast<qint32>(t);
}

std::optional<qint32> roundedInt32(double v) { return truncatedInt32(roundHalfEven(v)); }

QString signedNumberText(qint64 value) {
    // For example, 5 gives " 5" and -5 gives "-5".
    return value < 0 ? QString::number(value) : ' ' + QString::number(value);
}

QString trimSpaces(const QString &text) {
    // Only the space character is stripped; QString::trimmed would also remove tabs and line
    // breaks.
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

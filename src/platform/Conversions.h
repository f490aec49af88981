#pragma once
#include <QString>
#include <optional>

// The number and text conversions the whole program leans on.

// The number at the start of a text after leading blanks: optional sign, digits with at most
// one decimal point ("12pt" gives 12, "10.5" gives 10.5). A text without one gives 0.
double leadingNumber(const QString &text);

// Rounds to the nearest integer, a half to the even neighbour (10.5 -> 10, 11.5 -> 12).
double roundHalfEven(double value);

// The whole text, blanks around it allowed, read as a decimal number and rounded half to even.
// Empty or any other text gives no value.
std::optional<double> wholeNumber(const QString &text);

// A number as text with a blank in the place of a sign when it is not negative (" 5", "-5").
QString signedNumberText(qint64 value);

// The text without the blanks at its start and end; tabs and line breaks stay.
QString trimSpaces(const QString &text);

// Tests whether a rounded value fits a signed integer of the given width.
inline bool fitsInt16(double v) { return v >= -32768.0 && v <= 32767.0; }
inline bool fitsInt32(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// A number cut to its whole part (as a conversion to int does) when that fits 32 bits; no value
// otherwise, so the caller keeps what it had instead of converting an out-of-range number.
std::optional<qint32> truncatedInt32(double v);
// The same for a number rounded half to even.
std::optional<qint32> roundedInt32(double v);

#include <QColor>
// Colours inside the program are 24-bit integers with red in the low byte.
inline QColor colorFromValue(qint32 v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
inline qint32 valueFromColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

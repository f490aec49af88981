#pragma once
#include <QString>

// A font name as it stands in an RTF font table. The table's own marks ("\", "{", "}", and the
// ";" that ends an entry) are escaped and control characters left out, so a stored name such as
// "Mono}" cannot end the table early and turn the rest of the document into garbage.
inline QString rtfFontName(const QString &name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == ';') {
            out += QLatin1String("\\'3b");
        } else if (u >= 0x20) {
            out += c;
        }
    }
    return out;
}

/*
 * Decodes %XX escapes byte by byte over the text's UTF-8 form, so the escapes of one multi-byte
 * character join back into that character.
 */
#include "site/PercentEscapes.h"

#include <QByteArray>

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

QString decodePercentEscapes(const QString &text) {
    // Text without any "%" comes back as it is, with no round trip through UTF-8.
    if (!text.contains(QLatin1Char('%')))
        return text;
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Both hex digits must lie inside the text: in "a%2" the "%" is at index 1 and 1 + 2 < 3
        // fails, so it stays as written.
        const int high = i + 2 < bytes.size() ? hexValue(bytes[i + 1]) : -1;
        const int low = i + 2 < bytes.size() ? hexValue(bytes[i + 2]) : -1;
        if (bytes[i] == '%' && high >= 0 && low >= 0) {
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return QString::fromUtf8(decoded);
}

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

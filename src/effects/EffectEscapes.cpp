#include "effects/EffectEscapes.h"

#include "services/HtmlEscape.h"

QString scriptStringInPage(const QString &text) {
    QString out = escapeScriptString(text);
    out.replace(QLatin1String("</"), QLatin1String("<\\/"));
    out.replace(QLatin1String("<!"), QLatin1String("<\\!"));
    return out;
}

QString pageText(const QString &text) {
    QString out = text;
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

QString singleQuotedAttribute(const QString &text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

QString styleValue(const QString &text) {
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case ';':
        case '{':
        case '}':
        case '\\': out += QLatin1Char('\\'); out += c; break;
        case '\r':
        case '\n': out += QLatin1Char(' '); break;
        default: out += c;
        }
    }
    return out;
}

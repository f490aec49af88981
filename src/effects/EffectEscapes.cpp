/*
 * Escaping helpers for text placed in generated pages: inside script strings, as element text, in
 * single-quoted attributes, and inside elements whose text ends only at an end tag.
 */
#include "effects/EffectEscapes.h"

#include "services/HtmlEscape.h"

QString scriptStringInPage(const QString &text) {
    QString out = escapeScriptString(text);
    // A backslash between "<" and "/" or "!" stops the HTML parser from seeing an end tag or a
    // comment opener there. The script string still reads the same characters.
    out.replace(QLatin1String("</"), QLatin1String("<\\/"));
    out.replace(QLatin1String("<!"), QLatin1String("<\\!"));
    return out;
}

QString pageText(const QString &text) {
    QString out = text;
    // Only angle brackets are replaced; "&" is left as it is, so entities already in the text
    // still render.
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

QString singleQuotedAttribute(const QString &text) {
    QString out = text;
    // The quote becomes &#39; so the text cannot close a single-quoted attribute; double quotes
    // are left unchanged.
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

QString rawElementText(const QString &text, const QString &element) {
    const QString endTag = QStringLiteral("</") + element;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    // Each case-insensitive match of the end tag has its "<" replaced by &lt;. With element
    // script, a</SCRIPT>b gives a&lt;/SCRIPT>b. Searching again from at + 1 moves past the
    // replaced character.
    for (qsizetype at = text.indexOf(endTag, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(endTag, at + 1, Qt::CaseInsensitive)) {
        out += QStringView(text).mid(from, at - from);
        out += QLatin1String("&lt;");
        from = at + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}

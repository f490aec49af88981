/*
 * Cuts the raw text between an element's tags out of a string and undoes four entity escapes.
 */
#include "services/XmlElementText.h"

QString GetXmlElementText(const QString &elementName, const QString &xml) {
    const int p = xml.indexOf(QLatin1Char('<') + elementName, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    const int gt = xml.indexOf(QLatin1Char('>'), p);
    const int e = xml.indexOf(QStringLiteral("</") + elementName, p + 1);
    if (gt < 0 || e < 0 || e < gt + 1)
        return QString();
    // For "<a>x</a>": p=0, gt=2, e=4, giving mid(3, 1) = "x".
    return xml.mid(gt + 1, e - gt - 1);
}

QString XmlUnescape(const QString &text) {
    QString s = text;
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // Done last so that "&amp;lt;" becomes "&lt;" rather than "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

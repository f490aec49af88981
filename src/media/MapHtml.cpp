/*
 * Writes the MAP element named `name`, holding the area lines as given, and then the IMG tag that
 * shows `src` at the picture's size with border 0 and uses the map. The name and source are
 * escaped for attributes, and `upper` picks the case of the tag and attribute names.
 */
#include "media/MapHtml.h"

#include "services/HtmlEscape.h"

QString mapHtml(const QString &name, const QStringList &lines, const QString &src, QSize size, bool upper) {
    const QString crlf = QStringLiteral("\r\n");
    const QString q = QStringLiteral("\"");
    const QString mapName = escapeAttribute(name);
    QString html = (upper ? QStringLiteral("<MAP NAME=") : QStringLiteral("<map name=")) + q + mapName + q +
                   QLatin1Char('>') + crlf;
    // The lines are joined with nothing between them, so each line must already end in its own CR
    // LF.
    html += lines.join(QString());
    html += (upper ? QStringLiteral("</MAP>") : QStringLiteral("</map>")) + crlf;
    html += (upper ? QStringLiteral("<IMG SRC=") : QStringLiteral("<img src=")) + q + escapeAttribute(src) + q;
    html += (upper ? QStringLiteral(" WIDTH=") : QStringLiteral(" width=")) + q + QString::number(size.width()) + q;
    html += (upper ? QStringLiteral(" HEIGHT=") : QStringLiteral(" height=")) + q + QString::number(size.height()) + q;
    html += (upper ? QStringLiteral(" BORDER=") : QStringLiteral(" border=")) + q + QLatin1Char('0') + q;
    // The same escaped name as NAME, so the reference matches the map.
    html += (upper ? QStringLiteral(" USEMAP=") : QStringLiteral(" usemap=")) + q + QLatin1Char('#') + mapName + q;
    return html + QStringLiteral(" />") + crlf;
}

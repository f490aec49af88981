/*
 * Builds the opening text of a new XML page as one string: the XML declaration, then, when a style
 * sheet is named, its xml-stylesheet instruction. Either way the text ends in a blank line, ready
 * for the page body.
 */
#include "dialogs/text/XmlDocumentText.h"

#include "services/HtmlEscape.h"

QString xmlDocumentText(const QString &version, bool standalone, const QString &styleSheet) {
    const QString crlf = QStringLiteral("\r\n");
    // An empty version falls back to 1.0. Otherwise the version is trimmed and then escaped, so "
    // 1.1 " gives version="1.1". A version of only spaces passes the empty check and gives
    // version="".
    const QString versionPart = version.isEmpty()
                                    ? QStringLiteral(" version=\"1.0\"")
                                    : QStringLiteral(" version=\"") + escapeAttribute(version.trimmed()) + QLatin1Char('"');
    const QString standalonePart = standalone ? QStringLiteral(" standalone=\"yes\"") : QStringLiteral(" standalone=\"no\"");
    // With no sheet this extra CR LF follows the declaration's own, leaving a blank line; the
    // sheet branch ends in two CR LFs for the same result.
    QString styleSheetPart = crlf;
    if (!styleSheet.isEmpty()) {
        // File names on disk and in URLs come in either case; STYLE.CSS is a CSS sheet too.
        const QString type = styleSheet.contains(QLatin1String(".css"), Qt::CaseInsensitive) ? QStringLiteral("text/css")
                                                                                             : QStringLiteral("text/xsl");
        // The type test looks for ".css" anywhere in the name, so "a.css.xsl" is typed text/css.
        // The href is the name escaped but not trimmed.
        styleSheetPart = QStringLiteral("<?xml-stylesheet type=\"") + type + QStringLiteral("\" href=\"") +
                         escapeAttribute(styleSheet) + QStringLiteral("\"?>") + crlf + crlf;
    }
    return QStringLiteral("<?xml") + versionPart + standalonePart + QStringLiteral("?>") + crlf + styleSheetPart;
}

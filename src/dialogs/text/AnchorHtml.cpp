/*
 * Example: anchorHtml("top", "Top", false) gives <a name="top">Top</a>, with the name passed
 * through escapeAttribute first.
 */
#include "dialogs/text/AnchorHtml.h"

#include "services/HtmlEscape.h"

QString anchorHtml(const QString &name, const QString &text, bool upperCase) {
    return (upperCase ? QStringLiteral("<A NAME=\"") : QStringLiteral("<a name=\"")) + escapeAttribute(name) +
           QStringLiteral("\">") + text + (upperCase ? QStringLiteral("</A>") : QStringLiteral("</a>"));
}

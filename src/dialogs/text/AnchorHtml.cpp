#include "dialogs/text/AnchorHtml.h"

#include "services/HtmlEscape.h"
#include "services/Settings.h"

QString anchorHtml(const QString &name, const QString &text) {
    const bool upper = settings().TagCaseUpper == 1;
    return (upper ? QStringLiteral("<A NAME=\"") : QStringLiteral("<a name=\"")) + escapeAttribute(name) + QStringLiteral("\">") + text +
           (upper ? QStringLiteral("</A>") : QStringLiteral("</a>"));
}

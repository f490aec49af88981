#include "dialogs/text/HorizLineHtml.h"

#include "services/TagCase.h"

QString horizLineHtml(const HorizLineChoices &c) {
    QString attributes;
    if (!c.size.isEmpty())
        attributes += formatAttribute(QStringLiteral(" SIZE="), c.size, false);
    if (!c.width.isEmpty())
        attributes += formatAttribute(QStringLiteral(" WIDTH="), c.width, false);
    if (c.noShade)
        attributes += QStringLiteral(" NOSHADE");
    if (!c.align.isEmpty())
        attributes += formatAttribute(QStringLiteral(" ALIGN="), c.align.trimmed(), false);
    if (!c.color.isEmpty())
        attributes += QStringLiteral(" style=\"color:") + c.color + QStringLiteral("\" color=\"") + c.color + QLatin1Char('"');
    return QStringLiteral("<hr") + attributes.toLower() + QStringLiteral(" />");
}

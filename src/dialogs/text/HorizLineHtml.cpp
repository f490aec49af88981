#include "dialogs/text/HorizLineHtml.h"

#include "services/Insertion.h"

QString horizLineHtml(const HorizLineChoices &c) {
    QString attributes;
    if (!c.size.isEmpty())
        attributes += FormatAttribute(QStringLiteral(" SIZE="), c.size);
    if (!c.width.isEmpty())
        attributes += FormatAttribute(QStringLiteral(" WIDTH="), c.width);
    if (c.noShade)
        attributes += QStringLiteral(" NOSHADE");
    if (!c.align.isEmpty())
        attributes += FormatAttribute(QStringLiteral(" ALIGN="), c.align.trimmed());
    if (!c.color.isEmpty())
        attributes += QStringLiteral(" style=\"color:") + c.color + QStringLiteral("\" color=\"") + c.color + QLatin1Char('"');
    return QStringLiteral("<hr") + attributes.toLower() + QStringLiteral(" />");
}

/*
 * Builds the HR tag for a new horizontal line and rewrites an existing one's attributes for Edit
 * Tag. A new tag is put together from the non-empty choices and then lowered as a whole. An edit
 * reads the tag with readTag and passes each was/now pair to TagText, so attributes that did not
 * change keep their text.
 */
#include "dialogs/text/HorizLineHtml.h"

#include "services/TagCase.h"
#include "services/TagText.h"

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
    // The whole attribute string is lowered, values included, so a colour "#AABBCC" is written as
    // "#aabbcc" and an ALIGN of "Center" as "center".
    return QStringLiteral("<hr") + attributes.toLower() + QStringLiteral(" />");
}

QString editedHorizLineHtml(const QString &source, const HorizLineChoices &was, const HorizLineChoices &now) {
    TagText tag = readTag(source);
    tag.setNewNameCase(false);
    tag.change(QStringLiteral("size"), was.size, now.size);
    tag.change(QStringLiteral("width"), was.width, now.width);
    if (now.noShade != was.noShade)
        tag.setFlag(QStringLiteral("noshade"), now.noShade);
    tag.change(QStringLiteral("align"), was.align.trimmed(), now.align.trimmed());
    // An emptied colour leaves both attributes as they stand; this branch only ever sets a colour.
    if (now.color != was.color && !now.color.isEmpty()) {
        // The style gets the new colour only where it held nothing but the old one.
        const QString style = tag.value(QStringLiteral("style")).trimmed();
        const QString old = tag.value(QStringLiteral("color"));
        // Example: a style of "color:#FF0000" with an old colour of "#ff0000" matches
        // case-insensitively and is replaced, while "color:red; margin:0" is kept.
        if (!tag.has(QStringLiteral("style")) || style.compare(QStringLiteral("color:") + old, Qt::CaseInsensitive) == 0)
            tag.set(QStringLiteral("style"), QStringLiteral("color:") + now.color);
        tag.set(QStringLiteral("color"), now.color);
    }
    return tag.text();
}

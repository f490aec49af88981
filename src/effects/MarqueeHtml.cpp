/*
 * Builds the MARQUEE element as one line of HTML from the dialog's choices. Every attribute name
 * and keyword value passes through the tag-case helpers with the same upperCase flag, so one flag
 * sets the case of the whole tag. BEHAVIOR and LOOP values go through unquotedAttributeValue,
 * while DIRECTION and BGCOLOR go through formatAttribute. The sizes, spaces and scroll settings go
 * through optionalAttribute.
 */
#include "effects/MarqueeHtml.h"

#include <QRegularExpression>

#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"
#include "services/TagCase.h"

QString unquotedAttributeValue(const QString &value) {
    // Compiled once. The ^…+$ anchors make an empty value fail, so "" comes back quoted, not bare:
    // "Infinite" stays as it is, while "two words" is escaped and wrapped in quotes.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9.%#-]+$"));
    if (word.match(value).hasMatch())
        return value;
    return QLatin1Char('"') + escapeAttribute(value) + QLatin1Char('"');
}

QString marqueeHtml(const MarqueeChoices &c, bool upperCase) {
    // Only the exact text "Right to Left" gives Left. Every other value, the default "Left to
    // Right" and an empty string included, gives Right.
    const QString direction = c.direction == QLatin1String("Right to Left") ? QStringLiteral("Left") : QStringLiteral("Right");
    // Only the default entry is renamed. Any other behaviour is written as chosen.
    const QString behavior = c.behavior == QLatin1String("Scroll(Default)") ? QStringLiteral("Scroll") : c.behavior;
    QString attributes = formatAttribute(QStringLiteral(" DIRECTION="), keywordInTagCase(direction, upperCase), upperCase) +
                         inTagCase(QStringLiteral(" BEHAVIOR="), upperCase) +
                         unquotedAttributeValue(keywordInTagCase(behavior, upperCase));
    // "None" leaves LOOP out altogether, rather than writing LOOP=None.
    if (c.loop != QLatin1String("None"))
        attributes += inTagCase(QStringLiteral(" LOOP="), upperCase) + unquotedAttributeValue(keywordInTagCase(c.loop, upperCase));
    attributes += optionalAttribute(QStringLiteral(" WIDTH="), c.width, upperCase) + optionalAttribute(QStringLiteral(" HEIGHT="), c.height, upperCase) +
                  optionalAttribute(QStringLiteral(" VSPACE="), c.vspace, upperCase) + optionalAttribute(QStringLiteral(" HSPACE="), c.hspace, upperCase) +
                  optionalAttribute(QStringLiteral(" SCROLLAMOUNT="), c.scrollAmount, upperCase) +
                  optionalAttribute(QStringLiteral(" SCROLLDELAY="), c.scrollDelay, upperCase);
    // An empty colour writes no BGCOLOR.
    if (!c.backgroundColor.isEmpty())
        attributes += formatAttribute(QStringLiteral(" BGCOLOR="), htmlColorValue(c.backgroundColor), upperCase);
    // The text is put between the tags unescaped, so markup typed into it becomes part of the
    // page.
    return inTagCase(QStringLiteral("<MARQUEE"), upperCase) + attributes + QLatin1Char('>') + c.text +
           inTagCase(QStringLiteral("</MARQUEE>"), upperCase);
}

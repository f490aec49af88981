/*
 * Writes an IFRAME element from the dialog's choices in the chosen tag case, with SRC first and
 * the alternative text between the tags.
 */
#include "effects/IframeHtml.h"

#include "effects/EffectEscapes.h"
#include "services/TagCase.h"

QString iframeHtml(const IframeChoices &c, bool upperCase) {
    QString attributes = formatAttribute(QStringLiteral(" HEIGHT="), c.height, upperCase) +
                         formatAttribute(QStringLiteral(" WIDTH="), c.width, upperCase) +
                         optionalAttribute(QStringLiteral(" VSPACE="), c.vspace, upperCase) + optionalAttribute(QStringLiteral(" HSPACE="), c.hspace, upperCase) +
                         formatAttribute(QStringLiteral(" FRAMEBORDER="), QLatin1String(c.frameBorder ? "1" : "0"), upperCase) +
                         formatAttribute(QStringLiteral(" SCROLLING="),
                                         keywordInTagCase(QLatin1String(c.scrollBars ? "YES" : "NO"), upperCase), upperCase);
    // Any align other than "None" is written, its word put in tag case by keywordInTagCase.
    if (c.align != QLatin1String("None"))
        attributes += formatAttribute(QStringLiteral(" ALIGN="), keywordInTagCase(c.align, upperCase), upperCase);
    // rawElementText takes the element name in lower case; it stops a typed "</IFRAME" from
    // closing the frame early.
    return inTagCase(QStringLiteral("<IFRAME"), upperCase) + formatAttribute(QStringLiteral(" SRC="), c.url, upperCase) +
           attributes + QStringLiteral(">\r\n") + rawElementText(c.alternativeText, QStringLiteral("iframe")) +
           QStringLiteral("\r\n") + inTagCase(QStringLiteral("</IFRAME>"), upperCase);
}

/*
 * Writes the A element for a new hyperlink, rewrites an existing link's start tag for Edit Tag,
 * and adjusts the hover, link and visited rules of a style collection. New links escape every
 * typed value except the link text. Edits go through TagText, so only attributes whose box changed
 * are rewritten. The href is compared as one joined value, so changing either the URL or the
 * anchor name rewrites it.
 */
#include "dialogs/text/HyperlinkHtml.h"

#include "services/HtmlEscape.h"
#include "services/TagCase.h"
#include "services/TagText.h"
#include "styles/CSSStyleCollection.h"

const char *const kLinkRuleSelectors[3] = {"A:hover", "A:link", "A:visited"};

QString hyperlinkHtml(const HyperlinkChoices &c, bool upperCase) {
    QString html = upperCase ? QStringLiteral("<A HREF=\"") : QStringLiteral("<a href=\"");
    html += escapeAttribute(c.url);
    if (c.toAnchor)
        html += QLatin1Char('#') + escapeAttribute(c.anchorName);
    html += QLatin1Char('"');
    if (!c.target.isEmpty())
        html += formatAttribute(QStringLiteral(" target="), c.target, upperCase);
    if (!c.statusText.isEmpty()) {
        html += QStringLiteral(" OnMouseOver=\"window.status='") + escapeScriptStringInAttribute(c.statusText) +
                QStringLiteral("'; return true\"");
        // OnMouseOut sets the status bar to a single blank once the mouse leaves.
        html += QStringLiteral(" OnMouseOut=\"window.status=' '; return true\"");
    }
    if (!c.toolTip.isEmpty())
        html += formatAttribute(QStringLiteral(" title="), c.toolTip, upperCase);
    // The link text is appended unescaped, so markup typed there reaches the page as markup.
    html += QLatin1Char('>') + c.linkText + (upperCase ? QStringLiteral("</A>") : QStringLiteral("</a>"));
    return html;
}

namespace {
QString hrefOf(const HyperlinkChoices &c) { return c.toAnchor ? c.url + QLatin1Char('#') + c.anchorName : c.url; }
}  // namespace

QString editedHyperlinkHtml(const QString &opening, const QString &closing, const HyperlinkChoices &was,
                            const HyperlinkChoices &now, bool upperCase) {
    TagText tag = readTag(opening);
    tag.setNewNameCase(upperCase);
    if (hrefOf(now) != hrefOf(was))
        tag.set(QStringLiteral("href"), hrefOf(now));
    tag.change(QStringLiteral("target"), was.target, now.target);
    tag.change(QStringLiteral("title"), was.toolTip, now.toolTip);
    // An emptied status text leaves both handlers in place; only a non-empty change rewrites them.
    if (now.statusText != was.statusText && !now.statusText.isEmpty()) {
        tag.set(QStringLiteral("OnMouseOver"),
                QStringLiteral("window.status='") + escapeScriptString(now.statusText) + QStringLiteral("'; return true"));
        tag.set(QStringLiteral("OnMouseOut"), QStringLiteral("window.status=' '; return true"));
    }
    return tag.text() + now.linkText + closing;
}

void applyHoverChoices(CSSStyleCollection &styles, bool bold, bool underline) {
    auto hover = styles.Item(QStringLiteral("A:hover"));
    auto link = styles.Item(QStringLiteral("A:link"));
    auto visited = styles.Item(QStringLiteral("A:visited"));
    // If any of the three rules is missing, none is touched, so the rules change together or not
    // at all.
    if (!hover || !link || !visited)
        return;
    if (bold) {
        hover->FontWeight = QStringLiteral("bold");
        link->FontWeight.clear();
        visited->FontWeight.clear();
    }
    if (underline) {
        hover->TextDecoration = QStringLiteral("underline");
        link->TextDecoration = QStringLiteral("none");
        visited->TextDecoration = QStringLiteral("none");
    }
}

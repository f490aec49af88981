#include "dialogs/text/HyperlinkHtml.h"

#include "services/HtmlEscape.h"
#include "services/Insertion.h"
#include "services/Settings.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleState.h"

const char *const kLinkRuleSelectors[3] = {"A:hover", "A:link", "A:visited"};

QString hyperlinkHtml(const HyperlinkChoices &c) {
    const bool upper = settings().TagCaseUpper == 1;
    QString html = upper ? QStringLiteral("<A HREF=\"") : QStringLiteral("<a href=\"");
    html += escapeAttribute(c.url);
    if (c.toAnchor)
        html += QLatin1Char('#') + escapeAttribute(c.anchorName);
    html += QLatin1Char('"');
    if (!c.target.isEmpty())
        html += FormatAttribute(QStringLiteral(" target="), c.target);
    if (!c.statusText.isEmpty()) {
        // The text sits in a script string inside an attribute: both kinds of quote are escaped.
        html += QStringLiteral(" OnMouseOver=\"window.status='") + escapeAttribute(escapeScriptString(c.statusText)) +
                QStringLiteral("'; return true\"");
        html += QStringLiteral(" OnMouseOut=\"window.status=' '; return true\"");
    }
    if (!c.toolTip.isEmpty())
        html += FormatAttribute(QStringLiteral(" title="), c.toolTip);
    html += QLatin1Char('>') + c.linkText + (upper ? QStringLiteral("</A>") : QStringLiteral("</a>"));
    return html;
}

void loadLinkRules() {
    StyleState &s = styleState();
    s.PageStyles = std::make_unique<CSSStyleCollection>();
    const QString sheet = GetStyleSheetText();
    for (const char *selector : kLinkRuleSelectors)
        ParseStyleDefinition(QLatin1String(selector), FindStyleDefinition(QLatin1String(selector), sheet));
}

void applyHoverChoices(CSSStyleCollection &styles, bool bold, bool underline) {
    auto hover = styles.Item(QStringLiteral("A:hover"));
    auto link = styles.Item(QStringLiteral("A:link"));
    auto visited = styles.Item(QStringLiteral("A:visited"));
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

void writeLinkRules(CSSStyleCollection &styles) {
    for (const char *selector : kLinkRuleSelectors) {
        if (auto rule = styles.Item(QLatin1String(selector)))
            rule->GetStyleDefinition();
    }
    for (const char *selector : kLinkRuleSelectors) {
        auto rule = styles.Item(QLatin1String(selector));
        if (!rule || rule->Definition.isEmpty())
            continue;
        QString body = rule->Definition;
        WriteStyleRule(QLatin1String(selector), FormatStyleDefinition(body, 2), true, false);
    }
}

/*
 * Moves the three link rules between the active page's style sheet and the shared style state.
 * Loading replaces PageStyles and parses each selector's definition out of the sheet text. Writing
 * first rebuilds every rule's definition text and then writes back the non-empty ones.
 */
#include "dialogs/text/LinkRules.h"

#include "dialogs/text/HyperlinkHtml.h"
#include "styles/ActiveStyleSheet.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleState.h"

void loadLinkRules() {
    StyleState &s = styleState();
    s.PageStyles = std::make_unique<CSSStyleCollection>();
    const QString sheet = GetStyleSheetText();
    for (const char *selector : kLinkRuleSelectors)
        ParseStyleDefinition(QLatin1String(selector), FindStyleDefinition(QLatin1String(selector), sheet));
}

void writeLinkRules(CSSStyleCollection &styles) {
    for (const char *selector : kLinkRuleSelectors) {
        if (auto rule = styles.Item(QLatin1String(selector)))
            rule->GetStyleDefinition();
    }
    for (const char *selector : kLinkRuleSelectors) {
        auto rule = styles.Item(QLatin1String(selector));
        // A rule that is still empty after rebuilding is skipped rather than written as an empty
        // rule.
        if (!rule || rule->Definition.isEmpty())
            continue;
        QString body = rule->Definition;
        WriteStyleRule(QLatin1String(selector), FormatStyleDefinition(body, 2), true, false);
    }
}

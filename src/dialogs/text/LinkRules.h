#pragma once

class CSSStyleCollection;

// The hyperlink dialog's three link rules (kLinkRuleSelectors) in the active page.

// Reads them into a new PageStyles, with an empty rule for each that the page lacks.
void loadLinkRules();
// Rebuilds the three rules and writes each non-empty one into the active page's STYLE block.
void writeLinkRules(CSSStyleCollection &styles);

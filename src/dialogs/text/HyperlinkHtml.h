#pragma once
#include <QString>

class CSSStyleCollection;

// What the hyperlink dialog gathered.
struct HyperlinkChoices {
    QString url;  // as typed; empty for a link to an anchor of the same page
    bool toAnchor = false;
    QString anchorName;
    QString target;  // frame name, may be empty
    QString statusText;  // shown in the browser's status bar while the mouse is over the link
    QString toolTip;
    QString linkText;
};

// The A element with its tag and attribute names in upper or lower case. Attribute and script
// text is escaped so a quote typed into a box cannot end the value early; the link text is
// written as typed.
QString hyperlinkHtml(const HyperlinkChoices &c, bool upperCase);

// Edit Tag's result for a link element written as `opening`, its text and `closing` (which may
// be empty): only what changed between `was` (the boxes as the tag filled them) and `now` is
// written into the start tag, each other attribute kept as it stands; the text is the link
// text box's.
QString editedHyperlinkHtml(const QString &opening, const QString &closing, const HyperlinkChoices &was,
                            const HyperlinkChoices &now, bool upperCase);

// The three link rules the dialog edits, in the order they are read and written.
extern const char *const kLinkRuleSelectors[3];

// The rules after the hover choices: a ticked box sets hover bold or underline and clears the
// other two rules' weight or sets their decoration to "none"; a clear box changes nothing.
void applyHoverChoices(CSSStyleCollection &styles, bool bold, bool underline);

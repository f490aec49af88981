#pragma once
#include <QString>

#include "services/HtmlColorRuns.h"

// The style-sheet text procedures on the active document window: they read its editor and caption
// and hand the text to StyleSheetText's plain forms. Without an active document they do nothing.

// The style-sheet text of the active document: all of a style-sheet document (its caption ends
// in ".css"), or the inside of a page's first STYLE block.
QString GetStyleSheetText();
// The style sheet of a page `length` characters long read through `pieces`: the inside of the
// first STYLE element before the BODY tag, as a browser's tokenizer finds it (see readPageHead),
// read only as far as that tag; empty when the page never ends it. A STYLE element that first
// stands after the BODY tag is not read: a large page is never read whole to learn that it has none.
QString pageStyleSheetText(const TextPieces &pieces, int length);

// Writes (or with `remove`, deletes) one rule in the active document's editor, as plain text
// through its selection; see styleRuleEdits.
void WriteStyleRule(const QString &selector, const QString &body, bool page, bool remove);

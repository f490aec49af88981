#pragma once
#include <QList>
#include <QString>

#include "services/HtmlColorRuns.h"
#include "styles/CSSstyle.h"

// Reading rules from style-sheet text and writing single rules back, on plain text: the same
// procedures on the active document window are in ActiveStyleSheet.

// A style-sheet document: its caption ends in ".css" in any letter case.
bool isStyleSheetDocument(const QString &caption);

// The whole text of a style-sheet document, or what stands inside a page's first STYLE block
// (empty when the page has none or its closing tag is missing).
QString styleSheetTextOf(const QString &documentText, bool styleSheetDocument);
// The same for a page `length` characters long read through `pieces`, only as far as its first
// STYLE block's end, and never held whole.
QString styleSheetTextOf(const TextPieces &pieces, int length);

// The body of the rule whose whole selector is `selector` (letter case ignored), with TABs and
// line breaks removed; empty when the sheet has no such rule.
QString FindStyleDefinition(const QString &selector, const QString &sheet);

// A rule filled from a body: StyleName, Definition (the body unchanged), the fields it knows and
// ExtraAttributes for the rest.
CSSstyle styleRuleFromDefinition(const QString &selector, const QString &body);
// Adds that rule to PageStyles under its selector and makes it CurrentStyle. When PageStyles
// already holds the selector the first rule stays and CurrentStyle is a rule in no collection.
void ParseStyleDefinition(const QString &selector, const QString &body);

// "12pt" -> number "12", unit "pt"; "bold" -> unit "bold"; "-5px" -> "-5", "px".
void SplitValueAndUnit(const QString &value, QString &unit, QString &number);

// Normalises a body (no line breaks or TABs, no blank after ";") and lays it out: mode 1 one
// declaration a line indented by four blanks after a leading line break (for display), mode 2
// one a line indented by a TAB (for pages), any other mode on one line. Also stores the result
// in `body`.
QString FormatStyleDefinition(QString &body, int mode);

// One change of a text: replace `length` characters from 0-based `start` with `text`.
struct StyleTextEdit {
    int start = 0;
    int length = 0;
    QString text;
};
// The changes that write (or with `remove`, delete) one rule: in a page (`page`) a STYLE block is
// made first when there is none and a new rule goes right after the STYLE start tag; in a style
// sheet a new rule goes at the end. A rule already there gets its braces' content replaced.
// The edits apply one after the other, each to the text the previous one left.
QList<StyleTextEdit> styleRuleEdits(const QString &text, const QString &selector, const QString &body,
                                    bool page, bool remove);
QString applyStyleTextEdits(QString text, const QList<StyleTextEdit> &edits);

#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "styles/CSSStyleCollection.h"
#include "styles/StyleSheetText.h"

// The style manager's work on text: reading every rule of a style sheet, the changes that write
// the edited rules back, applying a class or ID rule, and the preview page of all rules.

// One rule as the manager reads it: the selector without line breaks, TABs or blanks around it,
// and the body on one line.
struct SheetRule {
    QString selector;
    QString body;
};
// The rules in the order they stand. A "{" without its "}" ends the reading.
QList<SheetRule> readSheetRules(const QString &sheet);
// Reads the rules into PageStyles (the first of two with one selector is kept) and gives the
// list's entries: one per rule read, so a selector that stands twice is listed twice.
QStringList loadStyleRules(const QString &sheet);

// The changes that write back every changed rule (Status 1) and delete every removed one
// (Status 2), in the collection's order, into a page's STYLE block (`page`) or a style sheet.
QList<StyleTextEdit> styleWriteBackEdits(const QString &text, const CSSStyleCollection &styles, bool page);

// The text Apply Style writes for the list entry `name` (".x" a class, "#x" an ID, anything else
// a class of that name), in a SPAN or a DIV: around the selection, as an attribute when the caret
// stands inside a tag, or as an empty element.
QString appliedStyleHtml(const QString &name, bool div, const QString &text, int caret, const QString &selected);

// The manager's preview page: every rule that is not removed, each class and ID rule also shown
// on a sample line, then a fixed sample of body text, links, lists and a table.
QString styleManagerPreviewPage(const CSSStyleCollection &styles);

#pragma once
#include <QString>

#include "services/HtmlColorRuns.h"

// Edit Tag: the tag that begins last before the caret is selected and the dialog that makes
// that kind of tag opens with the old tag's values filled in; its result replaces the tag.

enum class EditTagKind { None, Image, Applet, Parameter, Anchor, Body, Font, Rule };

// The tag Edit Tag would take from `text` with the caret at `caret` (CR LF units).
struct EditTagTarget {
    int start = -1;      // offset of the "<"
    int length = 0;      // through the ">" (for an anchor, through its "</A>")
    QString tagText;     // the characters after "<" through the closing ">"
    QString opening;     // the start tag as written, "<" through its ">"
    QString linkText;    // an anchor's text between its tags
    QString closing;     // an anchor's end tag as written; empty without one
    EditTagKind kind = EditTagKind::None;
};

// False when no tag can be taken (empty text, no "<" before the caret, no ">" after it). The
// tag ends at the first ">" outside a quoted value, as a browser ends it (at the first ">" when
// a quote never closes).
bool findEditTag(const QString &text, int caret, EditTagTarget &target);
// The same for a page `length` characters long read through `pieces`: only the stretch around
// the caret that holds the tag (an anchor through its end tag) is read.
bool findEditTag(const TextPieces &pieces, int length, int caret, EditTagTarget &target);
// The kind told by the tag's leading characters, upper-cased; None for every other tag.
EditTagKind editTagKind(const QString &tagText);

// The Edit menu's command on the active page. Shows no message of its own. The dialog shows the
// tag's values as a browser reads them, and its OK writes into the tag only what was changed.
void mnuEditTag_Click();

// Insert Image over the IMG tag that Edit Tag selected, its boxes filled from the tag.
void editSelectedImageTag();

#pragma once
#include <QString>

// Edit Tag: the tag that begins last before the caret is selected and the dialog that makes
// that kind of tag opens with the old tag's values filled in; its result replaces the tag.

enum class EditTagKind { None, Image, Applet, Parameter, Anchor, Body, Font, Rule };

// The tag Edit Tag would take from `text` with the caret at `caret` (CR LF units).
struct EditTagTarget {
    int start = -1;      // offset of the "<"
    int length = 0;      // through the ">" (for an anchor, through its "</A>")
    QString tagText;     // the characters after "<" through the closing ">"
    QString linkText;    // an anchor's text between its tags
    EditTagKind kind = EditTagKind::None;
};

// False when no tag can be taken (empty text, no "<" before the caret, no ">" after it).
bool findEditTag(const QString &text, int caret, EditTagTarget &target);
// The kind told by the tag's leading characters, upper-cased; None for every other tag.
EditTagKind editTagKind(const QString &tagText);
// The value of `attribute` (a name followed by "=", any case) in `tagText`: quoted up to the
// next double quote, else up to the next blank, else up to the tag's last character; "" when
// the attribute is absent.
QString parseTagValue(const QString &tagText, const QString &attribute);

// The Edit menu's command on the active page. Shows no message of its own.
void mnuEditTag_Click();

// Insert Image over the IMG tag that Edit Tag selected, its boxes filled from the tag.
void editSelectedImageTag();

#pragma once
#include <QString>

// Attributes of a tag found by their whole name: "TEXT=" is the TEXT attribute and never the
// tail of "data-text=" or "VLINK=", nor text inside another attribute's value. Letter case is
// ignored; blanks before the name are ignored.

// Position of the name (without its leading blanks) in `tagText` from `from` on, -1 when absent.
int findWholeAttributeName(const QString &tagText, const QString &name, int from = 0);
// The value as TakeAttributeValue reads it (quoted, or up to the next blank), with `remaining`
// receiving the tag text without the attribute and one of its neighbouring blanks; absent, the
// value is empty and the text stays.
QString takeWholeAttribute(const QString &tagText, const QString &name, QString *remaining);
QString wholeAttributeValue(const QString &tagText, const QString &name);

#pragma once
#include <QString>

#include "services/HtmlColorRuns.h"
#include "styles/CSSstyle.h"

// The style wizard's choices as plain values, and what it makes of them: the declarations of one
// rule, the selector, the inline style and the preview page. The window only gathers the values.

struct StyleChoices {
    QString font, fontSize, fontSizeUnit, fontColor, fontCase;
    bool bold = false, italic = false, smallCaps = false;
    bool underline = false, overline = false, strikethrough = false;
    QString vertAlign, horizAlign;
    QString indent, indentUnit, letterSpacing, letterSpacingUnit, lineHeight, lineHeightUnit;
    QString bgColor, bgImage, bgImageTile;
    QString height, heightUnit, width, widthUnit, left, leftUnit, top, topUnit;
    QString position, visibility, zIndex;
};

// "underline " "overline " "line-through" for the ticked boxes, in that order.
QString decorationWordsOf(bool underline, bool overline, bool strikethrough);

// The declarations of the set choices in the fixed property order: one a line indented by a TAB
// (`listFormat`), or on one line separated by blanks. Empty when nothing is set.
QString BuildStyleDefinition(const StyleChoices &c, bool listFormat);

// The selector of the naming page: the chosen element, or the custom name with "." (class) or
// "#" (ID) put in front unless it already starts with it; empty when neither kind is chosen.
enum class StyleNameKind { None, Element, Custom };
QString styleNameOf(StyleNameKind kind, const QString &element, const QString &customName, bool classChosen);

// The wizard's fields of a stored rule. A weight, style or variant of "normal" ticks no box, nor
// does a decoration of "none".
StyleChoices styleChoicesOf(const CSSstyle &rule);
// Stores the choices into a rule, marks it changed and rebuilds its Definition. The selector and
// the declarations the wizard has no field for stay. A "normal" weight, style or variant and a
// "none" decoration whose box stays clear are kept, so an edit never changes what it did not touch.
void storeStyleChoices(CSSstyle &rule, const StyleChoices &c);

// The colour a colour box's text shows (red in the low byte): one of the sixteen colour names
// written exactly so, else the text read as hexadecimal digits (empty reads as light grey).
qint32 styleColorPreview(const QString &text);

// The preview page of one style, shown as the class `name` (a leading "." or "#" dropped).
QString stylePreviewPage(const QString &name, const QString &styleText);

// The inline style written at the caret: around a selection, as an attribute inside a tag, or as
// an empty SPAN.
enum class InlinePlace { AroundSelection, InsideTag, EmptySpan };
// Where an inline style goes for a caret at `caret` of `text` (from 0) with `selected` chosen.
InlinePlace inlineStylePlace(const QString &text, int caret, const QString &selected);
QString inlineStyleHtml(InlinePlace place, const QString &styleText, const QString &selected);
// Whether the caret at `caret` stands inside a tag: the last "<" before it comes after the
// last ">" before it.
bool caretInsideTag(const QString &text, int caret);
// Whether that tag is an end tag ("</p>"), which takes no attributes.
bool caretInsideEndTag(const QString &text, int caret);
// The same for a page `length` characters long read through `pieces`: only the stretch before
// the caret back to the nearest "<" or ">" is read.
bool caretInsideEndTag(const TextPieces &pieces, int length, int caret);

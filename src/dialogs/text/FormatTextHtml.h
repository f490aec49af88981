#pragma once
#include <QString>
#include <array>

// What the Format Text dialog gathers.
struct FormatTextChoices {
    QString face;      // the FACE value as typed; empty writes none
    QString color;     // six hexadecimal digits without "#", as typed; empty writes none
    QString size;      // "Default" or empty writes none; "1 - small" is 1, "7 - large" is 7
    QString position;  // exactly "Subscript" or "Superscript" adds SUB or SUP; anything else nothing
    // The style boxes in nesting order, outermost first: Bold, Italic, Underline,
    // Strikethrough, Typewriter Text, CODE, EM, KBD, SAMP, STRONG, VAR.
    std::array<bool, 11> styles{};
};

struct FormatTextTags {
    QString open;
    QString close;
};

// The FONT tag (when a face, colour or size is given) with the chosen styles and the position
// nested inside it, in upper case. With `fontOnly` the styles and position are left out.
// Values are escaped for their double-quoted attributes.
FormatTextTags formatTextTags(const FormatTextChoices &c, bool fontOnly = false);

// Edit Tag's result for the FONT start tag `source` as written: only the face, colour and size
// that changed between `was` (the boxes as the tag filled them) and `now` are written into it,
// each other attribute kept as it stands.
QString editedFontTag(const QString &source, const FormatTextChoices &was, const FormatTextChoices &now,
                      bool upperCase);

// The number the leading digits of a size text form, after any blanks; 0 without digits
// (a sign is not a digit).
int leadingDigits(const QString &text);

// The preview's point size for a size text; `current` when the text names none.
int formatPreviewPointSize(const QString &sizeText, int current);

// The end tag that closes the FONT start tag ending just before `from` (nested FONT tags
// counted): its position and length in `text`, or -1 and 0 when the page has none.
struct TextRange {
    int start = -1;
    int length = 0;
};
TextRange matchingFontEndTag(const QString &text, int from);

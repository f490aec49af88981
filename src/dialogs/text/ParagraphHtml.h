#pragma once
#include <QString>

// The alignment choices of the paragraph dialog, in the order of its option buttons.
enum class ParagraphAlignment { None = -1, Left = 0, Center, Right, Justify, Indent };

struct TagPair {
    QString open;
    QString close;
};
// A DIV (with `divAlign`) or P block with an ALIGN attribute, or a BLOCKQUOTE for Indent and for
// no choice. Written in upper case; the insertion folds it to the configured case.
TagPair paragraphTags(ParagraphAlignment alignment, bool divAlign);

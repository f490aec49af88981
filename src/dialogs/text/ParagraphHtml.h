#pragma once
#include <QString>

// The alignment choices of the paragraph dialog, in the order of its option buttons.
enum class ParagraphAlignment { None = -1, Left = 0, Center, Right, Justify, Indent };

struct TagPair {
    QString open;
    QString close;
};
// A DIV (when DivAlignOn is 1) or P block with an ALIGN attribute, or a BLOCKQUOTE for Indent and
// for no choice: the same pair the menus' and the Format toolbar's alignment commands write.
// Tags in upper case for the insertion to fold; the alignment word already in the tag case.
TagPair paragraphTags(ParagraphAlignment alignment);

#pragma once
#include <QPair>
#include <QString>

// The alignment choices of the paragraph dialog, in the order of its option buttons.
enum class ParagraphAlignment { None = -1, Left = 0, Center, Right, Justify, Indent };

struct TagPair {
    QString open;
    QString close;
};
// A DIV (with `divAlign`) or P block with an ALIGN attribute, or a BLOCKQUOTE for Indent and for
// no choice: the same pair the menus' and the Format toolbar's alignment commands write. Tags in
// upper case for the insertion to fold; the alignment word already in the tag case.
TagPair paragraphTags(ParagraphAlignment alignment, bool upperCase, bool divAlign);

// The alignment pair for "Left", "Center", "Right" or "Justify": DIV ALIGN with `divAlign`,
// else P ALIGN; the word as keywordInTagCase writes it.
QPair<QString, QString> alignmentPair(const QString &word, bool upperCase, bool divAlign);

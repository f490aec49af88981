#pragma once
#include <QPair>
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

// A fixed keyword value ("Center", "Left") as the configured tag case writes it: the value is
// part of the tag, so lower-case mode lowers it with the tag.
QString keywordInTagCase(const QString &word);
// The alignment pair for "Left", "Center", "Right" or "Justify": DIV ALIGN when DivAlignOn is 1,
// else P ALIGN.
QPair<QString, QString> alignmentPair(const QString &word);

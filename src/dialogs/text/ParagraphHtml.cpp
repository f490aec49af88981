#include "dialogs/text/ParagraphHtml.h"

TagPair paragraphTags(ParagraphAlignment alignment, bool divAlign) {
    QString word;
    switch (alignment) {
    case ParagraphAlignment::Left: word = QStringLiteral("Left"); break;
    case ParagraphAlignment::Center: word = QStringLiteral("Center"); break;
    case ParagraphAlignment::Right: word = QStringLiteral("Right"); break;
    case ParagraphAlignment::Justify: word = QStringLiteral("Justify"); break;
    default: return {QStringLiteral("<BLOCKQUOTE>"), QStringLiteral("</BLOCKQUOTE>")};
    }
    if (divAlign)
        return {QStringLiteral("<DIV ALIGN=\"") + word + QStringLiteral("\">"), QStringLiteral("</DIV>")};
    return {QStringLiteral("<P ALIGN=\"") + word + QStringLiteral("\">"), QStringLiteral("</P>")};
}

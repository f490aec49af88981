#include "dialogs/text/ParagraphHtml.h"

#include "document/TagMenus.h"

TagPair paragraphTags(ParagraphAlignment alignment) {
    QString word;
    switch (alignment) {
    case ParagraphAlignment::Left: word = QStringLiteral("Left"); break;
    case ParagraphAlignment::Center: word = QStringLiteral("Center"); break;
    case ParagraphAlignment::Right: word = QStringLiteral("Right"); break;
    case ParagraphAlignment::Justify: word = QStringLiteral("Justify"); break;
    default: return {QStringLiteral("<BLOCKQUOTE>"), QStringLiteral("</BLOCKQUOTE>")};
    }
    const QPair<QString, QString> tags = alignmentPair(word);
    return {tags.first, tags.second};
}

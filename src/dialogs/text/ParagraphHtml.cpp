/*
 * Maps a paragraph alignment choice to its open and close tags. The four alignments go through
 * alignmentPair, which writes P or DIV with a quoted ALIGN word in the tag case. Anything else,
 * including Indent and None, gives a BLOCKQUOTE pair.
 */
#include "dialogs/text/ParagraphHtml.h"

#include "services/TagCase.h"

TagPair paragraphTags(ParagraphAlignment alignment, bool upperCase, bool divAlign) {
    QString word;
    switch (alignment) {
    case ParagraphAlignment::Left: word = QStringLiteral("Left"); break;
    case ParagraphAlignment::Center: word = QStringLiteral("Center"); break;
    case ParagraphAlignment::Right: word = QStringLiteral("Right"); break;
    case ParagraphAlignment::Justify: word = QStringLiteral("Justify"); break;
    // The BLOCKQUOTE pair is fixed and ignores both upperCase and divAlign.
    default: return {QStringLiteral("<BLOCKQUOTE>"), QStringLiteral("</BLOCKQUOTE>")};
    }
    const QPair<QString, QString> tags = alignmentPair(word, upperCase, divAlign);
    return {tags.first, tags.second};
}

QPair<QString, QString> alignmentPair(const QString &word, bool upperCase, bool divAlign) {
    const QString value = QLatin1Char('"') + keywordInTagCase(word, upperCase) + QLatin1Char('"');
    if (divAlign)
        return {QStringLiteral("<DIV ALIGN=") + value + QLatin1Char('>'), QStringLiteral("</DIV>")};
    return {QStringLiteral("<P ALIGN=") + value + QLatin1Char('>'), QStringLiteral("</P>")};
}

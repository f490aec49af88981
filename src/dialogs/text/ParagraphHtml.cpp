#include "dialogs/text/ParagraphHtml.h"

#include "services/Settings.h"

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

QString keywordInTagCase(const QString &word) { return settings().TagCaseUpper == 1 ? word : word.toLower(); }

QPair<QString, QString> alignmentPair(const QString &word) {
    const QString value = QLatin1Char('"') + keywordInTagCase(word) + QLatin1Char('"');
    if (settings().DivAlignOn == 1)
        return {QStringLiteral("<DIV ALIGN=") + value + QLatin1Char('>'), QStringLiteral("</DIV>")};
    return {QStringLiteral("<P ALIGN=") + value + QLatin1Char('>'), QStringLiteral("</P>")};
}

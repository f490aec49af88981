#pragma once
#include <QList>
#include <QString>
#include <utility>
#include <vector>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/HtmlColorRuns.h"

// The ways the tests read a page a piece at a time: through the editor itself (whole lines, a
// long line in parts, never between a CR and its LF), and through a reader that hands out just
// the characters asked for, so that a piece may end anywhere (between a CR and its LF, inside a
// tag or a word). `box` gets the page; it must outlive the readers.
inline std::vector<std::pair<const char *, TextPieces>> pieceReadersOf(const QString &page, RichTextBox &box) {
    box.setText(page);
    return {
        {"editor", textPiecesOf(&box)},
        {"cut anywhere",
         [page](int pos, int atLeast, int *start) {
             *start = pos;
             return page.mid(pos, qMax(1, atLeast));
         }},
    };
}

// Carets to try on a page: its ends, each one before, at and two after every "<" and ">", and the
// same around one character in every few hundred between.
inline QList<int> caretsAroundTags(const QString &page) {
    const int size = int(page.size());
    QList<int> carets{0, size};
    for (int i = 0; i < size; ++i)
        if (page[i] == QLatin1Char('<') || page[i] == QLatin1Char('>') || i % 293 == 0)
            for (int caret = qMax(0, i - 1); caret <= qMin(size, i + 2); ++caret)
                carets << caret;
    return carets;
}

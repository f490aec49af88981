#pragma once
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

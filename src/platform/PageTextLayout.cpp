#include "platform/PageTextLayout.h"

#include <QTextBlock>
#include <QTextDocument>

PageTextLayout::PageTextLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void PageTextLayout::noteEdit(int from, int removed, int added) {
    noted = true;
    notedFrom = from;
    notedRemoved = removed;
    notedAdded = added;
}

void PageTextLayout::documentChanged(int from, int removed, int added) {
    bool narrowed = false;
    if (noted) {
        noted = false;
        // Widening only moves the start back and the ends on, by the same amount on both sides.
        if (notedFrom >= from && notedFrom + notedRemoved <= from + removed && notedFrom + notedAdded <= from + added) {
            from = notedFrom;
            removed = notedRemoved;
            added = notedAdded;
            narrowed = true;
        }
    }
    if (!narrowed) {
        QPlainTextDocumentLayout::documentChanged(from, removed, added);
        return;
    }
    // The new formats took the edited line's old layout away, and with it the height Qt compares
    // to tell whether the lines below moved: the line counts it keeps per line tell it instead.
    const QTextBlock block = document()->findBlock(from);
    const int linesBefore = block.lineCount();
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
    if (block.isValid() && block.lineCount() != linesBefore)
        emit update(QRectF(0, -document()->documentMargin(), 1e9, 1e9));
}

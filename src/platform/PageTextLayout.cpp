#include "platform/PageTextLayout.h"

PageTextLayout::PageTextLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void PageTextLayout::noteEdit(int from, int removed, int added) {
    noted = true;
    notedFrom = from;
    notedRemoved = removed;
    notedAdded = added;
}

void PageTextLayout::documentChanged(int from, int removed, int added) {
    if (noted) {
        noted = false;
        // Widening only moves the start back and the ends on, by the same amount on both sides.
        if (notedFrom >= from && notedFrom + notedRemoved <= from + removed && notedFrom + notedAdded <= from + added) {
            from = notedFrom;
            removed = notedRemoved;
            added = notedAdded;
        }
    }
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}

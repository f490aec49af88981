#include "platform/PageTextLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

PageTextLayout::PageTextLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void PageTextLayout::noteEdit(int from, int removed, int added) {
    noted = true;
    notedFrom = from;
    notedRemoved = removed;
    notedAdded = added;
}

void PageTextLayout::settleShownFormats(int from, int length) {
    settling = true;
    document()->markContentsDirty(from, length);
    settling = false;
}

void PageTextLayout::documentChanged(int from, int removed, int added) {
    if (settling)
        return;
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
    QTextDocument *doc = document();
    const QTextBlock block = doc->findBlock(from);
    const int linesBefore = block.lineCount();
    if (narrowed && layOutWrappedLine(block, from + removed + added)) {
        // Laid out here: the line keeps its height unless it wraps onto more or fewer lines.
        if (block.lineCount() != linesBefore) {
            emit documentSizeChanged(documentSize());
            emit update(QRectF(0, -doc->documentMargin(), 1e9, 1e9));
        } else {
            emit updateBlock(block);
        }
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
    blocksSeen = doc->blockCount();
    // The new formats took the edited line's old layout away, and with it the height Qt compares
    // to tell whether the lines below moved: the line counts it keeps per line tell it instead.
    if (narrowed && block.isValid() && block.lineCount() != linesBefore)
        emit update(QRectF(0, -doc->documentMargin(), 1e9, 1e9));
}

bool PageTextLayout::layOutWrappedLine(QTextBlock block, int changeEnd) {
    QTextDocument *doc = document();
    const QTextOption option = doc->defaultTextOption();
    const bool wrapsAnywhere = option.wrapMode() == QTextOption::WrapAnywhere ||
                               option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (!wrapsAnywhere || (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators))
        return false;
    if (doc->blockCount() != blocksSeen || !block.isValid() || !block.isVisible() ||
        doc->findBlock(qMax(block.position(), changeEnd - 1)) != block)
        return false;
    // The width the lines wrap at is Qt's to keep; a new width drops every layout, so a
    // neighbouring line that has one was laid out at the width in force.
    qreal lineWidth = -1;
    for (const QTextBlock &near : {block.previous(), block.next()}) {
        if (near.isValid() && near.layout()->lineCount() > 0) {
            lineWidth = near.layout()->lineAt(0).width();
            break;
        }
    }
    if (lineWidth <= 0)
        return false;
    const qreal margin = doc->documentMargin();
    QTextLayout *layout = block.layout();
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
    block.setLineCount(layout->lineCount());
    return true;
}

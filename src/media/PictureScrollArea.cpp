#include "media/PictureScrollArea.h"

#include <QLayout>
#include <algorithm>

namespace {

// Makes `layout` and the layouts within it ask their items again.
void forgetSizes(QLayout *layout) {
    layout->invalidate();
    for (int i = 0; QLayoutItem *item = layout->itemAt(i); ++i)
        if (QLayout *inner = item->layout())
            forgetSizes(inner);
}

}  // namespace

PictureScrollArea::PictureScrollArea(QWidget *picture, QWidget *parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(picture);
}

QSize PictureScrollArea::sizeHint() const {
    // The whole picture, where a scroll area's own hint stops at a few dozen lines of text.
    const int frame = 2 * frameWidth();
    return widget()->size() + QSize(frame, frame);
}

QSize PictureScrollArea::pageSizeShowingWhole(QWidget *page, int least) {
    // The layouts keep the sizes they last asked for, and those of a hidden page hear of no
    // change until it shows: each one from here up to the page asks again now.
    updateGeometry();
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (w->layout())
            forgetSizes(w->layout());
        if (w == page)
            break;
        w->updateGeometry();
    }
    const QSize hint = page->sizeHint();
    const int width = std::max(hint.width(), least);
    return {width, page->hasHeightForWidth() ? page->heightForWidth(width) : hint.height()};
}

#include "media/PictureScrollArea.h"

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

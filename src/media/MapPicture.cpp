/*
 * Shows one picture unscaled at the widget's origin, so positions in the widget are picture
 * pixels. load replaces the picture and sizes the widget to it. draw inverts an outline into the
 * stored picture, so drawing it again erases it.
 */
#include "media/MapPicture.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/PictureFile.h"

MapPicture::MapPicture(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    // Pointer moves are reported without a button held.
    setMouseTracking(true);
    // No size until a picture loads.
    setFixedSize(0, 0);
}

bool MapPicture::load(const QString &path) {
    // A named pipe picked as the picture would hold the window for ever: it is never opened.
    const QImage picture = readPictureFile(path);
    if (picture.isNull())
        return false;
    // Kept in 32-bit form, so drawInverted never has to convert it.
    m_image = picture.convertToFormat(QImage::Format_RGB32);
    setFixedSize(m_image.size());
    update();
    return true;
}

void MapPicture::draw(const Outline &o) {
    drawInverted(m_image, o);
    update();
}

void MapPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void MapPicture::mousePressEvent(QMouseEvent *event) {
    emit MouseDown(event->position().x(), event->position().y());
}

void MapPicture::mouseMoveEvent(QMouseEvent *event) {
    emit MouseMove(event->position().x(), event->position().y());
}

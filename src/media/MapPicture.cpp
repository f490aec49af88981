#include "media/MapPicture.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

MapPicture::MapPicture(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFixedSize(0, 0);
}

bool MapPicture::load(const QString &path) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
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

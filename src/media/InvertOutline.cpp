#include "media/InvertOutline.h"

#include <QPainter>

void drawInverted(QImage &picture, const Outline &o) {
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // The outline's pixels are found on a mask first, so each is inverted exactly once and the
    // same outline drawn again gives every pixel back.
    QImage mask(picture.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        switch (o.kind) {
        case Outline::Circle:
            // A circle of radius 0 is its centre.
            if (o.radius == 0)
                p.drawPoint(o.a);
            else
                p.drawEllipse(o.a, o.radius, o.radius);
            break;
        case Outline::Box:
            // Through both corners clicked, whichever way round.
            p.drawPolyline(QPolygon(QList<QPoint>{o.a, QPoint(o.b.x(), o.a.y()), o.b, QPoint(o.a.x(), o.b.y()), o.a}));
            break;
        case Outline::Edge: p.drawLine(o.a, o.b); break;
        }
    }
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *marks = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        QRgb *pixels = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(marks[x]) != 0)
                pixels[x] ^= 0x00FFFFFF;
    }
}

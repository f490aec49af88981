/*
 * Paints an icon on demand through the stored paint function and caches each pixmap in painted_,
 * under a key made of pixel side, device pixel ratio and mode. paint and pixmap both go through
 * scaledPixmap, and paint first turns the target rect into device pixels. Greyed modes are made
 * from the cached Normal pixmap of the same size.
 */
#include "platform/PaintedIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PaintedIconEngine::PaintedIconEngine(std::function<void(QPainter &)> paint, int logicalSize)
    : paint_(std::move(paint)), logicalSize_(logicalSize) {}

void PaintedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // At ratio 2, a 16x16 rect asks for a 32x32 pixmap, which drawPixmap fits back into the rect.
    const QPixmap pm = scaledPixmap(rect.size() * ratio, mode, state, ratio);
    painter->drawPixmap(rect, pm);
}

QPixmap PaintedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

// The size comes in device pixels; scale is the device pixel ratio it is for.
QPixmap PaintedIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) {
    const int side = qMax(1, qMin(size.width(), size.height()));
    // State is not part of the key, so On and Off share a pixmap. Example: side 32, scale 1.5 and
    // Normal give (32 << 16) | (12 << 4) | 0.
    const quint64 key = (quint64(side) << 16) | (quint64(qRound(scale * 8)) << 4) | quint64(mode);
    if (const auto it = painted_.constFind(key); it != painted_.constEnd())
        return *it;
    QPixmap pm;
    if (mode == QIcon::Normal || mode == QIcon::Active || mode == QIcon::Selected) {
        pm = QPixmap(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Maps logical units onto the pixmap: with logicalSize 16 and side 32, the icon is drawn
        // at twice its size.
        p.scale(qreal(side) / logicalSize_, qreal(side) / logicalSize_);
        paint_(p);
    } else {
        // Greyed as the style greys any icon.
        const QPixmap normal = scaledPixmap(size, QIcon::Normal, QIcon::Off, scale);
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        // Without a QApplication there is no style, and the mode gets the ungreyed Normal pixmap.
        QStyle *style = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
        pm = style ? style->generatedIconPixmap(mode, normal, &option) : normal;
    }
    pm.setDevicePixelRatio(scale);
    painted_.insert(key, pm);
    return pm;
}

QSize PaintedIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State) {
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
}

QList<QSize> PaintedIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {QSize(logicalSize_, logicalSize_), QSize(2 * logicalSize_, 2 * logicalSize_)};
}

QIconEngine *PaintedIconEngine::clone() const { return new PaintedIconEngine(paint_, logicalSize_); }

QString PaintedIconEngine::key() const { return QStringLiteral("PaintedIconEngine"); }

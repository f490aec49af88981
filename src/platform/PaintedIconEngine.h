#pragma once
#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <functional>

class QPainter;

// An icon drawn by code on a square of `logicalSize` units, painted only when a pixmap of it is
// first asked for, at the size asked for. The program makes some hundred icons at start-up for
// toolbars, menus and panels it may never show; painting each at once cost a good part of the
// start-up time.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(std::function<void(QPainter &)> paint, int logicalSize);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    bool isNull() override { return false; }

private:
    std::function<void(QPainter &)> paint_;
    int logicalSize_;
    QHash<quint64, QPixmap> painted_;  // by pixel size and mode
};

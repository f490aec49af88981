#pragma once
#include <QImage>
#include <QWidget>

#include "media/InvertOutline.h"

// The image-map wizard's picture: shown at its own size in pixels under a cross-hair pointer,
// holding the outlines drawn on it, and reporting clicks and pointer moves in picture pixels.
class MapPicture : public QWidget {
    Q_OBJECT
public:
    explicit MapPicture(QWidget *parent = nullptr);

    // Loads the picture anew, wiping every outline; false (keeping the old one) when it cannot be read.
    bool load(const QString &path);
    void draw(const Outline &o);
    const QImage &image() const { return m_image; }
    QSize pictureSize() const { return m_image.size(); }

signals:
    void MouseDown(double x, double y);
    void MouseMove(double x, double y);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

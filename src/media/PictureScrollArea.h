#pragma once
#include <QScrollArea>

// A picture shown at its own size, scrolled where the window is smaller. Its least size stays
// small, so no picture makes the window larger than the screen.
class PictureScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureScrollArea(QWidget *picture, QWidget *parent = nullptr);

    QSize sizeHint() const override;
};

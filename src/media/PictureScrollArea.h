#pragma once
#include <QScrollArea>

// A picture shown at its own size: the area asks for room to show it whole, and scrolls it when
// the window cannot be made that large. Its least size stays small, so no picture makes the
// window larger than the screen.
class PictureScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureScrollArea(QWidget *picture, QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // The size `page` (a widget this area lies in) asks for to show the picture whole at a width
    // of at least `least`, its wrapped texts counted at that width. Asked at once after the
    // picture changed, even while the page is hidden.
    QSize pageSizeShowingWhole(QWidget *page, int least);
};

/*
 * Paints and drives one palette button: a 24-pixel picture and its caption, framed in the
 * highlight colour while the pointer is over it, or filled and framed in the look colour when the
 * look state is 1. Every pointer move reports pointerOver, and a left press followed by a left
 * release inside the button counts as a click, which runs press.
 */
#include "tables/PictureLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kPicture = 24;
constexpr int kPad = 4;

// Red comes from the low byte, green from the next, blue from the third: 0x0000FF is pure red and
// 0xFF0000 pure blue.
QColor fromColorValue(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
}

PictureLabel::PictureLabel(int index, const QString &caption, const QIcon &picture, QWidget *parent)
    : QWidget(parent), Index(index), Caption(caption), Picture(picture) {
    // Tracking delivers moves without a button held, so pointerOver follows the pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void PictureLabel::setHighlightColor(qint32 color) {
    HighlightColor = color;
    update();
}

void PictureLabel::clearHover() {
    if (!Hovered)
        return;
    Hovered = false;
    update();
}

void PictureLabel::press() {
    Selected = true;
    giveSelectedLook();
    emit clicked(Index);
}

void PictureLabel::setLook(qint32 color, bool highlight, int state) {
    LookColor = color;
    LookHighlight = highlight;
    LookState = state;
    update();
}

QSize PictureLabel::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // Across: pad, picture, pad, caption, pad; down: the taller of picture and text, with a pad
    // above and below.
    return QSize(kPad * 3 + kPicture + fm.horizontalAdvance(Caption), std::max(kPicture, fm.height()) + kPad * 2);
}

void PictureLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    const QColor highlight = fromColorValue(HighlightColor);
    if (LookState == 1) {
        QColor fill = fromColorValue(LookColor);
        // A faint fill of the look colour (alpha 40 of 255) under a solid frame of the same
        // colour.
        fill.setAlpha(40);
        p.fillRect(box, fill);
        p.setPen(fromColorValue(LookColor));
        p.drawRect(box);
    } else if (Hovered) {
        p.setPen(highlight);
        p.drawRect(box);
    }
    const int top = (height() - kPicture) / 2;
    Picture.paint(&p, QRect(kPad, top, kPicture, kPicture));
    // The caption takes the highlight colour when hovered or when the look asks for it, otherwise
    // the palette's text colour.
    p.setPen(Hovered || LookHighlight ? highlight : palette().color(QPalette::WindowText));
    p.drawText(QRect(kPad * 2 + kPicture, 0, width() - kPad * 3 - kPicture, height()), Qt::AlignVCenter | Qt::AlignLeft,
               Caption);
}

void PictureLabel::pointerCame() {
    if (!Hovered) {
        Hovered = true;
        update();
    }
    // Emitted on every move, while a repaint happens only on the first.
    emit pointerOver(Index);
}

void PictureLabel::enterEvent(QEnterEvent *) { pointerCame(); }

void PictureLabel::mouseMoveEvent(QMouseEvent *) { pointerCame(); }

void PictureLabel::mousePressEvent(QMouseEvent *event) {
    Pressed = event->button() == Qt::LeftButton;
}

void PictureLabel::mouseReleaseEvent(QMouseEvent *event) {
    // A press with another button, one that began elsewhere, or a release outside the button makes
    // no click.
    const bool click = Pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    Pressed = false;
    if (click)
        press();
}

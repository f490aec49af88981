#include "services/ColorSwatchLabel.h"

#include <QMouseEvent>

#include "platform/Conversions.h"
#include "services/CColor.h"
#include "services/ServiceState.h"

ColorSwatchLabel::ColorSwatchLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent) {
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
}

bool ColorSwatchLabel::pickColor(QString *hex, qint32 *value) {
    CColor color;
    color.SelectColor(m_shown);
    if (services().ColorDialogCancelled)
        return false;
    showColor(color.ColorInt);
    clear();
    if (hex)
        *hex = color.ColorHex;
    if (value)
        *value = color.ColorInt;
    return true;
}

void ColorSwatchLabel::showColor(qint32 value) {
    m_shown = colorFromValue(value);
    QPalette p = palette();
    p.setColor(QPalette::Window, m_shown);
    setPalette(p);
}

void ColorSwatchLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

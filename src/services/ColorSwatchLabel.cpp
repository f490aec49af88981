/*
 * A clickable colour swatch. A left-button release inside the label emits clicked. pickColor runs
 * the colour dialog at the colour last shown and, when a colour is chosen, paints it as the
 * background and drops the caption. fillSwatch sets the background and picks a black or white
 * caption by relative luminance.
 */
#include "services/ColorSwatchLabel.h"

#include <QMouseEvent>

#include <cmath>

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
    // The dialog reports a cancel through the shared ColorDialogCancelled flag, which is read
    // right after it returns.
    color.SelectColor(m_shown);
    if (services().ColorDialogCancelled)
        return false;
    showColor(color.ColorInt);
    // showColor keeps the caption, and a picked colour replaces it, so the label is cleared after
    // the fill.
    clear();
    if (hex)
        *hex = color.ColorHex;
    if (value)
        *value = color.ColorInt;
    return true;
}

void ColorSwatchLabel::showColor(qint32 value) {
    m_shown = colorFromValue(value);
    fillSwatch(this, m_shown);
}

void fillSwatch(QWidget *swatch, const QColor &colour) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    // Whichever of black and white stands out more from the colour, by its relative luminance:
    // a caption on navy must be light, one on magenta or yellow dark.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    // Pure yellow gives 0.2126 + 0.7152 = 0.93, above 0.179, so its caption is black. Navy (0, 0,
    // 0.5) gives about 0.0722 × 0.214 = 0.015, so its caption is white.
    p.setColor(QPalette::WindowText, luminance > 0.179 ? Qt::black : Qt::white);
    swatch->setPalette(p);
    swatch->setAutoFillBackground(true);
}

void ColorSwatchLabel::mouseReleaseEvent(QMouseEvent *event) {
    // A press that is dragged off the label before release emits nothing. The base handler runs in
    // every case.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

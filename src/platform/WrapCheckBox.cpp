/*
 * Paints a check box whose caption wraps at the widget's width. textRect measures the caption
 * below its left edge, and both heightForWidth and paintEvent use it, so the height asked for
 * matches the lines drawn. sizeHint picks a width of at most about forty average characters, and
 * the layout then asks heightForWidth for the height.
 */
#include "platform/WrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
// The width asked for: about forty characters, so the caption wraps rather than widening a dialog.
constexpr int kPreferredCharacters = 40;
}

WrapCheckBox::WrapCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent) {
    // A fixed height that depends on width: the layout gives the height heightForWidth returns for
    // the width it assigns.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapCheckBox::textLeft() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

QRect WrapCheckBox::textRect(int width) const {
    const int left = textLeft();
    // The unbounded height lets boundingRect report every wrapped line. The width is kept at 1 or
    // more, so a widget narrower than textLeft still measures.
    const QRect bounds(left, 0, std::max(1, width - left), QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(bounds, kTextFlags, text());
}

int WrapCheckBox::heightForWidth(int width) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    return std::max(indicator, textRect(width).height()) + 2;  // room for the focus frame
}

QSize WrapCheckBox::sizeHint() const {
    // The +2 matches the focus frame room; a short caption keeps its own one-line width instead of
    // the forty-character one.
    const int oneLine = textLeft() + fontMetrics().horizontalAdvance(text()) + 2;
    const int width = std::min(oneLine, textLeft() + fontMetrics().averageCharWidth() * kPreferredCharacters);
    return {width, heightForWidth(width)};
}

// The layout never shrinks the box below its hint.
QSize WrapCheckBox::minimumSizeHint() const { return sizeHint(); }

void WrapCheckBox::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect caption = textRect(width());
    // The box stands level with the first line of the caption.
    QStyleOptionButton box = option;
    const int boxWidth = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int boxHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // For example, a 16-pixel line and a 13-pixel box give an offset of 1; a box taller than the
    // line sits at the caption's top.
    box.rect = QRect(0, caption.top() + std::max(0, (fontMetrics().height() - boxHeight) / 2), boxWidth, boxHeight);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, kTextFlags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(-1, 0, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// A press anywhere in the widget, wrapped lines included, toggles the box.
bool WrapCheckBox::hitButton(const QPoint &pos) const { return rect().contains(pos); }

#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

// True when a button's or a one-line label's caption shows whole in the room its widget has now,
// as the style lays the caption out.
inline bool captionFits(const QWidget *w) {
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        return b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() <= room.width();
    }
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->fontMetrics().size(Qt::TextShowMnemonic, l->text()).width() <= l->contentsRect().width();
    return true;
}

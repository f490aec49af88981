#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/Conversions.h"

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent)
    : QWidget(parent), buddy(buddy), minimum(minimum), maximum(maximum) {
    auto *up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    auto *down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    // The arrows are for the mouse: Tab goes from box to box, past them.
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::stepBy(int steps) {
    // Reckoned in double: the box is free text, and a number beyond int ("99999999999", or one
    // step past 2147483647) steps to the nearer end of the range instead of overflowing.
    const double next = std::trunc(leadingNumber(buddy->text())) + steps;
    buddy->setText(QString::number(int(std::clamp(next, double(minimum), double(std::max(minimum, maximum))))));
    emit changed();
}

/*
 * Builds the white heading band, a bold heading over a word-wrapped sub-heading, and stacks a
 * dialog as band, fields, stretch and button row. The dialog's own layout has no margins, so the
 * band runs edge to edge while fields and buttons carry their own 12-pixel side margins.
 */
#include "platform/HeadingBand.h"
#include "platform/ButtonRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

HeadingBand::HeadingBand(const QString &heading, const QString &subHeading, QWidget *parent) : QLabel(parent) {
    setObjectName(QStringLiteral("lblHeadingBkg"));
    // Without auto-fill, the label leaves its background unpainted and the white Window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    lblHeading = new QLabel(heading, this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    lblHeading->setFont(bold);
    lblSubHeading = new QLabel(subHeading, this);
    lblSubHeading->setObjectName(QStringLiteral("lblSubHeading"));
    lblSubHeading->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    // The sub-heading keeps 600 twips (about 40 pixels) clear of the right edge.
    layout->setContentsMargins(12, 8, 40, 8);
    layout->addWidget(lblHeading);
    layout->addWidget(lblSubHeading);
}

void layOutBandedDialog(QDialog *dialog, HeadingBand *band, QLayout *fields, const ButtonRow &row) {
    fields->setContentsMargins(12, 8, 12, 0);
    QHBoxLayout *buttons = row.line();
    buttons->setContentsMargins(12, 0, 12, 8);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(band);
    layout->addLayout(fields);
    // The stretch takes any extra height, keeping the buttons at the bottom when the dialog grows.
    layout->addStretch();
    layout->addLayout(buttons);
}

/*
 * Creates a dialog's OK, Cancel and Help buttons on a parent and arranges them. makeButtonRow
 * builds only the buttons given a name and sets how they answer Enter; line() and column() then
 * add whichever exist to a new, unparented layout that the caller installs.
 */
#include "platform/ButtonRow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ButtonRow makeButtonRow(QWidget *parent, const char *okName, const char *cancelName, const char *helpName,
                        const QString &helpTip, EnterKey enter) {
    ButtonRow row;
    // With PressesNothing, autoDefault is cleared on OK and Cancel so that even a focused one
    // ignores Enter; DialogDecides changes neither flag.
    const bool noEnter = enter == EnterKey::PressesNothing;
    if (okName) {
        row.ok = new QPushButton(QStringLiteral("&OK"), parent);
        row.ok->setObjectName(QLatin1String(okName));
        if (enter == EnterKey::PressesOK)
            row.ok->setDefault(true);
        else if (noEnter)
            row.ok->setAutoDefault(false);
    }
    if (cancelName) {
        row.cancel = new QPushButton(QStringLiteral("&Cancel"), parent);
        row.cancel->setObjectName(QLatin1String(cancelName));
        if (noEnter)
            row.cancel->setAutoDefault(false);
    }
    if (helpName) {
        row.help = new QToolButton(parent);
        row.help->setObjectName(QLatin1String(helpName));
        row.help->setText(QStringLiteral("?"));
        if (!helpTip.isEmpty())
            row.help->setToolTip(helpTip);
    }
    return row;
}

QHBoxLayout *ButtonRow::line() const {
    auto *layout = new QHBoxLayout;
    if (help)
        layout->addWidget(help);
    // The stretch pushes OK and Cancel to the right edge.
    layout->addStretch();
    if (ok)
        layout->addWidget(ok);
    if (cancel)
        layout->addWidget(cancel);
    return layout;
}

QVBoxLayout *ButtonRow::column() const {
    auto *layout = new QVBoxLayout;
    if (ok)
        layout->addWidget(ok);
    if (cancel)
        layout->addWidget(cancel);
    layout->addStretch();
    if (help)
        layout->addWidget(help, 0, Qt::AlignRight);
    return layout;
}

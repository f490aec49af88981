/*
 * Lays out the frame of a paged wizard on a dialog and returns the widgets it made in a
 * WizardPages. No signals are connected here, so paging, the Previous and Next actions, Cancel and
 * Help are left to whoever holds the struct.
 */
#include "effects/WizardPages.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ButtonRow.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"

WizardPages makeWizardPages(QDialog *dialog, int count, const char *pageName) {
    WizardPages w;
    w.band = new HeadingBand(QString(), QString(), dialog);
    w.band->setObjectName(QStringLiteral("lblHeaderBkg"));
    w.stack = new QStackedWidget(dialog);
    for (int i = 0; i < count; ++i) {
        auto *page = new QWidget(w.stack);
        // Example: pageName "picPage" with count 3 gives "picPage(0)", "picPage(1)" and
        // "picPage(2)".
        page->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(pageName)).arg(i));
        w.stack->addWidget(page);
        // pages is in the same order as the stack's indexes, so pages[i] is stack page i.
        w.pages << page;
    }
    w.previous = named(new QPushButton(QStringLiteral("<< &Previous"), dialog), "cmdPrevious");
    w.previous->setAutoDefault(false);
    w.previous->setEnabled(false);
    w.next = named(new QPushButton(QStringLiteral("&Next >>"), dialog), "cmdNext");
    // Next is the default button, so Enter on a page presses Next.
    w.next->setDefault(true);
    const ButtonRow row = makeButtonRow(dialog, nullptr, "cmdCancel", "cmdHelp", QStringLiteral("Click here for help"),
                                        EnterKey::DialogDecides);
    w.cancel = row.cancel;
    // Without this, focus on Cancel could make it the auto default and take Enter away from Next.
    w.cancel->setAutoDefault(false);
    w.help = row.help;

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 8);
    buttons->addWidget(w.help);
    buttons->addStretch();
    buttons->addWidget(w.previous);
    buttons->addWidget(w.next);
    buttons->addWidget(w.cancel);
    // The layout is installed on the dialog itself; per Qt, a dialog that already has a layout
    // keeps it and Qt warns.
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(w.band);
    layout->addWidget(w.stack, 1);
    layout->addLayout(buttons);
    return w;
}

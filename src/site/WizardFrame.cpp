/*
 * Builds the two site wizards' common dialog and turns Next and Previous clicks into a counter
 * change followed by the subclass's step display. A heading band sits on top, the stacked page
 * panels fill the middle, and a button row sits below a rule. Subclasses add panels through
 * addPage during construction, then drive everything from showCurrentStep, which reads the public
 * CurrentPage counter. Previous consults mayGoBack before lowering the counter. Subclasses that
 * refuse a step lower the counter themselves, so the next Next press returns to the same step.
 */
#include "site/WizardFrame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"

// The fixed-size hint and the missing minimise and maximise buttons keep the wizard at the size
// the subclass gives it.
WizardFrame::WizardFrame(const char *name, bool withHelp, QWidget *parent) : QDialog(parent) {
    setObjectName(QLatin1String(name));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblHeadingBkg = new HeadingBand(QString(), QString(), this);
    lblHeading = lblHeadingBkg->lblHeading;
    lblHeadingText = named(lblHeadingBkg->lblSubHeading, "lblHeadingText");
    pages = new QStackedWidget(this);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    cmdPrevious = named(new QPushButton(QStringLiteral("<< &Previous"), this), "cmdPrevious");
    cmdPrevious->setEnabled(false);
    cmdNext = named(new QPushButton(QStringLiteral("&Next >>"), this), "cmdNext");
    cmdNext->setDefault(true);
    // Cancel and, only when withHelp is true, Help come from the shared button row; cmdHelp stays
    // null otherwise, which is why both uses below test it.
    const ButtonRow row = makeButtonRow(this, nullptr, "cmdCancel", withHelp ? "cmdHelp" : nullptr, kHelpTip,
                                        EnterKey::DialogDecides);
    cmdCancel = row.cancel;
    cmdHelp = row.help;

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 8);
    if (cmdHelp)
        buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdPrevious);
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdCancel);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(lblHeadingBkg);
    all->addWidget(pages, 1);
    all->addWidget(rule);
    all->addLayout(buttons);

    // Next and Previous only change the counter and call showCurrentStep; closing the dialog on
    // success is left to each subclass, while Cancel always rejects.
    connect(cmdNext, &QPushButton::clicked, this, &WizardFrame::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &WizardFrame::cmdPrevious_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (cmdHelp)
        connect(cmdHelp, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
}

// Panels join the stack in call order, and bringToFront selects them by pointer, so their order
// has no meaning here.
QWidget *WizardFrame::addPage(const QString &name) {
    auto *page = new QWidget(pages);
    page->setObjectName(name);
    pages->addWidget(page);
    return page;
}

void WizardFrame::bringToFront(QWidget *page) { pages->setCurrentWidget(page); }

void WizardFrame::setHeadings(const QString &heading, const QString &explanation) {
    lblHeading->setText(heading);
    lblHeadingText->setText(explanation);
}

// No upper bound is kept here; the subclass decides what a counter past its last step means.
void WizardFrame::cmdNext_Click() {
    ++CurrentPage;
    showCurrentStep();
}

// The step is shown again even when going back was refused, so the front panel and buttons are
// refreshed either way.
void WizardFrame::cmdPrevious_Click() {
    if (mayGoBack())
        --CurrentPage;
    showCurrentStep();
}

// The label wraps its text, so long explanations fit the panel's width instead of widening the
// fixed-size dialog.
QLabel *wrappedLabel(QWidget *parent, const char *name, const QString &text) {
    auto *label = named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

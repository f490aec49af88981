/*
 * Runs a three-page wizard for a personal greeting: the question that asks for the visitor's name
 * and how it is asked, the greeting text, and whether to show the visit count and the last visit.
 * CurrentPage holds the page number. Next and Previous change it, and ChangePage shows that page,
 * checks the text needed to get there, and may write a corrected number back through its reference
 * parameter. Page 4 stands for Done: the choices go through the generator into the shared pending
 * head and body strings, which are then handed to the previewer.
 */
#include "effects/frmPersonalize.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/WizardPages.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/FormUnits.h"
#include "platform/HeadingBand.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "services/ServiceState.h"

namespace {

// Used for the longer explanations, which get no object name.
QLabel *wrapped(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmPersonalize::frmPersonalize(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPersonalize"));
    setWindowTitle(QStringLiteral("Personal Greeting"));

    const WizardPages wizard = makeWizardPages(this, 3, "Picture1");
    lblHeaderBkg = wizard.band;
    lblHeading = lblHeaderBkg->lblHeading;
    lblHeadingText = lblHeaderBkg->lblSubHeading;
    lblHeadingText->setObjectName(QStringLiteral("lblHeadingText"));
    pages = wizard.stack;
    std::copy(wizard.pages.begin(), wizard.pages.end(), Picture1.begin());
    cmdPrevious = wizard.previous;
    cmdNext = wizard.next;
    cmdCancel = wizard.cancel;
    cmdHelp = wizard.help;

    // Page 1: asking for the name.
    QWidget *p1 = Picture1[0];
    txtFormText = named(new QLineEdit(p1), "txtFormText");
    cboAskMethod = named(new QComboBox(p1), "cboAskMethod");
    auto *page1 = new QVBoxLayout(p1);
    page1->addWidget(new QLabel(QStringLiteral("Ask the visitor for their name:"), p1));
    page1->addWidget(wrapped(QStringLiteral("Specify the text to appear when asking the visitor for their name.  For "
                                            "example, \"Please enter your name\""),
                             p1));
    page1->addWidget(txtFormText);
    auto *method = new QHBoxLayout;
    method->addWidget(new QLabel(QStringLiteral("Ask the visitor using a:"), p1));
    method->addWidget(cboAskMethod);
    method->addStretch();
    page1->addLayout(method);
    page1->addStretch();

    // Page 2: the greeting.
    QWidget *p2 = Picture1[1];
    txtGreeting = named(new QLineEdit(p2), "txtGreeting");
    auto *page2 = new QVBoxLayout(p2);
    page2->addWidget(new QLabel(QStringLiteral("Greeting:"), p2));
    page2->addWidget(wrapped(QStringLiteral("When the visitor returns to your Web page they will be greeted with their "
                                            "name.  You can make the greeting say something friendly like \"Hello, "
                                            "John\", for example."),
                             p2));
    page2->addWidget(new QLabel(QStringLiteral("Specify the text to appear when greeting the visitor:"), p2));
    auto *greeting = new QHBoxLayout;
    greeting->addWidget(txtGreeting);
    greeting->addWidget(new QLabel(QStringLiteral("Example: \"Hello\""), p2));
    page2->addLayout(greeting);
    page2->addStretch();

    // Page 3: the visit count and the last visit.
    QWidget *p3 = Picture1[2];
    auto *frame = new QGroupBox(QStringLiteral("Time of last visit and number of visits"), p3);
    chkVisits = named(new QCheckBox(QStringLiteral("Show the number of times the user has visited your Web page"), frame),
                      "chkVisits");
    chkLastVisit = named(
        new QCheckBox(QStringLiteral("Show the date and time of the user's last visit to your Web page"), frame), "chkLastVisit");
    auto *boxes = new QVBoxLayout(frame);
    boxes->addWidget(chkVisits);
    boxes->addWidget(chkLastVisit);
    auto *page3 = new QVBoxLayout(p3);
    page3->addWidget(wrapped(QStringLiteral("To show additional information to your visitor check the boxes below."), p3));
    page3->addWidget(frame);
    page3->addStretch();

    connect(cmdNext, &QPushButton::clicked, this, &frmPersonalize::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmPersonalize::cmdPrevious_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPersonalize::cmdCancel_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmPersonalize::cmdHelp_Click);

    Form_Load();
}

// Fills the ask-method list, sets the default texts and the heading, which stays the same on every
// page, and shows page 1 with Previous disabled. The question text is selected so that typing
// replaces the default.
void frmPersonalize::Form_Load() {
    cboAskMethod->addItem(QStringLiteral("Popup box"));
    cboAskMethod->addItem(QStringLiteral("Web page Form"));
    cboAskMethod->setCurrentIndex(0);
    txtFormText->setText(QStringLiteral("Please enter your name:"));
    txtGreeting->setText(QStringLiteral("Hello, "));
    lblHeading->setText(QStringLiteral("Personalize your Web page"));
    lblHeadingText->setText(QStringLiteral("Display your visitor's name when they visit your Web page.  Also, show how many "
                                           "times they've visited your page and the date and time of their last visit."));
    cmdPrevious->setEnabled(false);
    pages->setCurrentWidget(Picture1[0]);
    txtFormText->selectAll();
    CurrentPage = 1;
    fitDialogSize(this, QSize(px(6795), px(4380)));
}

// intCurrentPage is taken by reference so a failed check can put the caller's counter back: Next
// from page 1 with an empty question leaves it at 1, and Next from page 2 with an empty greeting
// leaves it at 2, with the stack unchanged in both cases. Going back from page 3 to 2 runs the
// question check again, which passes because page 2 could only be reached with the question
// filled.
void frmPersonalize::ChangePage(qint16 &intCurrentPage) {
    switch (intCurrentPage) {
    case 1:
        pages->setCurrentWidget(Picture1[0]);
        cmdPrevious->setEnabled(false);
        txtFormText->setFocus();
        break;
    case 2:
        if (txtFormText->text().isEmpty()) {
            prompts().message(QStringLiteral("Please enter text for the name entry form in the box below."));
            txtFormText->setFocus();
            intCurrentPage = 1;
            break;
        }
        // Restores the Next caption after a return from page 3, where it reads Done.
        cmdNext->setText(QStringLiteral("&Next >>"));
        cmdPrevious->setEnabled(true);
        pages->setCurrentWidget(Picture1[1]);
        txtGreeting->selectAll();
        txtGreeting->setFocus();
        break;
    case 3:
        if (txtGreeting->text().isEmpty()) {
            prompts().message(QStringLiteral("Please enter text for the greeting in the box below."));
            txtGreeting->setFocus();
            intCurrentPage = 2;
            break;
        }
        cmdNext->setText(QStringLiteral("&Done"));
        pages->setCurrentWidget(Picture1[2]);
        break;
    // Done keeps the counter at 3, so the wizard stays on the last page if the dialog remains open
    // after the hand-over.
    case 4:
        intCurrentPage = 3;
        CreateHTMLcode();
        handOverEffect(this, EffectPersonalGreeting, services().PendingHeadHtml, services().PendingBodyHtml);
        break;
    // Counts below 1 are ignored; Previous is disabled on page 1.
    default: break;
    }
}

// Gathers the texts and switches as the generator takes them; the ask method is passed as its
// visible text, Popup box or Web page Form.
GreetingChoices frmPersonalize::choices() const {
    GreetingChoices c;
    c.question = txtFormText->text();
    c.greeting = txtGreeting->text();
    c.askMethod = cboAskMethod->currentText();
    c.showVisits = chkVisits->isChecked();
    c.showLastVisit = chkLastVisit->isChecked();
    return c;
}

// The leading :: calls the free generator rather than this member.
void frmPersonalize::CreateHTMLcode() {
    const EffectCode code = ::CreateHTMLcode(choices());
    services().PendingHeadHtml = code.head;
    services().PendingBodyHtml = code.body;
}

void frmPersonalize::cmdNext_Click() {
    ++CurrentPage;
    ChangePage(CurrentPage);
}

void frmPersonalize::cmdPrevious_Click() {
    --CurrentPage;
    ChangePage(CurrentPage);
}

void frmPersonalize::cmdCancel_Click() { reject(); }

// The help topic is set on each click; the constructor sets none.
void frmPersonalize::cmdHelp_Click() {
    setHelpTopic(this, 43);
    sendHelpKey(this);
}

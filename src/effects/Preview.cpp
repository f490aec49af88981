/*
 * Shows the code a wizard left pending and lets the user insert it or go back. The constructor
 * calls Form_Load, which writes services().PendingHeadHtml and PendingBodyHtml to a scratch page
 * and points the embedded browser at it before the dialog is shown. A caller can then block in
 * waitUntilLoaded until that page is ready. Insert passes effects().PendingEffectId and the same
 * pending code through effectInsertion to InsertHtmlInPage and ends with Inserted. Edit and Esc
 * end with EditAgain.
 */
#include "effects/Preview.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "effects/EffectBrowser.h"
#include "effects/EffectHandOver.h"
#include "effects/EffectScratchFiles.h"
#include "effects/WebBrowserView.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"

Preview::Preview(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Preview"));
    // Leaves the close box but takes away the minimise and maximise buttons.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    lblHeaderBkg = new HeadingBand(QStringLiteral("Special Effect Previewer"),
                                   QStringLiteral("View the preview of your special effect below.  You can go back and edit "
                                                  "the special effect or insert it into your Web page."),
                                   this);
    lblHeaderBkg->setObjectName(QStringLiteral("lblHeaderBkg"));
    lblHeading = lblHeaderBkg->lblHeading;
    lblSubHeading = lblHeaderBkg->lblSubHeading;

    WebBrowser1 = createEffectBrowser(this);
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));

    cmdPrevious = new QPushButton(QStringLiteral("<< &Edit special effect"), this);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdPrevious->setAutoDefault(false);
    cmdInsert = new QPushButton(QStringLiteral("&Insert into Web page"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdInsert->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 8);
    buttons->addWidget(cmdPrevious);
    buttons->addStretch();
    buttons->addWidget(cmdInsert);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeaderBkg);
    auto *browser = new QVBoxLayout;
    browser->setContentsMargins(12, 8, 12, 8);
    browser->addWidget(WebBrowser1->widget(), 1);
    layout->addLayout(browser, 1);
    layout->addLayout(buttons);
    // The size is fixed from twips, so the browser area cannot be resized.
    setFixedSize(twipsToPixelsX(7590), twipsToPixelsY(6900));

    connect(cmdInsert, &QPushButton::clicked, this, &Preview::cmdInsert_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &Preview::cmdPrevious_Click);
    // Navigation starts here, so loading is under way before any caller shows the dialog or waits
    // on it.
    Form_Load();
}

void Preview::Form_Load() {
    pagePath = writeEffectPreviewPage(services().PendingHeadHtml, services().PendingBodyHtml);
    WebBrowser1->navigate(pagePath);
}

void Preview::waitUntilLoaded(int limitMs) {
    QEventLoop loop;
    // The load callback may run after this function has returned and the loop is gone; the guard
    // then reads null and no quit is sent to a dead object.
    QPointer<QEventLoop> guard(&loop);
    // The page may load after the wait has given up: the flag outlives this call.
    const auto done = std::make_shared<bool>(false);
    WebBrowser1->whenLoaded([done, guard](bool) {
        *done = true;
        if (guard)
            guard->quit();
    });
    // whenLoaded may call back at once when the page is already loaded; in that case there is
    // nothing to wait for and no busy cursor is shown.
    if (*done)
        return;
    // The timer is parented to the loop, so it is dropped with the loop if the page loads first.
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Keys and clicks are held back while waiting, but paint and load events still run, so the
    // page can finish and quit the loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

void Preview::cmdInsert_Click() {
    // The pending effect's id goes with its code, so effectInsertion can shape the code for that
    // kind of effect.
    EffectInsertion code =
        effectInsertion(effects().PendingEffectId, services().PendingHeadHtml, services().PendingBodyHtml);
    InsertHtmlInPage(code.head, code.body);
    // Inserted equals QDialog::Accepted, so exec() returns the same value a plain accept would.
    done(Inserted);
}

void Preview::cmdPrevious_Click() { done(EditAgain); }

void Preview::keyPressEvent(QKeyEvent *event) {
    // Esc goes back to the wizard, as the Edit button does; only the close box just closes.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdPrevious_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

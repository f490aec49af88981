/*
 * Checks that each text dialog's Help button opens the help window on a page of its own. Each
 * table row pairs a dialog name with a factory and the object name of its help button. The test
 * clicks the button, lets the F1 key press it sends be processed, then inspects the `HelpWindow`
 * instance and records its topic, so no two dialogs may share one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>
#include <QToolButton>
#include <functional>
#include <memory>

#include "dialogs/text/Anchor1.h"
#include "dialogs/text/Bulleted.h"
#include "dialogs/text/Convert.h"
#include "dialogs/text/DateTime.h"
#include "dialogs/text/Descriptive.h"
#include "dialogs/text/FormatChar.h"
#include "dialogs/text/Numbered.h"
#include "dialogs/text/frmHorizLine.h"
#include "dialogs/text/frmHyperlink.h"
#include "dialogs/text/frmMailTo.h"
#include "dialogs/text/frmScriptTags.h"
#include "platform/HelpWindow.h"
#include "support/TestDocument.h"

namespace {

// One factory per dialog type, all with the same signature, so a single std::function column can
// build any of them.
template <class D>
std::unique_ptr<QDialog> make() {
    return std::make_unique<D>();
}

// The name labels failure messages. The button name varies by dialog (Command8, cmdHelp,
// Command5), so each row carries its own.
struct HelpCase {
    const char *dialog;
    std::function<std::unique_ptr<QDialog>()> create;
    const char *helpButton;
};

// Every text dialog with a Help button.
const HelpCase kHelpCases[] = {
    {"frmHyperlink", make<frmHyperlink>, "Command8"}, {"Anchor1", make<Anchor1>, "cmdHelp"},
    {"frmMailTo", make<frmMailTo>, "cmdHelp"},       {"frmHorizLine", make<frmHorizLine>, "Command8"},
    {"frmScriptTags", make<frmScriptTags>, "cmdHelp"}, {"Numbered", make<Numbered>, "cmdHelp"},
    {"Bulleted", make<Bulleted>, "cmdHelp"},         {"Descriptive", make<Descriptive>, "cmdHelp"},
    {"FormatChar", make<FormatChar>, "Command5"},    {"DateTime", make<DateTime>, "Command8"},
    {"Convert", make<Convert>, "Command5"},
};

// Topic 0 counts as the contents page rather than a dialog's own page. The collected topics must
// all differ. Deleting the window after each row means the next dialog's check does not look at
// the previous window.
TEST(DialogHelp, EveryHelpButtonOpensAPageAboutItsDialog) {
    installHelpKey();
    QList<int> topics;
    for (const HelpCase &c : kHelpCases) {
        TestDocument doc(page("x"));
        std::unique_ptr<QDialog> dialog = c.create();
        dialog->show();
        dialog->findChild<QToolButton *>(c.helpButton)->click();
        QApplication::processEvents();  // the button sends F1 as a key press
        HelpWindow *help = HelpWindow::instance();
        ASSERT_TRUE(help) << c.dialog;
        EXPECT_NE(help->topic(), 0) << c.dialog << " shows the contents, not a page of its own";
        EXPECT_FALSE(help->txtHelp->toPlainText().contains("There is no help page")) << c.dialog << " topic " << help->topic();
        EXPECT_FALSE(topics.contains(help->topic())) << c.dialog << " shares topic " << help->topic();
        topics << help->topic();
        delete help;
    }
}

}  // namespace

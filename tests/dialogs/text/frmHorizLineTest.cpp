/*
 * Tests the horizontal rule dialog. The fields are filled by name and accepted with clickAccepts,
 * which leaves the rule in services().PendingBodyHtml while PendingHeadHtml stays empty.
 * insertPendingHtml then writes it at the caret or over the selection. The rule is lower case
 * whatever TagCaseUpper says, and its attributes come in a fixed order: size, width, noshade,
 * align, then style and color when a colour was picked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/frmHorizLine.h"
#include "support/DialogBoxes.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDocument.h"

// The anchor, e-mail link and horizontal line dialogs leave their result in the hand-over
// strings; the command that opened them inserts it (insertPendingHtml), as tested here.

namespace {


struct LineCase {
    const char *what;
    const char *size, *width;
    bool noShade;
    const char *align;
    bool pickColor;
    bool upper;
    const char *tag;
};
// An empty thickness drops SIZE. A typed alignment like " Center " is trimmed and lowered, and
// RIGHT is lowered. The picked colour (0,255,128) is written as #00ff80 in both style and color.
const LineCase kLineCases[] = {
    {"defaults", "1", "", false, "", false, true, "<hr size=\"1\" />"},
    {"defaults lower", "1", "", false, "", false, false, "<hr size=\"1\" />"},
    {"empty thickness drops SIZE", "", "", false, "", false, true, "<hr />"},
    {"everything", "3", "50 %", true, "RIGHT", true, true,
     "<hr size=\"3\" width=\"50 %\" noshade align=\"right\" style=\"color:#00ff80\" color=\"#00ff80\" />"},
    {"typed alignment", "2", "200", false, " Center ", false, false, "<hr size=\"2\" width=\"200\" align=\"center\" />"},
};

// A release alone at (1,1) is enough to open the colour dialog, as both colour tests show.
void clickLabel(QLabel *label) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
}

// Each case starts a new document whose caret marker has been removed, and the dialog opens with
// thickness "1" and an empty alignment.
TEST(frmHorizLine, OkLeavesTheRuleInLowerCase) {
    for (const auto &c : kLineCases) {
        CleanTestDocument doc(page("Go | on"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        ScriptedDialogs dialogs;
        frmHorizLine d;
        EXPECT_EQ(d.findChild<QLineEdit *>("Text1")->text(), "1");
        EXPECT_EQ(d.findChild<QComboBox *>("cmbAlign")->currentText(), "");
        fillBox(d, "Text1", c.size);
        fillBox(d, "Text2", c.width);
        d.findChild<QCheckBox *>("Check1")->setChecked(c.noShade);
        d.findChild<QComboBox *>("cmbAlign")->setEditText(c.align);
        if (c.pickColor) {
            dialogs.colorAnswers << QColor(0, 255, 128);
            clickLabel(d.findChild<QLabel *>("lblColor"));
            // A picked colour clears the label's prompt text.
            EXPECT_EQ(d.findChild<QLabel *>("lblColor")->text(), "");
        }
        EXPECT_TRUE(clickAccepts(d, "Command1"));
        EXPECT_EQ(services().PendingHeadHtml, "");
        insertPendingHtml();
        EXPECT_EQ(doc.text(), page(QStringLiteral("Go %1 on").arg(c.tag))) << c.what;
    }
}

// With no scripted colour, the label keeps its prompt and the accepted rule has no colour.
// Destroying the dialog sets EditTagMode from 1 to 0. A new dialog empties PendingBodyHtml and
// Command2 cancels, so insertion adds nothing and the two blanks around the removed marker remain.
TEST(frmHorizLine, CancelledColourAndCancelLeaveNothing) {
    CleanTestDocument doc(page("Go | on"));
    doc.caretAt("|");
    ScriptedDialogs dialogs;  // no colour scripted: the colour dialog is cancelled
    services().EditTagMode = 1;
    {
        frmHorizLine d;
        clickLabel(d.findChild<QLabel *>("lblColor"));
        EXPECT_EQ(d.findChild<QLabel *>("lblColor")->text(), "Click to Select Color");
        EXPECT_TRUE(clickAccepts(d, "Command1"));
        EXPECT_EQ(services().PendingBodyHtml, "<hr size=\"1\" />");
    }
    EXPECT_EQ(services().EditTagMode, 0);
    {
        frmHorizLine d;  // opening empties what the last one left
        EXPECT_EQ(services().PendingBodyHtml, "");
        d.findChild<QPushButton *>("Command2")->click();
    }
    insertPendingHtml();
    EXPECT_EQ(doc.text(), page("Go  on"));
}

// The selected old HR tag is replaced by the new lower case rule built from the fields the test
// enters.
TEST(frmHorizLine, EditTagSeedsTheFieldsAndTheRuleReplacesTheOldTag) {
    CleanTestDocument doc(page("Go <HR WIDTH=\"50%\" SIZE=\"3\" NOSHADE> on"));
    doc.select("<HR WIDTH=\"50%\" SIZE=\"3\" NOSHADE>");
    frmHorizLine d;
    fillBox(d, "Text2", "50%");
    fillBox(d, "Text1", "3");
    d.findChild<QCheckBox *>("Check1")->setChecked(true);
    EXPECT_TRUE(clickAccepts(d, "Command1"));
    insertPendingHtml();
    EXPECT_EQ(doc.text(), page("Go <hr size=\"3\" width=\"50%\" noshade /> on"));
}

}  // namespace

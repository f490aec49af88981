/*
 * Checks the anchor dialog through its boxes and buttons. Opening it empties both hand-over
 * strings, and OK fills the body string with the anchor in the chosen tag case; insertPendingHtml
 * then puts that text at the caret. An empty name is refused with a prompt and the focus goes back
 * to the name box. Cancel leaves nothing to insert and clears EditTagMode. Text passed to
 * seedFromSelection becomes the anchor's text, and the anchor then takes the selection's place.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/text/Anchor1.h"
#include "dialogs/text/TextDialogCommands.h"
#include "support/DialogBoxes.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The anchor, e-mail link and horizontal line dialogs leave their result in the hand-over
// strings; the command that opened them inserts it (insertPendingHtml), as tested here.

namespace {


// One table row: the name and text typed into the Target and Source boxes, the tag case, and the
// body expected after insertion.
struct AnchorCase {
    const char *name, *text;
    bool upper;
    const char *bodyAfter;
};
const AnchorCase kAnchorCases[] = {
    {"ch1", "Chapter 1", true, "Go <A NAME=\"ch1\">Chapter 1</A> on"},
    {"ch1", "Chapter 1", false, "Go <a name=\"ch1\">Chapter 1</a> on"},
    {"top", "", true, "Go <A NAME=\"top\"></A> on"},
    {"  ", "x", false, "Go <a name=\"  \">x</a> on"},
    {"say \"hi\"", "x", false, "Go <a name=\"say &quot;hi&quot;\">x</a> on"},
};

TEST(Anchor1, OkLeavesTheAnchorForTheCallerToInsert) {
    for (const auto &c : kAnchorCases) {
        CleanTestDocument doc(page("Go | on"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        // Both strings hold old text before the dialog is built, so the checks below show that the
        // constructor clears them, not OK.
        services().PendingHeadHtml = "old head";
        services().PendingBodyHtml = "old body";
        Anchor1 d;
        EXPECT_EQ(services().PendingBodyHtml, "");  // opening empties both
        EXPECT_EQ(services().PendingHeadHtml, "");
        fillBox(d, "Target", c.name);
        fillBox(d, "Source", c.text);
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        // Only the body string carries the anchor; the head string stays empty after OK.
        EXPECT_EQ(services().PendingHeadHtml, "");
        insertPendingHtml();
        EXPECT_EQ(doc.text(), page(c.bodyAfter)) << c.name;
    }
}

TEST(Anchor1, EmptyNameIsRefusedAndCancelLeavesNothing) {
    for (const bool upper : {false, true}) {
        CleanTestDocument doc(page("Go | on"));
        doc.caretAt("|");
        settings().TagCaseUpper = upper ? 1 : 0;
        ScriptedPrompts prompts;
        Anchor1 d;
        // Shown so that focusWidget can report where the refused OK puts the focus.
        d.show();
        fillBox(d, "Source", "text");
        // With Target left empty, OK does not accept, and the one prompt asks for the name.
        EXPECT_FALSE(clickAccepts(d, "cmdOK"));
        EXPECT_EQ(prompts.shown, QStringList{"Please enter an Anchor/Bookmark name."});
        EXPECT_EQ(d.focusWidget(), d.findChild<QWidget *>("Target"));
        EXPECT_EQ(services().PendingBodyHtml, "");
        // Set by hand so the next check shows that Cancel resets it to 0.
        services().EditTagMode = 1;
        d.findChild<QPushButton *>("cmdCancel")->click();
        EXPECT_EQ(services().EditTagMode, 0);
        insertPendingHtml();
        // With nothing pending, insertion adds nothing, and only the caret marker is gone: "Go |
        // on" becomes "Go  on".
        EXPECT_EQ(doc.text(), page("Go  on"));
    }
}

TEST(Anchor1, TheSelectionBecomesTheTextAndIsReplaced) {
    CleanTestDocument doc(page("Read Chapter 1 now"));
    doc.select("Chapter 1");
    Anchor1 d;
    // The selected "Chapter 1" fills the Source box, and on OK the anchor replaces the selection
    // with that same text inside it.
    d.seedFromSelection(doc.editor->SelText());
    EXPECT_EQ(d.findChild<QLineEdit *>("Source")->text(), "Chapter 1");
    EXPECT_EQ(d.findChild<QLabel *>("lblHeading")->text(), "Insert Anchor/Bookmark");
    EXPECT_EQ(d.findChild<QLabel *>("lblSubHeading")->text(),
              "Create an anchor in your Web page.  You can link to the anchor with a hyperlink and the Web browser will display "
              "the anchored section.");
    // The title bar stays blank; the heading label carries the dialog's name.
    EXPECT_EQ(d.windowTitle(), "");
    fillBox(d, "Target", "ch1");
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    insertPendingHtml();
    EXPECT_EQ(doc.text(), page("Read <a name=\"ch1\">Chapter 1</a> now"));
}

}  // namespace

/*
 * Runs the paragraph dialog on a test page and checks the tag pair it writes around the selection,
 * or around a bare caret. The cases cover each alignment option, both tag cases and the DivAlignOn
 * setting. The tests also check that the wrapped text stays selected, that LastOpenTag records the
 * opening tag, and that Cancel leaves the page alone.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/text/frmParagraph.h"
#include "support/TestDocument.h"

// The paragraph and script tags dialogs wrap the selection through InsertTagPair, which folds
// tag and attribute names to the configured case and leaves values as written.

namespace {

// option is the index of the optAlignment radio button to tick; div picks DIV over P for
// alignments, and upper picks the tag case.
struct ParagraphCase {
    int option;  // -1: none chosen
    bool div, upper;
    const char *open, *close;
};
// Options 0 to 3 give Left, Center, Right and Justify in the chosen tag, capitalised in upper mode
// and lowered in lower mode. Option 4 and no choice both give a plain BLOCKQUOTE.
const ParagraphCase kParagraphCases[] = {
    {0, true, true, "<DIV ALIGN=\"Left\">", "</DIV>"},
    {1, true, false, "<div align=\"center\">", "</div>"},  // the word is lowered with the tag
    {2, false, false, "<p align=\"right\">", "</p>"},
    {2, false, true, "<P ALIGN=\"Right\">", "</P>"},
    {3, false, true, "<P ALIGN=\"Justify\">", "</P>"},
    {4, true, false, "<blockquote>", "</blockquote>"},
    {-1, true, true, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},
};

TEST(frmParagraph, WrapsTheSelectionAndKeepsItSelected) {
    for (const auto &c : kParagraphCases) {
        TestDocument doc(page("A word here"));
        doc.select("word");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        settings().DivAlignOn = c.div ? 1 : 0;
        frmParagraph d;
        EXPECT_EQ(d.windowTitle(), "Paragraph");
        if (c.option >= 0)
            d.findChild<QRadioButton *>(QStringLiteral("optAlignment(%1)").arg(c.option))->setChecked(true);
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        EXPECT_EQ(doc.text(), page(QStringLiteral("A %1word%2 here").arg(c.open, c.close))) << c.open;
        EXPECT_EQ(doc.editor->SelText(), "word");
        // Repeat Last Command gets the pair as built.
        EXPECT_TRUE(services().LastOpenTag.startsWith(c.option >= 0 && c.option < 4 ? (c.div ? "<DIV" : "<P") : "<BLOCKQUOTE"));
    }
}

// With no selection the pair goes in at the caret, and the caret ends between the opening and
// closing tags.
TEST(frmParagraph, WithoutASelectionTheCaretStandsBetweenTheTags) {
    TestDocument doc(page("A | here"));
    doc.caretAt("|");
    frmParagraph d;
    d.findChild<QRadioButton *>("optAlignment(1)")->setChecked(true);
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    EXPECT_EQ(doc.textWithCaret(), page("A <p align=\"center\">|</p> here"));
}

TEST(frmParagraph, CancelChangesNothing) {
    TestDocument doc(page("A word here"));
    doc.select("word");
    frmParagraph d;
    d.findChild<QRadioButton *>("optAlignment(0)")->setChecked(true);
    d.findChild<QPushButton *>("cmdCancel")->click();
    EXPECT_EQ(doc.text(), page("A word here"));
}

}  // namespace

/*
 * Drives the Numbered dialog through its named widgets against a TestDocument. Items typed into
 * txtListItem are added with SubmitOL, and cmdDone writes the finished list at the caret or in
 * place of the selection. The tag case comes from settings().TagCaseUpper, which is set before the
 * dialog is built. ScriptedPrompts collects the text of each prompt the dialog raises in its shown
 * list. The tests expect clickAccepts to be true when Done inserts the list and false when a
 * prompt refuses.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "dialogs/text/Numbered.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// findChild returns null for an unknown name, so a renamed widget makes this dereference crash
// rather than fail an expectation.
void typeItem(QDialog &d, const char *box, const QString &text) { d.findChild<QPlainTextEdit *>(box)->setPlainText(text); }

struct NumberedCase {
    const char *what;
    QStringList added;  // items added with Add
    const char *left;  // left in the box at Done
    const char *type, *start;
    bool upper;
    const char *list;
};
// Text left in the box at Done becomes the last item, as "Second" does in the worked example. An
// unlisted type writes no TYPE. A start of "1" is left out, while "03" is written as typed. Two
// lines in one item stay a single LI, joined with \r\n.
const NumberedCase kNumberedCases[] = {
    {"the worked example", {"First"}, "Second", "Uppercase letters (A)", "3", true,
     "\r\n<OL TYPE=\"A\" START=\"3\">\r\n\t<LI>First\r\n\t<LI>Second\r\n</OL>\r\n"},
    {"default type is written, start 1 is not", {"a", "b"}, "", "Numbers (default)", "1", false,
     "\r\n<ol type=\"1\">\r\n\t<li>a\r\n\t<li>b\r\n</ol>\r\n"},
    {"unlisted type", {"a"}, "", "Hebrew", "03", true, "\r\n<OL START=\"03\">\r\n\t<LI>a\r\n</OL>\r\n"},
    {"small roman", {"x"}, "", "Small Roman numerals (i)", "1", false, "\r\n<ol type=\"i\">\r\n\t<li>x\r\n</ol>\r\n"},
    {"two lines in one item", {"line 1\nline 2"}, "", "Numbers (default)", "1", true,
     "\r\n<OL TYPE=\"1\">\r\n\t<LI>line 1\r\nline 2\r\n</OL>\r\n"},
};

TEST(Numbered, AddAndDoneInsertTheList) {
    for (const auto &c : kNumberedCases) {
        TestDocument doc(page("Text |here"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        Numbered d;
        // Done starts disabled, and the box is expected to be empty after each Add.
        EXPECT_FALSE(d.findChild<QPushButton *>("cmdDone")->isEnabled());
        for (const QString &item : c.added) {
            typeItem(d, "txtListItem", item);
            d.findChild<QPushButton *>("SubmitOL")->click();
            EXPECT_TRUE(d.findChild<QPlainTextEdit *>("txtListItem")->toPlainText().isEmpty());
        }
        EXPECT_TRUE(d.findChild<QPushButton *>("cmdDone")->isEnabled());
        typeItem(d, "txtListItem", c.left);
        d.findChild<QComboBox *>("cmbNumberType")->setEditText(c.type);
        d.findChild<QLineEdit *>("txtStartNumber")->setText(c.start);
        EXPECT_TRUE(clickAccepts(d, "cmdDone")) << c.what;
        EXPECT_EQ(doc.text(), page(QStringLiteral("Text %1here").arg(c.list))) << c.what;
    }
}

// Runs once in each tag case, because the kept item must come out in that case after the refusals.
TEST(Numbered, RefusalsKeepTheItems) {
    for (const bool upper : {false, true}) {
        TestDocument doc(page("Text |here"));
        doc.caretAt("|");
        settings().TagCaseUpper = upper ? 1 : 0;
        ScriptedPrompts prompts;
        Numbered d;
        d.show();
        // Adding from an empty box raises the item prompt, puts focus back on the box and leaves
        // Done disabled.
        d.findChild<QPushButton *>("SubmitOL")->click();
        EXPECT_EQ(prompts.shown, QStringList{"Please enter text for a Numbered List item."});
        EXPECT_EQ(d.focusWidget(), d.findChild<QWidget *>("txtListItem"));
        EXPECT_FALSE(d.findChild<QPushButton *>("cmdDone")->isEnabled());
        typeItem(d, "txtListItem", "kept");
        d.findChild<QPushButton *>("SubmitOL")->click();
        // Each bad start raises the same prompt, keeps the dialog open and leaves the page
        // unchanged. prompts.shown is cleared each time so that exactly one prompt is expected per
        // attempt.
        for (const char *start : {"0", "", "x"}) {
            prompts.shown.clear();
            d.findChild<QLineEdit *>("txtStartNumber")->setText(start);
            EXPECT_FALSE(clickAccepts(d, "cmdDone")) << start;
            EXPECT_EQ(prompts.shown, QStringList{"The Start value must be equal to or greater than 1."});
        }
        EXPECT_EQ(doc.text(), page("Text here"));
        d.findChild<QLineEdit *>("txtStartNumber")->setText("1");
        EXPECT_TRUE(clickAccepts(d, "cmdDone"));
        EXPECT_TRUE(doc.text().contains(upper ? "\t<LI>kept\r\n" : "\t<li>kept\r\n"));
    }
}

// A selection seeds the item box. The type box starts on "Numbers (default)" with five choices,
// and the start box starts at "1". After Add and Done the list replaces "pick me", and the spaces
// around it are kept.
TEST(Numbered, OpeningTakesTheSelectionWhichTheListReplaces) {
    TestDocument doc(page("Text pick me here"));
    doc.select("pick me");
    Numbered d;
    EXPECT_EQ(d.windowTitle(), "Numbered (Ordered) List");
    EXPECT_EQ(d.findChild<QPlainTextEdit *>("txtListItem")->toPlainText(), "pick me");
    EXPECT_EQ(d.findChild<QComboBox *>("cmbNumberType")->currentText(), "Numbers (default)");
    EXPECT_EQ(d.findChild<QComboBox *>("cmbNumberType")->count(), 5);
    EXPECT_EQ(d.findChild<QLineEdit *>("txtStartNumber")->text(), "1");
    d.findChild<QPushButton *>("SubmitOL")->click();
    EXPECT_TRUE(clickAccepts(d, "cmdDone"));
    EXPECT_EQ(doc.text(), page("Text \r\n<ol type=\"1\">\r\n\t<li>pick me\r\n</ol>\r\n here"));
}

}  // namespace

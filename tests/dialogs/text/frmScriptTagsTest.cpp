/*
 * Runs the script tags dialog and checks the empty script block it writes. The opening tag is
 * tested for each language, source file and run-at choice in both tag cases. The tests also check
 * the caret's place inside the comment wrapper, the language list and the boxes each choice
 * enables, the head-insertion box, and the refusal when no language is chosen.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/text/frmScriptTags.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

// The paragraph and script tags dialogs wrap the selection through InsertTagPair, which folds
// tag and attribute names to the configured case and leaves values as written.

namespace {

// language is the combo index, source the text typed into txtSrc, runAt the server tick, and
// openTag the expected opening tag.
struct ScriptCase {
    const char *what;
    int language;
    const char *source;
    bool runAt, upper;
    const char *openTag;
};
// Index 1 gives JavaScript1.1, and a source file is trimmed of its surrounding spaces before it
// becomes src. Attribute names follow the tag case while their values keep theirs, so
// "text/JScript" stays as written in upper mode.
const ScriptCase kScriptCases[] = {
    {"JavaScript", 0, "", false, true, "<SCRIPT TYPE=\"text/JavaScript\" LANGUAGE=\"JavaScript\">"},
    {"JavaScript lower keeps values", 0, "", false, false, "<script type=\"text/JavaScript\" language=\"JavaScript\">"},
    {"JavaScript with a file", 1, " lib/A.js ", false, false, "<script type=\"text/JavaScript\" language=\"JavaScript1.1\" src=\"lib/A.js\">"},
    {"JScript at the server", 3, "", true, true, "<SCRIPT TYPE=\"text/JScript\" LANGUAGE=\"JScript\" RUNAT=\"Server\">"},
    {"VBScript at the server", 4, "", true, false, "<script type=\"text/VBScript\" language=\"VBScript\" runat=\"Server\">"},
};

// The block stands on its own lines: two CR LFs, the opening tag, "<!--", the caret alone on a
// line, a blank line, "//-->", the closing tag, then two CR LFs before the text that followed the
// caret.
TEST(frmScriptTags, WritesAnEmptyBlockAtTheCaret) {
    for (const auto &c : kScriptCases) {
        TestDocument doc(page("A | here"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        frmScriptTags d;
        EXPECT_EQ(d.windowTitle(), "Script tags");
        d.findChild<QComboBox *>("cmbLanguage")->setCurrentIndex(c.language);
        d.findChild<QCheckBox *>("chkRunAtServer")->setChecked(c.runAt);
        d.findChild<QLineEdit *>("txtSrc")->setText(c.source);
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        EXPECT_EQ(doc.textWithCaret(),
                  page(QStringLiteral("A \r\n\r\n%1\r\n<!--\r\n|\r\n\r\n//-->\r\n%2\r\n\r\n here")
                           .arg(c.openTag, c.upper ? "</SCRIPT>" : "</script>")))
            << c.what;
    }
}

// The dialog starts on JavaScript with the run-at box disabled. VBScript enables that box and
// clears and disables the file box. JavaScript1.2 disables the box again but keeps its tick, and
// the written tag then has no runat attribute.
TEST(frmScriptTags, LanguageChoiceEnablesTheBoxes) {
    TestDocument doc(page("x"));
    frmScriptTags d;
    auto *language = d.findChild<QComboBox *>("cmbLanguage");
    auto *runAt = d.findChild<QCheckBox *>("chkRunAtServer");
    auto *src = d.findChild<QLineEdit *>("txtSrc");
    EXPECT_EQ(language->currentText(), "JavaScript");
    QStringList items;
    for (int i = 0; i < language->count(); ++i)
        items << language->itemText(i);
    EXPECT_EQ(items, QStringList({"JavaScript", "JavaScript1.1", "JavaScript1.2", "JScript", "VBScript"}));
    EXPECT_FALSE(runAt->isEnabled());
    src->setText("a.js");
    language->setCurrentIndex(4);  // VBScript empties and disables the file box
    EXPECT_TRUE(runAt->isEnabled());
    EXPECT_FALSE(src->isEnabled());
    EXPECT_EQ(src->text(), "");
    runAt->setChecked(true);
    language->setCurrentIndex(2);  // the tick stays but no longer counts
    EXPECT_FALSE(runAt->isEnabled());
    EXPECT_TRUE(runAt->isChecked());
    EXPECT_TRUE(src->isEnabled());
    EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    EXPECT_FALSE(doc.text().contains("runat", Qt::CaseInsensitive));
}

// With a HEAD end present, the block goes before it, after the title's line break, and the body is
// left untouched. Without one, the block is written around the selection.
TEST(frmScriptTags, HeadBoxPutsTheBlockBeforeTheHeadsEnd) {
    {
        TestDocument doc(page("A word here"));
        doc.select("word");
        frmScriptTags d;
        d.findChild<QCheckBox *>("chkInsertIntoHead")->setChecked(true);
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        EXPECT_EQ(doc.text(), page("A word here",
                                   "<TITLE>t</TITLE>\r\n\r\n\r\n<script type=\"text/JavaScript\" language=\"JavaScript\">\r\n<!--\r\n"
                                   "\r\n\r\n//-->\r\n</script>\r\n"));
    }
    {
        // Without a HEAD end the block wraps the selection instead.
        TestDocument doc("<p>A word here</p>");
        doc.select("word");
        frmScriptTags d;
        d.findChild<QCheckBox *>("chkInsertIntoHead")->setChecked(true);
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
        EXPECT_EQ(doc.text(), "<p>A \r\n\r\n<script type=\"text/JavaScript\" language=\"JavaScript\">\r\n<!--\r\nword"
                              "\r\n\r\n//-->\r\n</script>\r\n\r\n here</p>");
    }
}

// Index -1 leaves no language chosen, so OK shows one prompt, is not accepted, and writes nothing
// at the caret.
TEST(frmScriptTags, NoLanguageIsRefused) {
    TestDocument doc(page("A | here"));
    doc.caretAt("|");
    ScriptedPrompts prompts;
    frmScriptTags d;
    d.findChild<QComboBox *>("cmbLanguage")->setCurrentIndex(-1);
    EXPECT_FALSE(clickAccepts(d, "cmdOK"));
    EXPECT_EQ(prompts.shown, QStringList{"Please select a language."});
    EXPECT_EQ(doc.text(), page("A  here"));
}

}  // namespace

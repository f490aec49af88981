/*
 * Tests the `Descriptive` list dialog. Topics are built up with the style buttons and queued with
 * Add, and Done writes a DL block at the caret. The tests check the output in both tag cases, and
 * the order in which the missing topic and the missing text are prompted for.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "dialogs/text/Descriptive.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Looks up the named plain-text box among the dialog's children and replaces its contents.
void typeItem(QDialog &d, const char *box, const QString &text) { d.findChild<QPlainTextEdit *>(box)->setPlainText(text); }

TEST(Descriptive, TopicsAndTextsInBothCases) {
    for (const bool upper : {false, true}) {
        TestDocument doc(page("Text |here"));
        doc.caretAt("|");
        settings().TagCaseUpper = upper ? 1 : 0;
        Descriptive d;
        EXPECT_EQ(d.windowTitle(), "Descriptive List");
        d.findChild<QLineEdit *>("txtListTopic")->setText("Term");
        d.findChild<QToolButton *>("cmdBold")->click();
        d.findChild<QToolButton *>("cmdBold")->click();
        d.findChild<QToolButton *>("cmdItalic")->click();
        EXPECT_EQ(d.findChild<QLineEdit *>("txtListTopic")->text(), "<I><B><B>Term</B></B></I>");
        typeItem(d, "txtListDescription", "Meaning");
        d.findChild<QPushButton *>("cmdAddListItem")->click();
        EXPECT_EQ(d.findChild<QLineEdit *>("txtListTopic")->text(), "");
        d.findChild<QLineEdit *>("txtListTopic")->setText("Alone");  // only a topic at Done
        d.findChild<QToolButton *>("cmdUnderline")->click();
        EXPECT_TRUE(clickAccepts(d, "cmdDone"));
        const QString list = upper ? "\r\n<DL>\r\n\t<DT><I><B><B>Term</B></B></I>\r\n\t\t<DD>Meaning\r\n\t<DT><U>Alone</U>\r\n\t\t<DD>\r\n</DL>\r\n"
                                   : "\r\n<dl>\r\n\t<dt><I><B><B>Term</B></B></I>\r\n\t\t<dd>Meaning\r\n\t<dt><U>Alone</U>\r\n\t\t<dd>\r\n</dl>\r\n";
        EXPECT_EQ(doc.text(), page("Text " + list + "here"));
    }
}

// The first Add with nothing typed prompts for the topic and focuses its box. A topic without text
// prompts for the text and moves focus there. Since no item was added, Done stays disabled.
TEST(Descriptive, TopicIsAskedForFirstThenTheText) {
    TestDocument doc(page("Text |here"));
    doc.caretAt("|");
    ScriptedPrompts prompts;
    Descriptive d;
    d.show();
    d.findChild<QPushButton *>("cmdAddListItem")->click();
    EXPECT_EQ(d.focusWidget(), d.findChild<QWidget *>("txtListTopic"));
    d.findChild<QLineEdit *>("txtListTopic")->setText("T");
    d.findChild<QPushButton *>("cmdAddListItem")->click();
    EXPECT_EQ(d.focusWidget(), d.findChild<QWidget *>("txtListDescription"));
    EXPECT_EQ(prompts.shown,
              QStringList({"Please enter text for a Descriptive list Topic.", "Please enter text for the Descriptive list Text."}));
    EXPECT_FALSE(d.findChild<QPushButton *>("cmdDone")->isEnabled());
}

}  // namespace

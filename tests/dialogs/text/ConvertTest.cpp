/*
 * Drives the Convert dialog over a selection. Five radio buttons pick space, tab, comma, a typed
 * delimiter or a bulleted list, and Command1 replaces the selection with the table or list and
 * accepts the dialog. With no option picked it prompts, leaves the text alone and stays rejected.
 * Typing in Text1, or clearing it, picks the typed-delimiter option and unchecks the others. With
 * no selection, an empty TABLE or UL goes at the caret.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "ConvertedTable.h"

#include "dialogs/text/Convert.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

TEST(Convert, WritesTheTableOrListOverTheSelectionInUpperCase) {
    // The order matches the options array below, so a Choice indexes its button.
    enum Choice { Space, Tab, Comma, User, List };
    const struct {
        Choice choice;
        const char *delimiter;
        qint16 upper;
        // Tag case 0 and 1 expect the same uppercase tags.
        QString expected;
    } cases[] = {
        {Comma, "", 0, table({row({"Dog", " Cat"}), row({"Mouse"})})},
        {Comma, "", 1, table({row({"Dog", " Cat"}), row({"Mouse"})})},
        {Space, "", 0, table({row({"Dog,", "Cat"}), row({"Mouse"})})},
        {Tab, "", 0, table({row({"Dog, Cat"}), row({"Mouse"})})},
        {User, "a", 0, table({row({"Dog, C", "t"}), row({"Mouse"})})},
        {List, "", 0, "<UL>\r\n<LI>Dog, Cat\r\n<LI>Mouse\r\n</UL>"},
        {List, "", 1, "<UL>\r\n<LI>Dog, Cat\r\n<LI>Mouse\r\n</UL>"},
    };
    for (const auto &c : cases) {
        TestDocument doc("before\r\nDog, Cat\r\nMouse\r\nafter");
        settings().TagCaseUpper = c.upper;
        doc.select("Dog, Cat\r\nMouse");
        Convert d;
        QRadioButton *options[] = {d.Option1, d.Option2, d.Option3, d.optUserDefined, d.Option4};
        if (c.choice == User)
            d.Text1->setText(c.delimiter);
        else
            options[c.choice]->click();
        d.Command1->click();
        // The lines before and after the selection keep their line breaks and stay as they were.
        EXPECT_EQ(doc.text(), "before\r\n" + c.expected + "\r\nafter") << c.choice;
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST(Convert, AsksForAnOptionAndKeepsTheOptionsExclusive) {
    TestDocument doc("a,b");
    doc.select("a,b");
    ScriptedPrompts prompts;
    Convert d;
    EXPECT_EQ(d.windowTitle(), "");
    EXPECT_EQ(d.lblHeading->text(), "Convert to List or Table");
    d.Command1->click();
    EXPECT_EQ(prompts.shown, QStringList{"Select an Option."});
    EXPECT_EQ(doc.text(), "a,b");
    EXPECT_EQ(d.result(), QDialog::Rejected);

    d.Option4->click();
    d.Option3->click();
    EXPECT_FALSE(d.Option4->isChecked());
    d.Text1->setText(",");  // typing chooses the user-defined delimiter
    EXPECT_TRUE(d.optUserDefined->isChecked());
    EXPECT_FALSE(d.Option3->isChecked());
    d.Option4->click();
    EXPECT_FALSE(d.optUserDefined->isChecked());
    d.Text1->clear();  // clearing chooses it too, with an empty delimiter
    EXPECT_TRUE(d.optUserDefined->isChecked());
    d.Command1->click();
    // The empty delimiter matches nothing, so "a,b" stays one cell.
    EXPECT_EQ(doc.text(), table({row({"a,b"})}));
}

TEST(Convert, WithNothingSelectedWritesAnEmptyTableOrList) {
    for (bool list : {false, true}) {
        TestDocument doc("x|y");
        doc.caretAt("|");
        Convert d;
        (list ? d.Option4 : d.Option1)->click();
        d.Command1->click();
        EXPECT_EQ(doc.text(), list ? "x<UL>\r\n</UL>y" : "x<TABLE>\r\n</TABLE>y");
    }
}

/*
 * Tests the text-to-table and text-to-list converters and the Convert dialog that calls them.
 * convertTextToTable makes one row per CR LF line and splits each line wherever a one-character
 * delimiter matches. convertTextToList makes one LI per line. The dialog tests pick an option, run
 * Command1 and compare the document with text built by the same row and table helpers.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "dialogs/text/Convert.h"
#include "dialogs/text/ConvertTextHtml.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Rows and cells as the table writer lays them out.
QString row(std::initializer_list<const char *> cells) {
    // Each row starts with a tab and TR, puts each cell on its own line two tabs in, and ends with
    // the closed TR and a line break; row({"a","b"}) gives
    // "\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD></TR>\r\n".
    QString r = "\t<TR>";
    for (const char *c : cells)
        r += QStringLiteral("\r\n\t\t<TD>") + c + "</TD>";
    return r + "</TR>\r\n";
}
// Rows are joined as given; table({}) is just "<TABLE>\r\n</TABLE>", the result for empty text.
QString table(std::initializer_list<QString> rows) {
    QString t = "<TABLE>\r\n";
    for (const QString &r : rows)
        t += r;
    return t + "</TABLE>";
}
}

// Cells are not trimmed: "Dog, Cat" split at "," keeps the space, giving "Dog" and " Cat".
TEST(ConvertTextHtml, SplitsLinesIntoRowsAtEachDelimiterCharacter) {
    const struct {
        const char *text, *delimiter;
        QString expected;
    } cases[] = {
        {"Dog, Cat\r\nMouse", ",", table({row({"Dog", " Cat"}), row({"Mouse"})})},
        {"Dog Cat Mouse", " ", table({row({"Dog", "Cat", "Mouse"})})},
        {"a\tb", "\t", table({row({"a", "b"})})},
        {"a,,b", ",", table({row({"a", "", "b"})})},           // two delimiters: an empty cell
        {"a,b,", ",", table({row({"a", "b", ""})})},            // a delimiter at the end: an empty last cell
        {"a,\r\nb", ",", table({row({"a", ""}), row({"b"})})},
        {"a\r\n\r\nb", ",", table({row({"a"}), row({""}), row({"b"})})},  // an empty line: one empty cell
        {"a\r\nb\r\n", ",", table({row({"a"}), row({"b"})})},  // a closing line break adds no row
        {"a;b", ";", table({row({"a", "b"})})},
        {"a;;b", ";;", table({row({"a;;b"})})},                 // only one character can match
        {"a b", "", table({row({"a b"})})},                     // nor can nothing
        {"a\rb\nc", ",", table({row({"a\rb\nc"})})},            // lone CR and LF stay in the cell
        {"", ",", table({})},
        {"x", ",", table({row({"x"})})},
        {",", ",", table({row({"", ""})})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(convertTextToTable(c.text, c.delimiter), c.expected) << c.text;
}

// An empty line gives an empty LI, a closing line break gives no extra item, and a lone CR stays
// inside its item.
TEST(ConvertTextHtml, MakesOneListItemPerLine) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"Dog\r\nCat", "<UL>\r\n<LI>Dog\r\n<LI>Cat\r\n</UL>"},
        {"Dog\r\n\r\nCat", "<UL>\r\n<LI>Dog\r\n<LI>\r\n<LI>Cat\r\n</UL>"},
        {"Dog\r\n", "<UL>\r\n<LI>Dog\r\n</UL>"},
        {"a, b", "<UL>\r\n<LI>a, b\r\n</UL>"},
        {"a\rb", "<UL>\r\n<LI>a\rb\r\n</UL>"},
        {"", "<UL>\r\n</UL>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(convertTextToList(c.text), c.expected) << c.text;
}

TEST(Convert, WritesTheTableOrListOverTheSelectionInUpperCase) {
    enum Choice { Space, Tab, Comma, User, List };
    const struct {
        Choice choice;
        const char *delimiter;
        qint16 upper;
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
        // The array follows Choice's order, from Space to List.
        QRadioButton *options[] = {d.Option1, d.Option2, d.Option3, d.optUserDefined, d.Option4};
        if (c.choice == User)
            d.Text1->setText(c.delimiter);
        else
            options[c.choice]->click();
        // Command1 converts the selection with the checked option and accepts the dialog.
        d.Command1->click();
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
    // The refused click leaves the dialog rejected, so it can still be used below.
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
    EXPECT_EQ(doc.text(), table({row({"a,b"})}));
}

// With only a caret, the converter gets empty text and writes its empty form straight between x
// and y, with no line breaks added around it.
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

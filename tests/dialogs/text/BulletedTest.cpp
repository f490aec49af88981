/*
 * Drives the bulleted list dialog. Each Add click appends the item box's text as a list item. Done
 * writes the list at the caret, adds any text still in the box as a last item, and writes the
 * checked bullet type as an attribute. Done and Cancel both reset EditTagMode. An empty item is
 * refused with a prompt, and Cancel writes nothing even after items were added.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "dialogs/text/Bulleted.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Sets the text of the named plain-text box on the dialog, as if the user had typed it.
void typeItem(QDialog &d, const char *box, const QString &text) { d.findChild<QPlainTextEdit *>(box)->setPlainText(text); }

// One table row: the items added one by one, the text left in the box at Done, the bullet radio
// button to check (-1 for none), the tag case and the list expected at the caret.
struct BulletedCase {
    QStringList added;
    const char *left;
    int type;
    bool upper;
    const char *list;
};
// Added items are written with a space after LI, the item left in the box without one; with no
// type checked, UL gets no TYPE attribute.
const BulletedCase kBulletedCases[] = {
    {{"a", "b"}, "", -1, true, "\r\n<UL>\r\n\t<LI> a\r\n\t<LI> b\r\n</UL>"},
    {{"a"}, "c", 0, true, "\r\n<UL TYPE=\"DISC\">\r\n\t<LI> a\r\n\t<LI>c\r\n</UL>"},
    {{"a"}, "", 1, false, "\r\n<ul type=\"circle\">\r\n\t<li> a\r\n</ul>"},
    {{"a"}, "b", 2, false, "\r\n<ul type=\"square\">\r\n\t<li> a\r\n\t<li>b\r\n</ul>"},
};

TEST(Bulleted, AddAndDoneInsertTheList) {
    for (const auto &c : kBulletedCases) {
        TestDocument doc(page("Text |here"));
        doc.caretAt("|");
        settings().TagCaseUpper = c.upper ? 1 : 0;
        services().EditTagMode = 1;
        {
            Bulleted d;
            EXPECT_EQ(d.windowTitle(), "Bulleted (Unordered) List");
            // None of the three bullet types starts checked.
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(d.findChild<QRadioButton *>(QStringLiteral("optBulletType(%1)").arg(i))->isChecked());
            for (const QString &item : c.added) {
                typeItem(d, "txtListItem", item);
                d.findChild<QPushButton *>("cmdAddListItem")->click();
            }
            typeItem(d, "txtListItem", c.left);
            if (c.type >= 0)
                d.findChild<QRadioButton *>(QStringLiteral("optBulletType(%1)").arg(c.type))->setChecked(true);
            EXPECT_TRUE(clickAccepts(d, "cmdDone"));
        }
        EXPECT_EQ(doc.text(), page(QStringLiteral("Text %1here").arg(c.list))) << c.list;
        EXPECT_EQ(services().EditTagMode, 0);
    }
}

TEST(Bulleted, EmptyItemIsRefusedAndCancelWritesNothing) {
    for (const bool upper : {false, true}) {
        TestDocument doc(page("Text |here"));
        doc.caretAt("|");
        settings().TagCaseUpper = upper ? 1 : 0;
        ScriptedPrompts prompts;
        services().EditTagMode = 1;
        {
            Bulleted d;
            // Add with the box still empty brings up the prompt and adds no item.
            d.findChild<QPushButton *>("cmdAddListItem")->click();
            EXPECT_EQ(prompts.shown, QStringList{"Please enter text for a Bulleted List item."});
            typeItem(d, "txtListItem", "x");
            d.findChild<QPushButton *>("cmdAddListItem")->click();
            // Cancel after "x" was added still leaves the document untouched.
            d.findChild<QPushButton *>("cmdCancel")->click();
        }
        EXPECT_EQ(services().EditTagMode, 0);
        EXPECT_EQ(doc.text(), page("Text here"));
    }
}

}  // namespace

/*
 * Drives the QuickList page of a shown main window as a user would, and checks what each type's
 * tree holds, what a click on an entry describes and what a double-click inserts into the active
 * page. The fixture picks a type by saving it to the settings and then moving the tab strip off
 * and back onto page 2, so the tree is loaded as the page shows. Helpers find nodes by their text,
 * list the texts of child items and click at a node's on-screen centre. Tests judge the outcome by
 * the QuickList's description fields and by the page's text with its caret.
 */
#include <QComboBox>
#include <QSet>
#include <QTest>
#include <QTabWidget>
#include <QTreeWidget>

#include "mainwindow/QuickList.h"
#include "platform/ProgramFolder.h"
#include "support/MenuWindowFixture.h"

namespace {
// The QuickList page of a shown main window, with the reference files the build wrote.
class QuickListTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        // The types start-up puts into the combo.
        frame->cboQuickList->addItems({"ASP", "JavaScript", "XML"});
        quick = frame->quickList;
        // Looked up by object name, so the tests see the same tree widget the QuickList fills.
        tree = frame->findChild<QTreeWidget *>("tvwQuickList");
        ASSERT_TRUE(tree);
    }
    // The saved setting, not the combo, decides the type. Going to tab 0 first makes the move to
    // index 2 a real change, so the page-shown handling runs even when the QuickList page was
    // already current.
    void showType(const char *type) {
        SettingsStore::save(Section::Window, Key::QuickListType, type);
        frame->TabStrip1->setCurrentIndex(0);
        frame->TabStrip1->setCurrentIndex(2);
    }
    // Searches top-level items for the object's text. With an empty entry that item is the answer,
    // otherwise its child with the entry's text. A top item that matches but lacks the child does
    // not end the search, and the result is nullptr when nothing matches.
    QTreeWidgetItem *node(const QString &object, const QString &entry = QString()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = tree->topLevelItem(i);
            if (top->text(0) != object)
                continue;
            if (entry.isEmpty())
                return top;
            for (int j = 0; j < top->childCount(); ++j)
                if (top->child(j)->text(0) == entry)
                    return top->child(j);
        }
        return nullptr;
    }
    static QStringList texts(QTreeWidgetItem *parent) {
        QStringList l;
        for (int i = 0; i < parent->childCount(); ++i)
            l << parent->child(i)->text(0);
        return l;
    }
    QStringList topTexts() const {
        QStringList l;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            l << tree->topLevelItem(i)->text(0);
        return l;
    }
    // A user's double-click on the node: its first click shows the entry, the second inserts it.
    void doubleClick(QTreeWidgetItem *item) {
        // A null node fails the test and leaves only this helper; the calling test runs on.
        ASSERT_TRUE(item);
        // A child is laid out only under an expanded parent, and scrolling brings it into the
        // viewport, so visualItemRect gives a point that really hits it.
        if (item->parent())
            item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    // An empty list counts as unsorted, so a tree that failed to load cannot pass the order check.
    // For example, {"Request", "response"} is sorted, since case is ignored.
    static bool sortedIgnoringCase(const QStringList &l) {
        for (int i = 1; i < l.size(); ++i)
            if (l[i - 1].compare(l[i], Qt::CaseInsensitive) > 0)
                return false;
        return !l.isEmpty();
    }

    QuickList *quick = nullptr;
    QTreeWidget *tree = nullptr;
};

// Choosing a type while another page is current leaves the tree empty; the load waits until the
// page shows.
TEST_F(QuickListTest, TheTreeLoadsWhenThePageIsShownAndNotBefore) {
    frame->cboQuickList->setCurrentIndex(1);  // JavaScript while the File page is shown
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    showType("ASP");
    EXPECT_EQ(frame->cboQuickList->currentText(), "ASP");
    const QStringList objects = topTexts();
    EXPECT_TRUE(objects.contains("Request") && objects.contains("Response") && objects.contains("Session"));
    EXPECT_TRUE(sortedIgnoringCase(objects)) << objects.join(' ').toStdString();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_TRUE(sortedIgnoringCase(texts(tree->topLevelItem(i)))) << objects[i].toStdString();
    EXPECT_EQ(quick->descriptionRtf,
              "This ASP Tree lists the major ASP objects as well as their properties, methods and events.  Click on "
              "an item for a description.  Double-click an item to insert it into your Web page.");
    // Count and the enumeration must agree, and entries are keyed as Object.Entry.
    EXPECT_EQ(quick->colASPObjectItems->Count(), quick->colASPObjectItems->NewEnum().size());
    EXPECT_TRUE(quick->colASPObjectItems->Item("Response.Write"));
}

// The first click builds RTF from the entry's name, syntax and description. The second click puts
// name and syntax at the caret, and the caret ends just after them.
TEST_F(QuickListTest, AnAspEntryShowsItsDescriptionAndInsertsItsSyntax) {
    Form2 *w = newPage("<BODY>|</BODY>");
    showType("ASP");
    QTreeWidgetItem *write = node("Response", "Write");
    ASSERT_TRUE(write);
    doubleClick(write);
    const CObjectItem *entry = quick->colASPObjectItems->Item("Response.Write");
    ASSERT_TRUE(entry);
    EXPECT_EQ(quick->descriptionRtf,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman"
              "\\fcharset2 Symbol;}{\\f2\\fswiss MS Sans Serif;}}{\\colortbl\\red0\\green0\\blue0;}\\deflang1033\\pard"
              "\\plain\\f3\\fs10\\b Response.Write\\plain\\f3\\fs10 \\plain\\f3\\fs10 (value)\\plain\\f3\\fs10 \\par\\par " +
                  entry->strDescription + "\\plain\\f2\\fs10 \\par }");
    EXPECT_TRUE(quick->rtfDescription->Text().startsWith("Response.Write(value)\r\n\r\n"));
    EXPECT_EQ(textWithCaret(w), "<BODY>Response.Write(value)|</BODY>");
    // An object node inserts nothing.
    doubleClick(node("Response"));
    EXPECT_EQ(textWithCaret(w), "<BODY>Response.Write(value)|</BODY>");
}

// A JavaScript entry goes in as its parent's name, a dot, the entry and its syntax: Math + . +
// random + ().
TEST_F(QuickListTest, AJavaScriptEntryInsertsItsObjectNameAndSyntax) {
    Form2 *w = newPage("x = |;");
    showType("javascript");
    EXPECT_EQ(frame->cboQuickList->currentText(), "JavaScript");
    QTreeWidgetItem *random = node("Math", "random");
    ASSERT_TRUE(random);
    EXPECT_EQ(random->parent()->text(0), "Math");
    doubleClick(random);
    EXPECT_EQ(textWithCaret(w), "x = Math.random()|;");
}

TEST_F(QuickListTest, AnXmlEntryWrapsTheSelection) {
    Form2 *w = newPage("<p>old text</p>");
    showType("XML");
    // Start 3 and length 8 cover "old text", which the Comment entry wraps instead of replacing.
    w->RichTextBox1->setSelStart(3);
    w->RichTextBox1->setSelLength(8);
    doubleClick(node("XML", "Comment"));
    EXPECT_EQ(w->RichTextBox1->Text(), "<p><!-- old text --></p>");
    // Entries of several lines go in with the editor's line breaks.
    Form2 *other = newPage("|");
    // The new page is now active, so the insertion lands there.
    doubleClick(node("XSL", "xsl:template"));
    EXPECT_EQ(other->RichTextBox1->Text(), "<xsl:template match=\"\">\r\n</xsl:template>");
}

// Cache keys tell the pictures apart. Object, method, event and property must give four distinct
// keys, and a method of another object shares the method picture.
TEST_F(QuickListTest, EntriesCarryThePictureOfTheirType) {
    showType("JavaScript");
    QTreeWidgetItem *window = node("window");
    ASSERT_TRUE(window);
    const qint64 object = window->icon(0).cacheKey();
    const qint64 method = node("window", "alert")->icon(0).cacheKey();
    const qint64 event = node("window", "onload")->icon(0).cacheKey();
    const qint64 property = node("window", "status")->icon(0).cacheKey();
    EXPECT_EQ(QSet<qint64>({object, method, event, property}).size(), 4);
    EXPECT_EQ(node("Math", "floor")->icon(0).cacheKey(), method);
}

TEST_F(QuickListTest, AMissingDataFileLeavesTheTreeEmptyWithoutAMessage) {
    // The empty test folder holds no data file. The introduction is still set and no message
    // appears, and the folder is reset at the end for later tests.
    setProgramFolderForTest(dir.path());
    showType("XML");
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(quick->descriptionRtf.startsWith("This XML Tree lists"));
    EXPECT_TRUE(messages.shown.isEmpty());
    setProgramFolderForTest(QString());
}
}  // namespace

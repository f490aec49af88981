/*
 * Runs the Table Wizard end to end through the program as start-up wires it, with a page open and
 * the caret between its two paragraphs. Each test queues answers for the modal dialogs in the
 * order they appear (the size dialog, then the HTMLTable editor) and records each dialog's object
 * name in `shown`. The tests then check which dialogs opened, the exact table text inserted at the
 * caret, the tag case taken from the settings, and that cancelling leaves the page alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTest>

#include "support/TestDocument.h"  // PrintTo and page()
#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ProgramWiring.h"
#include "mainwindow/SSListBar.h"
#include "mainwindow/ShortcutBar.h"
#include "platform/HelpWindow.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "tables/HTMLTable.h"
#include "tables/TableFixture.h"
#include "tables/TableModel.h"
#include "tables/TableSizeForm.h"

namespace {

// The program wired as start-up wires it, with a page open: the Table Wizard is reached through
// the page's menu, the Insert toolbar and the shortcut bar.
class TableWizardTest : public ::testing::Test {
protected:
    // Settings, service state, the document table, the table model and the hooks are all reset
    // before the frame is built, since they are program-wide and would otherwise carry over from
    // the previous test.
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        resetServiceStateForTest();
        resetDocumentTableForTest();
        resetTableModelForTest();
        clearHooks();
        frame = new MDIForm1;
        frame->show();
        connectProgramFeatures(frame);
        mainWindowHooks().LoadShortcutBar();
        NewUntitledDocument();
        page = activeForm2();
        page->RichTextBox1->setText(::page("<P>A</P>\r\n<P>B</P>"));
        // The caret sits on the line break before "<P>B", so an inserted table lands straight
        // after "</P>" of the first paragraph.
        page->RichTextBox1->setSelStart(page->RichTextBox1->Text().indexOf("\r\n<P>B"));
    }
    // The document table and model are reset again after the frame is deleted, so nothing the test
    // stored outlives it.
    void TearDown() override {
        resetDocumentTableForTest();
        delete frame;
        delete HelpWindow::instance();
        clearHooks();
        resetTableModelForTest();
    }
    // The hooks are program-wide; assigning default-constructed ones removes whatever
    // connectProgramFeatures installed.
    static void clearHooks() {
        dialogMenuHooks() = DialogMenuHooks{};
        documentFilesHooks() = DocumentFilesHooks{};
        mainWindowHooks() = MainWindowHooks{};
        shortcutBarHooks() = ShortcutBarHooks{};
    }
    QString text() const { return page->RichTextBox1->Text(); }

    // Answers the size dialog with `sizeAnswer` and the table editor with `editorAnswer`.
    void answer(std::function<void(QDialog &)> sizeAnswer, std::function<void(QDialog &)> editorAnswer = nullptr) {
        // The editor's answer is queued from inside the size dialog's handler, before that dialog
        // is answered, so it waits for the editor the size dialog opens.
        modals.then("TableSizeForm", [this, sizeAnswer, editorAnswer](QDialog &d) {
            shown << d.objectName();
            if (editorAnswer)
                modals.then("HTMLTable", [this, editorAnswer](QDialog &e) {
                    shown << e.objectName();
                    editorAnswer(e);
                });
            // Runs after the editor's answer is queued, because answering the size dialog is what
            // can lead to the editor.
            sizeAnswer(d);
        });
    }

    MDIForm1 *frame = nullptr;
    Form2 *page = nullptr;
    // Collects every message box shown, so a test can assert that none appeared.
    ScriptedPrompts messages;
    ScriptedDialogs dialogs;
    RecordingLauncher launched;
    // Object names of the answered dialogs in the order they opened.
    QStringList shown;
    ModalAnswers modals;
};

// Two rows of two cells through the wizard's first page, then on to its end.
void twoByTwoWizard(QDialog &d) {
    // Two rows and two columns typed into the first page's count boxes.
    type(d, "Text9", "2");
    type(d, "Text10", "2");
    for (const char *next : {"Command7", "Command3", "Command4", "Command1"})
        click(d, next);
}

// Types "A1", "A2" / "B1", "B2" the way a user does: on the grid, with Tab and Enter between cells.
void typeCells(QDialog &e) {
    // The dialog answered under "HTMLTable" is the table editor, so the cast reaches its grid and
    // edit box.
    auto &editor = static_cast<HTMLTable &>(e);
    editor.Grid1->setFocus();
    // A key pressed on the grid starts editing in Text7 with that character, so the "1" typed next
    // completes "A1".
    QTest::keyClick(editor.Grid1, 'A');
    QTest::keyClicks(editor.Text7, "1");
    // Tab commits the cell and moves to the next one; Return commits the row's last cell.
    QTest::keyClick(editor.Text7, Qt::Key_Tab);
    QTest::keyClicks(editor.Text7, "A2");
    QTest::keyClick(editor.Text7, Qt::Key_Return);
    // Moves to the second row by hand, because Return does not move down to it.
    editor.Grid1->setCurrentCellAt(2, 1);
    editor.Grid1->setFocus();
    QTest::keyClick(editor.Grid1, 'B');
    QTest::keyClicks(editor.Text7, "1");
    QTest::keyClick(editor.Text7, Qt::Key_Tab);
    // No Return after "B2": the table text shows that OK still takes the cell being edited.
    QTest::keyClicks(editor.Text7, "B2");
}

// Upper-case output of a two-by-two table: the wizard's default border of 0, rows indented one
// tab, cells two tabs and each closing TR at the left margin.
const QString kUpperTable = "<TABLE BORDER=\"0\">\r\n"
                            "\t<TR>\r\n\t\t<TD>A1</TD>\r\n\t\t<TD>A2</TD>\r\n</TR>\r\n"
                            "\t<TR>\r\n\t\t<TD>B1</TD>\r\n\t\t<TD>B2</TD>\r\n</TR>\r\n"
                            "</TABLE>";

TEST_F(TableWizardTest, StartUpInstallsTheTableWizardForTheMenusToolbarAndShortcutBar) {
    ASSERT_TRUE(dialogMenuHooks().tableWizard);
    // The installed hook holds a plain function pointer, so it can be compared with
    // showTableWizard's address.
    EXPECT_EQ(*dialogMenuHooks().tableWizard.target<void (*)()>(), &showTableWizard);
}

TEST_F(TableWizardTest, TheMenuItemRunsTheWizardAndTheEditorAndInsertsTheTableAtTheCaret) {
    settings().TagCaseUpper = 1;
    answer(twoByTwoWizard, [](QDialog &e) {
        typeCells(e);
        click(e, "Command1");
    });
    page->findChild<QAction *>("mnuTableMaker")->trigger();
    EXPECT_EQ(shown, (QStringList{"TableSizeForm", "HTMLTable"}));
    // The table is inserted without a line break of its own before it, and the break that stood at
    // the caret follows it.
    EXPECT_EQ(text(), ::page("<P>A</P>" + kUpperTable + "\r\n<P>B</P>"));
    // No modal dialog is left open after OK.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(TableWizardTest, TheInsertToolbarRunsTheOnePageFormInLowerCase) {
    settings().TagCaseUpper = 0;
    // With the beginner wizard turned off in the stored settings, the toolbar opens the one-page
    // form instead of the multi-page wizard.
    SettingsStore::save(Section::Miscellaneous, Key::BeginnerTableWizard, "off");
    answer(
        [](QDialog &d) {
            type(d, "Text12", "1");
            type(d, "Text11", "2");
            type(d, "Text16", "Sales");
            click(d, "Check2");
            type(d, "Text13", "2");
            click(d, "Command9");
        },
        [](QDialog &e) {
            auto &editor = static_cast<HTMLTable &>(e);
            // Only the first cell gets text; the second is written out as an empty cell.
            editor.Text7->setText("x");
            click(e, "Command1");
        });
    frame->findChild<QAction *>("tbrInsert_Table Wizard")->trigger();
    // Lower-case tags, with the caption on its own line straight after the table tag and no
    // placement attribute.
    EXPECT_EQ(text(), ::page("<P>A</P><table border=\"2\">\r\n<caption>Sales</caption>\r\n"
                             "\t<tr>\r\n\t\t<td>x</td>\r\n\t\t<td></td>\r\n</tr>\r\n</table>\r\n<P>B</P>"));
}

TEST_F(TableWizardTest, TheShortcutBarRunsTheWizardAndCancelOpensNoEditor) {
    // Cancel on the size dialog; the editor's answer is never needed.
    answer([](QDialog &d) { click(d, "cmdCancel(0)"); });
    auto *bar = frame->findChild<SSListBar *>("SSListBar1");
    ASSERT_TRUE(bar);
    bool clicked = false;
    // Groups and items are counted from 1; the search stops at the first item keyed "TableWizard".
    for (int g = 1; g <= bar->groupCount() && !clicked; ++g)
        for (int i = 1; i <= bar->itemCount(g) && !clicked; ++i)
            if (bar->itemKey(g, i) == "TableWizard") {
                bar->setCurrentGroup(g);
                bar->clickItem(i);
                clicked = true;
            }
    ASSERT_TRUE(clicked);
    // Only the size dialog appeared, and the page text is unchanged.
    EXPECT_EQ(shown, QStringList{"TableSizeForm"});
    EXPECT_EQ(text(), ::page("<P>A</P>\r\n<P>B</P>"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The first run is cancelled after changing a cell, the font and the header setting; the second
// run confirms with no edits.
TEST_F(TableWizardTest, CancellingTheEditorLeavesThePageAndTheNextTableStartsFresh) {
    settings().TagCaseUpper = 1;
    answer(twoByTwoWizard, [](QDialog &e) {
        auto &editor = static_cast<HTMLTable &>(e);
        editor.Text7->setText("gone");
        typeCombo(e, "cmbFontName", "Arial");
        editor.Toolbar1->findChild<QAction *>("Header")->trigger();
        click(e, "Command2");
    });
    page->findChild<QAction *>("mnuTableMaker")->trigger();
    EXPECT_EQ(shown, (QStringList{"TableSizeForm", "HTMLTable"}));
    EXPECT_EQ(text(), ::page("<P>A</P>\r\n<P>B</P>"));

    answer(twoByTwoWizard, [](QDialog &e) { click(e, "Command1"); });
    page->findChild<QAction *>("mnuTableMaker")->trigger();
    // The second table has empty cells and plain TD tags, so neither the typed text nor the header
    // or font choice survived the cancel.
    EXPECT_EQ(text(), ::page("<P>A</P><TABLE BORDER=\"0\">\r\n"
                             "\t<TR>\r\n\t\t<TD></TD>\r\n\t\t<TD></TD>\r\n</TR>\r\n"
                             "\t<TR>\r\n\t\t<TD></TD>\r\n\t\t<TD></TD>\r\n</TR>\r\n"
                             "</TABLE>\r\n<P>B</P>"));
}

}

/*
 * Tests the Edit commands (copy, cut, paste, undo, select all, word wrap) first against a single
 * editor set up by TestDocument, then against real document windows opened in a shown MDIForm1.
 * The first fixture seeds the shared system clipboard so a test can tell whether a command wrote
 * to it. The second fixture resets settings, service state and the document table before building
 * the frame, so NewUntitledDocument starts from an empty table each time. Tests check the text,
 * selection, clipboard and status bar after each command, and that the menu items, the F3 shortcut
 * and a right-click reach the same commands.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentTable.h"
#include "document/EditCommands.h"
#include "document/Form2.h"
#include "document/TypingAids.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "services/FindEngine.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/TestDocument.h"

namespace {
// Every test shares the one application clipboard, so each test sets what it expects on it before
// acting.
QClipboard *clipboard() { return QGuiApplication::clipboard(); }

class EditCommandsTest : public ::testing::Test {
protected:
    // A known text lets NothingHappensWithoutADocument prove that no command wrote to the
    // clipboard.
    void SetUp() override { clipboard()->setText(QStringLiteral("old clipboard")); }
};
}

TEST_F(EditCommandsTest, CopyPutsTheSelectionOnTheClipboardAsPlainText) {
    TestDocument doc("one\r\ntwo three");
    doc.select("one\r\ntwo");
    EditCopy();
    // The editor holds "\r\n" line ends but the clipboard gets plain "\n", so "one\r\ntwo" becomes
    // "one\ntwo", with no HTML flavour.
    EXPECT_EQ(clipboard()->text().toStdString(), "one\ntwo");
    EXPECT_FALSE(clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(doc.text().toStdString(), "one\r\ntwo three");
}

TEST_F(EditCommandsTest, CopyOrCutWithNothingSelectedLeavesAnEmptyClipboardText) {
    TestDocument doc("abc");
    // The caret sits at 1 with nothing selected, yet copy and cut still overwrite the clipboard
    // with empty text, and cut deletes nothing.
    doc.editor->setSelStart(1);
    EditCopy();
    EXPECT_EQ(clipboard()->text().toStdString(), "");
    clipboard()->setText(QStringLiteral("old"));
    EditCut();
    EXPECT_EQ(clipboard()->text().toStdString(), "");
    EXPECT_EQ(doc.text().toStdString(), "abc");
}

TEST_F(EditCommandsTest, CutMovesTheSelectionToTheClipboard) {
    // Markup-like text is moved verbatim as plain text, not interpreted.
    TestDocument doc("keep <b>this</b> keep");
    doc.select("<b>this</b> ");
    EditCut();
    EXPECT_EQ(clipboard()->text().toStdString(), "<b>this</b> ");
    EXPECT_EQ(doc.text().toStdString(), "keep keep");
}

TEST_F(EditCommandsTest, PasteReplacesTheSelectionWithTheClipboardText) {
    TestDocument doc("a SELECTED b");
    clipboard()->setText(QStringLiteral("x\ny"));
    doc.select("SELECTED");
    EditPaste();
    // Pasting turns "\n" into "\r\n", so "x\ny" becomes four characters, and the caret ends after
    // them: 2 + 4 = 6.
    EXPECT_EQ(doc.text().toStdString(), "a x\r\ny b");
    EXPECT_EQ(doc.editor->SelStart(), 6);
}

TEST_F(EditCommandsTest, PasteWithoutTextOnTheClipboardKeepsTheSelection) {
    TestDocument doc("a SELECTED b");
    // The clipboard takes ownership of this data, which holds only an image, so there is no text
    // to paste and the selection must survive.
    auto *data = new QMimeData;
    data->setImageData(QImage(2, 2, QImage::Format_RGB32));
    clipboard()->setMimeData(data);
    doc.select("SELECTED");
    EditPaste();
    EXPECT_EQ(doc.text().toStdString(), "a SELECTED b");
}

TEST_F(EditCommandsTest, UndoTakesBackTheLastTyping) {
    TestDocument doc("start");
    doc.editor->setSelStart(5);
    // Typing through key events gives the editor's undo stack a step to take back.
    QTest::keyClicks(doc.editor, " more");
    EditUndo();
    EXPECT_EQ(doc.text().toStdString(), "start");
}

TEST_F(EditCommandsTest, SelectAllSelectsTheWholeText) {
    TestDocument doc("a\r\nb\r\nc");
    EditSelectAll();
    EXPECT_EQ(doc.editor->SelStart(), 0);
    // Each "\r\n" counts as two characters: 1 + 2 + 1 + 2 + 1 = 7.
    EXPECT_EQ(doc.editor->SelLength(), 7);
}

TEST_F(EditCommandsTest, WordWrapTogglesTheItemTheEditorAndTheSetting) {
    TestDocument doc("text");
    // The checkable item is a child of the window named mnuWordWrap; each EditWordWrap call must
    // flip it together with the editor's wrap mode and the WordWrapOn setting.
    auto *item = new QAction(QStringLiteral("&Word Wrap"), doc.window.get());
    item->setObjectName(QStringLiteral("mnuWordWrap"));
    item->setCheckable(true);
    item->setChecked(true);
    doc.editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    settings().WordWrapOn = 1;

    EditWordWrap();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(doc.editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(settings().WordWrapOn, 0);

    EditWordWrap();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(doc.editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(settings().WordWrapOn, 1);
}

TEST_F(EditCommandsTest, NothingHappensWithoutADocument) {
    // With no active document provider, every command must be a no-op, leaving the seeded
    // clipboard text in place.
    setActiveDocumentProvider(nullptr, nullptr);
    EditCut();
    EditCopy();
    EditPaste();
    EditUndo();
    EditSelectAll();
    EditWordWrap();
    EXPECT_EQ(clipboard()->text().toStdString(), "old clipboard");
}

// Real document windows come with the aids and with their Edit menu bound.
class DocumentWindowEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before the frame exists keeps windows and settings from earlier tests out of
        // this one.
        resetSettingsForTest();
        resetServiceStateForTest();
        resetDocumentTableForTest();
        frame = std::make_unique<MDIForm1>();
        frame->show();
    }
    // TearDown runs before the frame member is destroyed, so the table is cleared while the
    // windows still exist.
    void TearDown() override { resetDocumentTableForTest(); }
    std::unique_ptr<MDIForm1> frame;
};

TEST_F(DocumentWindowEditingTest, EveryNewWindowIndentsWithTab) {
    // Two passes check that each new window, not only the first, gets exactly one TypingAids
    // child.
    for (int i = 0; i < 2; ++i) {
        NewUntitledDocument();
        Form2 *window = activeForm2();
        ASSERT_TRUE(window);
        RichTextBox *editor = window->RichTextBox1;
        EXPECT_EQ(editor->findChildren<TypingAids *>().size(), 1);
        editor->setText(QStringLiteral("a\r\nb"));
        editor->select(0, 4);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(editor->Text().toStdString(), "\ta\r\n\tb");
        EXPECT_EQ(frame->statusPanelText(4).toStdString(), "Line:  2");
    }
}

TEST_F(DocumentWindowEditingTest, EditMenuItemsRunTheirCommandsOnce) {
    NewUntitledDocument();
    Form2 *window = activeForm2();
    ASSERT_TRUE(window);
    // If binding ran twice, one trigger would run a command twice and paste would give "abcaa"
    // instead of "abca".
    loadCommandTable();  // binding again runs nothing twice
    RichTextBox *editor = window->RichTextBox1;
    editor->setText(QStringLiteral("abc"));
    editor->select(0, 1);
    window->findChild<QAction *>(QStringLiteral("copy"))->trigger();
    editor->setSelStart(3);
    window->findChild<QAction *>(QStringLiteral("paste"))->trigger();
    EXPECT_EQ(editor->Text().toStdString(), "abca");
    window->findChild<QAction *>(QStringLiteral("mnuSelectAll"))->trigger();
    window->findChild<QAction *>(QStringLiteral("cut"))->trigger();
    EXPECT_EQ(editor->Text().toStdString(), "");
    EXPECT_EQ(clipboard()->text().toStdString(), "abca");
    QTest::keyClicks(editor, "xy");
    // Undo after typing "xy" into the emptied editor brings it back to empty text.
    window->findChild<QAction *>(QStringLiteral("mnuUndo"))->trigger();
    EXPECT_EQ(editor->Text().toStdString(), "");

    QAction *wordWrap = window->findChild<QAction *>(QStringLiteral("mnuWordWrap"));
    const bool wrapping = wordWrap->isChecked();
    wordWrap->trigger();
    EXPECT_NE(wordWrap->isChecked(), wrapping);
    EXPECT_EQ(editor->lineWrapMode() == QPlainTextEdit::WidgetWidth, !wrapping);
}

TEST_F(DocumentWindowEditingTest, FindReplaceAndFindNextItemsSearchTheActivePage) {
    resetSearchStateForTest();
    NewUntitledDocument();
    Form2 *window = activeForm2();
    ASSERT_TRUE(window);
    RichTextBox *editor = window->RichTextBox1;
    editor->setText(QStringLiteral("one Two two"));
    // Find Next with no search text yet opens Find/Replace, seeded with the selection.
    editor->select(4, 3);
    window->findChild<QAction *>(QStringLiteral("mnuSFindNext"))->trigger();
    frmFindReplace *finder = frmFindReplace::current();
    ASSERT_TRUE(finder);
    EXPECT_TRUE(finder->isVisible());
    EXPECT_EQ(finder->parentWidget(), frame.get()) << "the main window owns it";
    EXPECT_EQ(finder->txtFind->text().toStdString(), "Two");
    finder->close();
    editor->setSelStart(0);
    window->findChild<QAction *>(QStringLiteral("mnuSFind"))->trigger();
    EXPECT_TRUE(frmFindReplace::current() && frmFindReplace::current()->isVisible());
    frmFindReplace::current()->close();
    // With a search text, F3's item steps forwards ignoring case.
    searchState().SearchText = QStringLiteral("TWO");
    searchState().SearchDirection = 0;
    searchState().SearchMatchCase = 1;
    editor->setSelStart(0);
    QAction *findNext = window->findChild<QAction *>(QStringLiteral("mnuSFindNext"));
    EXPECT_EQ(findNext->shortcut(), QKeySequence(Qt::Key_F3));
    // Starting at 0, the first match is "Two" at 4 and the next is "two" at 8, each three
    // characters long.
    findNext->trigger();
    EXPECT_EQ(editor->SelStart(), 4);
    findNext->trigger();
    EXPECT_EQ(editor->SelStart(), 8);
    EXPECT_EQ(editor->SelLength(), 3);
}

TEST_F(DocumentWindowEditingTest, RightClickPopsUpTheWindowsEditMenu) {
    NewUntitledDocument();
    Form2 *window = activeForm2();
    ASSERT_TRUE(window);
    QAction *editMenu = window->findChild<QAction *>(QStringLiteral("EditMenu"));
    ASSERT_TRUE(editMenu && editMenu->menu());
    QWidget *viewport = window->RichTextBox1->viewport();
    // A mouse context-menu event at (5, 5) is sent straight to the viewport, which must show the
    // menu of the window's EditMenu action.
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &press);
    EXPECT_TRUE(editMenu->menu()->isVisible());
    // Closing the popup keeps it from staying open after the test.
    editMenu->menu()->close();
}

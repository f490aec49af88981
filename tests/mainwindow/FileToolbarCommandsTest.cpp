/*
 * Drives the main window's File toolbar through its actions and through the key-based entry points
 * tbrFile_ButtonClick and tbrFile_ButtonMenuClick, then checks what each command does to the
 * active page, the clipboard, files on disk, the Find/Replace window and the find box. Each test
 * starts from cleared settings, service, search and document state and a freshly shown MDIForm1. A
 * hook counts page-properties requests in place of a dialog. ScriptedPrompts and ScriptedDialogs
 * supply the answers to message boxes and file dialogs; with no save answer queued, the Save As
 * dialog acts as cancelled.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/FileToolbarCommands.h"
#include "mainwindow/FindBox.h"
#include "mainwindow/MDIForm1.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/FindEngine.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

namespace {
class FileToolbarTest : public ::testing::Test {
protected:
    // The stores are reset before MDIForm1 is made, so the window is built from cleared state. The
    // page-properties hook is set last, on the shared hooks object, and only bumps the fixture's
    // counter.
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
        resetServiceStateForTest();
        resetSearchStateForTest();
        resetDocumentTableForTest();
        frame = std::make_unique<MDIForm1>();
        frame->show();
        fileToolbarHooks().pagePropertiesForNewPage = [this] { ++pagePropertiesShown; };
    }
    void TearDown() override {
        // Assigning a default FileToolbarHooks drops the lambda that captures this fixture, which
        // would otherwise dangle once the fixture is destroyed.
        fileToolbarHooks() = FileToolbarHooks();
        // The Find tests leave a Find/Replace window up; it is closed here so it does not stay on
        // screen into the next test.
        if (frmFindReplace *w = frmFindReplace::current())
            w->close();
        resetDocumentTableForTest();
    }
    // Buttons are found by object name, "tbrFile_" followed by the key, so "Save" looks up
    // tbrFile_Save; a key with no button gives nullptr.
    QAction *button(const char *key) {
        return frame->tbrFile->findChild<QAction *>(QStringLiteral("tbrFile_") + QLatin1String(key));
    }
    // Drop-down entries are named "tbrFile_New_" plus the page kind, so "XML" looks up
    // tbrFile_New_XML.
    QAction *newKind(const char *kind) {
        return frame->tbrFile->findChild<QAction *>(QStringLiteral("tbrFile_New_") + QLatin1String(kind));
    }
    // A new untitled page holding `text`, marked modified as typing would.
    Form2 *modifiedPage(const QString &text) {
        // The page comes from the HTML entry of the New drop-down, which the drop-down test shows
        // never asks for page properties, so pagePropertiesShown is not touched.
        tbrFile_ButtonMenuClick(QStringLiteral("HTML"));
        Form2 *window = activeForm2();
        window->RichTextBox1->setText(text);
        return window;
    }

    std::unique_ptr<MDIForm1> frame;
    int pagePropertiesShown = 0;
    // Both scripts live for the whole test, and each test queues its answers on them before the
    // command that needs them.
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
};
}

// One run with the setting on and one with it off. The counter is reset before each trigger, so it
// must equal the setting: 1 page-properties request, then 0.
TEST_F(FileToolbarTest, NewButtonFollowsThePageWithPagePropertiesWhenSet) {
    for (qint16 setting : {qint16(1), qint16(0)}) {
        settings().PagePropsOnNewDocument = setting;
        pagePropertiesShown = 0;
        button("New")->trigger();
        Form2 *window = activeForm2();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->RichTextBox1->Text().startsWith(QLatin1String("<!DOCTYPE"))) << setting;
        EXPECT_EQ(pagePropertiesShown, setting);
    }
}

// Page properties are switched on, yet no drop-down kind asks for them; only the New button
// follows the setting. The XML and CSS rows expect an empty prefix, which startsWith accepts for
// any text, so those rows only check that a window opened.
TEST_F(FileToolbarTest, DropDownMakesPagesOfEachKindWithoutPageProperties) {
    settings().PagePropsOnNewDocument = 1;
    const struct {
        const char *kind, *startsWith;
    } cases[] = {{"HTML", "<!DOCTYPE"}, {"ASP", "<%@ Language=VBScript %>"}, {"XSL", "<?xml"}, {"XML", ""}, {"CSS", ""}};
    int pages = 0;
    for (const auto &c : cases) {
        newKind(c.kind)->trigger();
        // The window count grows by one for each kind, so every trigger opens a new window instead
        // of reusing the active one.
        EXPECT_EQ(openDocumentWindows().size(), ++pages) << c.kind;
        EXPECT_TRUE(activeForm2()->RichTextBox1->Text().startsWith(QLatin1String(c.startsWith))) << c.kind;
    }
    EXPECT_EQ(pagePropertiesShown, 0);
}

TEST_F(FileToolbarTest, SaveOfAnUntitledPageGoesThroughSaveAs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    Form2 *window = modifiedPage(QStringLiteral("<p>hello</p>"));
    ASSERT_TRUE(SaveButtonEnabled());

    // Cancelled: nothing is written and the page still has unsaved changes, so Save stays usable.
    button("Save")->trigger();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(window->Caption().toStdString(), "Untitled:1");
    EXPECT_TRUE(SaveButtonEnabled());
    // Modified stays -1 while the page has unsaved changes and becomes 0 after the save below.
    EXPECT_EQ(documentStateOf(window)->Modified, -1);

    // The queued path answers the Save As dialog. The written file ends with a CRLF that the
    // editor text did not have.
    dialogs.saveAnswers << path;
    button("Save")->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "<p>hello</p>\r\n");
    EXPECT_EQ(window->Caption(), path);
    EXPECT_FALSE(SaveButtonEnabled());
    EXPECT_EQ(documentStateOf(window)->Modified, 0);
}

// The lowercase "save" still reaches Save and goes through Save As once. After that the page has a
// path, so the second Save writes straight to it and asks no second title.
TEST_F(FileToolbarTest, SaveOfATitledPageWritesToItsPath) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.html"));
    Form2 *window = modifiedPage(QStringLiteral("first"));
    dialogs.saveAnswers << path;
    tbrFile_ButtonClick(QStringLiteral("save"));  // keys are told apart without regard to case
    window->RichTextBox1->setText(QStringLiteral("second"));
    ASSERT_TRUE(SaveButtonEnabled());
    tbrFile_ButtonClick(QStringLiteral("Save"));
    EXPECT_EQ(dialogs.askedTitles.size(), 1);  // no second dialog
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "second\r\n");
    EXPECT_FALSE(SaveButtonEnabled());
}

// The file ends in CRLF but the editor text does not, which is the reverse of saving, where one
// CRLF is added.
TEST_F(FileToolbarTest, OpenOpensTheChosenPages) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>a</p>\r\n");
    file.close();
    dialogs.openAnswers << QStringList{path};
    button("Open")->trigger();
    ASSERT_TRUE(activeForm2());
    EXPECT_EQ(activeForm2()->Caption(), path);
    EXPECT_EQ(activeForm2()->RichTextBox1->Text().toStdString(), "<p>a</p>");
}

// Answering No to the one print question leaves the page text as it was.
TEST_F(FileToolbarTest, PrintAnsweredNoChangesNothing) {
    Form2 *window = modifiedPage(QStringLiteral("text"));
    prompts.answers << Prompts::No;
    button("Print")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].toStdString(), "Do you want to print this entire HTML document?");
    EXPECT_EQ(window->RichTextBox1->Text().toStdString(), "text");
}

// select takes a start and a length, so select(3, 4) on "one two" picks " two". Pasting at
// position 0 puts the clipboard text before "one".
TEST_F(FileToolbarTest, CutCopyAndPasteWorkOnTheActivePage) {
    RichTextBox *editor = modifiedPage(QStringLiteral("one two"))->RichTextBox1;
    QClipboard *clipboard = QGuiApplication::clipboard();
    editor->select(0, 3);
    button("Copy")->trigger();
    EXPECT_EQ(clipboard->text().toStdString(), "one");
    editor->select(3, 4);
    button("Cut")->trigger();
    EXPECT_EQ(clipboard->text().toStdString(), " two");
    EXPECT_EQ(editor->Text().toStdString(), "one");
    editor->setSelStart(0);
    button("Paste")->trigger();
    EXPECT_EQ(editor->Text().toStdString(), " twoone");
    editor->setSelStart(0);
    button("Copy")->trigger();  // no selection: the clipboard is left empty
    EXPECT_EQ(clipboard->text().toStdString(), "");
}

// A selection seeds the find field and marks a new search with -1. With no selection, the second
// trigger falls back to LastSearchText, selects all of it in the field, and reuses the same window
// w.
TEST_F(FileToolbarTest, FindSeedsTheFindReplaceWindow) {
    RichTextBox *editor = modifiedPage(QStringLiteral("two words here"))->RichTextBox1;
    editor->select(0, 9);
    button("Find")->trigger();
    frmFindReplace *w = frmFindReplace::current();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtFind->text().toStdString(), "two words");
    EXPECT_EQ(searchState().IsNewSearch, -1);

    searchState().LastSearchText = QStringLiteral("earlier");
    editor->setSelStart(0);
    button("Find")->trigger();
    EXPECT_EQ(w->txtFind->text().toStdString(), "earlier");
    EXPECT_EQ(w->txtFind->selectedText().toStdString(), "earlier");
}

// An unknown key opens no window and shows no message.
TEST_F(FileToolbarTest, UnknownKeysDoNothing) {
    tbrFile_ButtonClick(QStringLiteral("Bogus"));
    EXPECT_TRUE(openDocumentWindows().isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Searching from 0 for "two" ignores case, so "Two" at 4 is found before "two" at 8. The word then
// heads the combo list and is stored under "SearchKeyword 1".
TEST_F(FileToolbarTest, TheFindBoxSearchesTheActivePageOnEnter) {
    RichTextBox *editor = modifiedPage(QStringLiteral("one Two two"))->RichTextBox1;
    editor->setSelStart(0);
    QComboBox *cboFind = frame->cboFind;
    ASSERT_TRUE(cboFind);
    cboFind->setEditText(QStringLiteral("two"));
    QTest::keyClick(cboFind, Qt::Key_Return);
    EXPECT_EQ(editor->SelStart(), 4);
    EXPECT_EQ(cboFind->itemText(0).toStdString(), "two");
    EXPECT_EQ(SettingsStore::get(Section::Miscellaneous, QStringLiteral("SearchKeyword 1")).toStdString(), "two");
}

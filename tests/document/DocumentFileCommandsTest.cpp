/*
 * Tests that the document window's File menu actions reach saving, UNIX export, printing, recent
 * files, new files and projects. The fixture installs the commands in SetUp, and trigger finds an
 * action among the active window's children by its object name and fires it. Each test scripts its
 * dialog and prompt answers before triggering, because the commands take those answers in order.
 */
#include "document/DocumentFileCommands.h"
#include "document/RecentListsMenus.h"
#include "support/PageFilesFixture.h"

namespace {
class DocumentFileCommands : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        installDocumentFileCommands();
        installDocumentFileCommands();  // a second call adds nothing
    }
    // ASSERT_TRUE leaves only this helper when the action is missing, and the streamed name shows
    // which action it was.
    static void trigger(const QString &name) {
        QAction *item = active()->findChild<QAction *>(name);
        ASSERT_TRUE(item) << name.toStdString();
        item->trigger();
    }
};
}

TEST_F(DocumentFileCommands, TheFileMenuSavesAndExports) {
    NewUntitledDocument();
    active()->RichTextBox1->setText("a\r\nb");
    // The first answer goes to FileSave on the untitled page, the second to the UNIX save.
    dialogs.saveAnswers << path("p.htm") << path("p.unix");
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("p.htm")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(activeCaption(), path("p.htm"));
    trigger("mnuUNIXsave");
    // The CR LF breaks become LF, and a final LF is added.
    EXPECT_EQ(readBytes(path("p.unix")), QByteArray("a\nb\n"));
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Save As", "Save UNIX File As..."}));
}

TEST_F(DocumentFileCommands, PrintAsksFirstAndNoPrintsNothing) {
    NewUntitledDocument();
    active()->RichTextBox1->setText("a");
    prompts.answers << Prompts::No;
    trigger("FilePrint");
    EXPECT_EQ(prompts.shown, QStringList({"Do you want to print this entire HTML document?"}));
    EXPECT_EQ(activeText(), "a");
}

TEST_F(DocumentFileCommands, ARecentFileItemOpensItsFile) {
    writeBytes(path("r.htm"), "recent");
    SettingsStore::save("Startup", "RecentFile1", path("r.htm"));
    NewDocumentOfKind("HTML");  // shows the recent files in its menu
    trigger("mnuRecentFile(1)");
    EXPECT_EQ(activeCaption(), path("r.htm"));
    EXPECT_EQ(openCount(), 1);  // the untouched first page gave way
}

TEST_F(DocumentFileCommands, NewAndProjectItemsHandOver) {
    int templates = 0;
    QList<int> modes;
    documentFilesHooks().templatesDialog = [&] { ++templates; };
    documentFilesHooks().projectManager = [&](int mode) { modes << mode; };
    NewUntitledDocument();
    trigger("mnuNewFile");
    trigger("mnuProjectNew");
    trigger("mnuProjectOpen");
    EXPECT_EQ(templates, 1);
    // New Project passes mode 0 and Open Project mode 1, recorded in trigger order.
    EXPECT_EQ(modes, QList<int>({0, 1}));
}

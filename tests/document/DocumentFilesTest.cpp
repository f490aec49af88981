#include <QFileInfo>
#include <QMdiArea>

#include "document/DocumentFiles.h"
#include "document/RecentListsMenus.h"
#include "PageFilesFixture.h"
#include "services/ColorizePerlScript.h"

namespace {
class DocumentFiles : public PageFilesFixture {};

// Bytes on disk, the text the editor shows, and the bytes a save writes back.
struct RoundTrip {
    const char *what;
    QByteArray file;
    QString shown;
    QByteArray saved;
};
}

TEST_F(DocumentFiles, OpenAndSaveKeepTheBytes) {
    const RoundTrip cases[] = {
        {"CR LF, two breaks at the end", "<p>a</p>\r\n\r\n", "<p>a</p>\r\n", "<p>a</p>\r\n\r\n"},
        {"no final break gets one", "<p>a</p>", "<p>a</p>", "<p>a</p>\r\n"},
        {"UNIX line ends stay", "one\ntwo\n", "one\r\ntwo", "one\ntwo\n"},
        {"Mac line ends stay", "one\rtwo\r", "one\r\ntwo", "one\rtwo\r"},
        {"Windows-1252 stays", "caf\xE9 \x80\r\n", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80\r\n"},
        {"UTF-8 stays", "caf\xC3\xA9\r\n", QString::fromUtf8("caf\xC3\xA9"), "caf\xC3\xA9\r\n"},
        {"a byte-order mark stays", "\xEF\xBB\xBFx\r\n", "x", "\xEF\xBB\xBFx\r\n"},
        {"an empty file", "", "", "\r\n"},
        // Characters the editor's document would take for line breaks stay themselves.
        {"U+2028, U+2029, U+FDD0 and U+FDD1 stay", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91\r\n",
         QString::fromUtf8("a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91"),
         "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91\r\n"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString file = path(QString("page%1.htm").arg(++n));
        writeBytes(file, c.file);
        ASSERT_TRUE(OpenDocumentFile(file)) << c.what;
        EXPECT_EQ(activeCaption(), file) << c.what;
        EXPECT_EQ(activeText(), c.shown) << c.what;
        EXPECT_EQ(modifiedOf(active()), 0) << c.what;  // loading the text is no edit
        SaveActiveDocumentAs(file);
        EXPECT_EQ(readBytes(file), c.saved) << c.what;
        // A second cycle changes nothing more.
        active()->close();
        ASSERT_TRUE(OpenDocumentFile(file));
        SaveActiveDocumentAs(file);
        EXPECT_EQ(readBytes(file), c.saved) << c.what;
        active()->close();
    }
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

TEST_F(DocumentFiles, AMissingFileIsReported) {
    EXPECT_FALSE(OpenDocumentFile(path("missing.htm")));
    EXPECT_FALSE(OpenDocumentFile(folder));  // a folder is no page either
    EXPECT_EQ(prompts.shown, QStringList({"Document doesn't exist", "Document doesn't exist"}));
    EXPECT_EQ(prompts.titles.value(0), QString("Pelorin 2005"));
    EXPECT_EQ(openCount(), 0);
}

TEST_F(DocumentFiles, AnOpenFileIsBroughtForward) {
    writeBytes(path("a.htm"), "a");
    writeBytes(path("A.htm"), "A");
    writeBytes(path("b.htm"), "b");
    ASSERT_TRUE(OpenDocumentFile(path("a.htm")));
    Form2 *first = active();
    ASSERT_TRUE(OpenDocumentFile(path("b.htm")));
    ASSERT_TRUE(OpenDocumentFile(path("a.htm")));
    EXPECT_EQ(openCount(), 2);
    EXPECT_EQ(active(), first);
    EXPECT_TRUE(IsDocumentOpen(path("a.htm"), false));
    EXPECT_FALSE(IsDocumentOpen(path("A.htm"), false));  // letter case counts
    ASSERT_TRUE(OpenDocumentFile(path("A.htm")));
    EXPECT_EQ(openCount(), 3);
}

TEST_F(DocumentFiles, TemplatesOpenAsUntitledPages) {
    for (const char *name : {"t1.plt", "t2.PLT", "t3.Plt"}) {
        writeBytes(path(name), "<html>\r\n");
        ASSERT_TRUE(OpenDocumentFile(path(name)));
        EXPECT_EQ(activeCaption(), QString("Untitled:%1").arg(active()->slot())) << name;
        EXPECT_EQ(activeText(), "<html>");
    }
    // Saving a template page asks for a name.
    dialogs.saveAnswers << path("made.htm");
    DocumentFileSave();
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Save As"}));
    EXPECT_EQ(activeCaption(), path("made.htm"));
    EXPECT_EQ(readBytes(path("made.htm")), QByteArray("<html>\r\n"));
    EXPECT_EQ(readBytes(path("t3.Plt")), QByteArray("<html>\r\n"));
}

TEST_F(DocumentFiles, ScriptsAreColouredAsPerlByTheirEnding) {
    settings().ColorTagsOn = 1;
    settings().HTMLTagColor = 0x0000FF;
    const QByteArray script = "#!/usr/bin/perl\n# note <b>\nprint 1;\n";
    const struct { const char *name; bool perl; } cases[] = {
        {"s.cgi", true}, {"s.pl", true}, {"s.CGI", false}, {"s.PL", false}, {"s.htm", false},
    };
    for (const auto &c : cases) {
        writeBytes(path(c.name), script);
        ASSERT_TRUE(OpenDocumentFile(path(c.name)));
        const int note = activeText().indexOf("# note");
        const int tag = activeText().indexOf("<b>");
        EXPECT_EQ(active()->RichTextBox1->colorAt(note) == kPerlCommentColor, c.perl) << c.name;
        EXPECT_EQ(active()->RichTextBox1->colorAt(tag) == 0x0000FF, !c.perl) << c.name;
        EXPECT_EQ(modifiedOf(active()), 0) << c.name;
    }
}

TEST_F(DocumentFiles, SavingOverAReadOnlyFileChangesNothing) {
    const QString file = path("locked.htm");
    writeBytes(file, "old\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    active()->RichTextBox1->setText("new text");
    ASSERT_EQ(modifiedOf(active()), -1);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);  // refused for root too
    SaveActiveDocumentAs(file);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0], "Error#  70: Permission denied\r\nRead-only file.  File not saved.");
    EXPECT_EQ(readBytes(file), QByteArray("old\r\n"));
    EXPECT_EQ(activeCaption(), file);
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(storedRecent(1), QString());  // nothing recorded
    // Under another name the same page saves, and the old file is still whole.
    SaveActiveDocumentAs(path("copy.htm"));
    EXPECT_EQ(readBytes(path("copy.htm")), QByteArray("new text\r\n"));
    EXPECT_EQ(activeCaption(), path("copy.htm"));
    EXPECT_EQ(modifiedOf(active()), 0);
    EXPECT_EQ(storedRecent(1), path("copy.htm"));
}

TEST_F(DocumentFiles, SavingIntoAMissingFolderKeepsThePageModified) {
    writeBytes(path("plain"), "a file, not a folder");
    const QString target = path("plain/page.htm");  // fails for root as well
    NewUntitledDocument();
    active()->RichTextBox1->setText("text");
    const QString caption = activeCaption();
    SaveActiveDocumentAs(target);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0], "Error#  76: Path not found");
    EXPECT_EQ(activeCaption(), caption);
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(storedRecent(1), target);  // the path is still recorded, as a later retry would be
}

TEST_F(DocumentFiles, AFailedSaveOnClosingKeepsTheWindowOpen) {
    const QString file = path("locked.htm");
    writeBytes(file, "old\r\n");
    ASSERT_TRUE(OpenDocumentFile(file));
    Form2 *window = active();
    window->RichTextBox1->setText("edited");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    prompts.answers << Prompts::Yes;  // save the changes?
    EXPECT_FALSE(window->close());
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(window->RichTextBox1->Text(), "edited");
    EXPECT_EQ(readBytes(file), QByteArray("old\r\n"));
    EXPECT_TRUE(prompts.shown.last().endsWith("Read-only file.  File not saved."));
}

TEST_F(DocumentFiles, SaveAndSaveAsDisableTheSaveButtonOnceSaved) {
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");
    ASSERT_TRUE(saveButton()->isEnabled());
    DocumentFileSave();  // untitled: asks, and the dialog is cancelled
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Save As"}));
    EXPECT_TRUE(saveButton()->isEnabled());  // the changes are still unsaved
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    active()->RichTextBox1->setText("typed again");
    dialogs.saveAnswers << path("p.htm");
    DocumentFileSaveAs();
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(readBytes(path("p.htm")), QByteArray("typed again\r\n"));
    EXPECT_EQ(settings().WorkingDirectory, folder);

    // A titled page saves under its caption without asking.
    active()->RichTextBox1->setText("third");
    DocumentFileSave();
    EXPECT_EQ(dialogs.askedTitles.size(), 2);
    EXPECT_EQ(readBytes(path("p.htm")), QByteArray("third\r\n"));
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(DocumentFiles, SaveAsAsksBeforeReplacingAFile) {
    writeBytes(path("there.htm"), "x");
    settings().WorkingDirectory = "/start/";
    dialogs.saveAnswers << path("there.htm") << path("there.htm");
    prompts.answers << Prompts::No << Prompts::Yes;
    EXPECT_EQ(ShowSaveAsDialog(), path("there.htm"));
    EXPECT_EQ(prompts.shown, QStringList({path("there.htm") + " already exists.\r\nDo you want to replace it?",
                                          path("there.htm") + " already exists.\r\nDo you want to replace it?"}));
    EXPECT_EQ(dialogs.askedFolders.value(0), "/start/");
    EXPECT_TRUE(dialogs.askedFilters.value(0).startsWith("All Files (*);;Web page files (*.html *.htm *.shtml *.asp)"));
    EXPECT_EQ(settings().WorkingDirectory, folder);
    EXPECT_EQ(readBytes(path("there.htm")), QByteArray("x"));  // the dialog writes nothing

    // Cancel, also after a No, gives an empty path and leaves the folder.
    settings().WorkingDirectory = "/start/";
    dialogs.saveAnswers << path("there.htm");
    prompts.answers << Prompts::No;
    EXPECT_EQ(ShowSaveAsDialog(), QString());
    EXPECT_EQ(settings().WorkingDirectory, "/start/");
}

TEST_F(DocumentFiles, InsertFilePutsTheWholeFileAtTheCaret) {
    writeBytes(path("part.htm"), "<b>x</b>\r\n");
    writeBytes(path("binary.dat"), QByteArray("ab\0cd", 5));
    NewUntitledDocument();
    RichTextBox *editor = active()->RichTextBox1;
    editor->setText("1234");
    editor->select(1, 2);
    DocumentFileInsert();  // cancelled
    EXPECT_EQ(editor->Text(), "1234");
    dialogs.openAnswers << QStringList{path("part.htm")};
    DocumentFileInsert();
    EXPECT_EQ(editor->Text(), "1<b>x</b>\r\n4");  // replaces the selection, keeps the final break
    EXPECT_EQ(dialogs.askedTitles.last(), "Insert File...");
    EXPECT_TRUE(dialogs.askedFilters.last().startsWith("All Files (*);;Text Files (*.txt);;HTML Files"));
    dialogs.openAnswers << QStringList{path("binary.dat")};
    DocumentFileInsert();
    EXPECT_EQ(editor->Text(), "1<b>x</b>\r\n4");
    EXPECT_EQ(prompts.shown,
              QStringList({"Error encountered while trying to open file.  File could be too large or not a text file."}));
    EXPECT_EQ(prompts.titles, QStringList({"Open Error"}));
}

TEST_F(DocumentFiles, OpenTakesSeveralFilesInOrder) {
    for (const char *name : {"1.htm", "2.htm", "3.htm"})
        writeBytes(path(name), name);
    NewUntitledDocument();  // the untouched first page gives way
    dialogs.openAnswers << QStringList{path("1.htm"), path("2.htm"), path("3.htm")};
    ShowOpenDocumentsDialog();
    QStringList captions;
    for (Form2 *w : openDocumentWindows())
        captions << w->Caption();
    EXPECT_EQ(captions, QStringList({path("1.htm"), path("2.htm"), path("3.htm")}));
    EXPECT_EQ(activeCaption(), path("3.htm"));
    EXPECT_EQ(settings().WorkingDirectory, folder);
    EXPECT_EQ(services().TargetFilePath, path("3.htm"));
    EXPECT_EQ(storedRecent(1), path("3.htm"));
    EXPECT_EQ(storedRecent(3), path("1.htm"));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Open"}));
    EXPECT_TRUE(dialogs.askedFilters[0].startsWith("Web page files (*.html *.htm *.shtml *.asp *.php *.phtml *.css "
                                                   "*.js *.cgi);;HTML Files"));
    EXPECT_TRUE(dialogs.askedFilters[0].endsWith(";;Pelorin Template (*.plt);;Text Files (*.txt);;All Files (*)"));
}

TEST_F(DocumentFiles, OpenStopsAtAFileThatIsOpenAlready) {
    for (const char *name : {"1.htm", "2.htm", "3.htm"})
        writeBytes(path(name), name);
    ASSERT_TRUE(OpenDocumentFile(path("2.htm")));
    dialogs.openAnswers << QStringList{path("1.htm"), path("2.htm"), path("3.htm")};
    ShowOpenDocumentsDialog();
    EXPECT_EQ(prompts.shown, QStringList({"Document is already open."}));
    EXPECT_EQ(openCount(), 2);
    EXPECT_FALSE(IsDocumentOpen(path("3.htm"), false));
}

TEST_F(DocumentFiles, OnlyTheUntouchedFirstPageGivesWay) {
    writeBytes(path("a.htm"), "a");
    writeBytes(path("b.htm"), "b");
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");  // Untitled:1, changed
    dialogs.openAnswers << QStringList{path("a.htm")};
    ShowOpenDocumentsDialog();
    EXPECT_EQ(openCount(), 2);
    EXPECT_TRUE(IsDocumentOpen("Untitled:1", false));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(DocumentFiles, CancelledOpenChangesNothing) {
    settings().WorkingDirectory = "/w/";
    ShowOpenDocumentsDialog();
    EXPECT_EQ(settings().WorkingDirectory, "/w/");
    EXPECT_EQ(openCount(), 0);
    EXPECT_EQ(dialogs.askedFolders, QStringList({"/w/"}));
}

TEST_F(DocumentFiles, OpenPreselectsTheFilterLastUsedAndSaveAsAlwaysWebPages) {
    writeBytes(path("a.css"), "p {}");
    writeBytes(path("b.js"), "x");
    documentFilesHooks().styleManagerForSheet = [](int) {};
    dialogs.openAnswers << QStringList{path("a.css")} << QStringList{path("b.js")};
    dialogs.openFilterAnswers << 5 << 7;  // Cascading Style Sheets, then JavaScript Files
    ShowOpenDocumentsDialog();
    ShowOpenDocumentsDialog();
    ShowOpenDocumentsDialog();  // cancelled: the entry stays
    ShowOpenDocumentsDialog();
    dialogs.saveAnswers << path("c.htm");
    ShowSaveAsDialog();
    EXPECT_EQ(dialogs.askedFilterIndexes, QList<int>({0, 5, 7, 7, 1}));  // counted from 0
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Open", "Open", "Open", "Open", "Save As"}));
}

TEST_F(DocumentFiles, AStyleSheetStartsTheStyleManager) {
    writeBytes(path("site.css"), "p { color: red }");
    QList<int> modes;
    documentFilesHooks().styleManagerForSheet = [&](int mode) { modes << mode; };
    addDocumentWindowHook([](Form2 *w) {
        for (int i : {1, 2}) {
            auto *item = new QAction(w);
            item->setObjectName(QString("mnuCSSsub(%1)").arg(i));
        }
    });
    dialogs.openAnswers << QStringList{path("site.css")};
    ShowOpenDocumentsDialog();
    EXPECT_EQ(modes, QList<int>({1}));  // managed, as from the file list and the recent files
    EXPECT_FALSE(windowMenuItem(active(), "mnuCSSsub", 1)->isEnabled());
    EXPECT_FALSE(windowMenuItem(active(), "mnuCSSsub", 2)->isEnabled());
}

TEST_F(DocumentFiles, RecentMenuTestComparesTheShownItems) {
    const QStringList paths = {"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h"};
    settings().RecentFileCount = 8;
    for (int n = 1; n <= 8; ++n)
        SettingsStore::save("Startup", QString("RecentFile%1").arg(n), paths[n - 1]);
    LoadRecentFileMenus();
    EXPECT_TRUE(IsInRecentFileMenu("/h"));
    EXPECT_FALSE(IsInRecentFileMenu("/H"));
    settings().RecentFileCount = 2;  // the third item keeps its caption but is not compared
    EXPECT_TRUE(IsInRecentFileMenu("/b"));
    EXPECT_FALSE(IsInRecentFileMenu("/c"));
}

TEST_F(DocumentFiles, BackupsGoBesideModifiedPages) {
    writeBytes(path("index.htm"), "saved\r\n");
    writeBytes(path("other.htm"), "other\r\n");
    ASSERT_TRUE(OpenDocumentFile(path("index.htm")));
    active()->RichTextBox1->setText("changed");
    ASSERT_TRUE(OpenDocumentFile(path("other.htm")));  // unchanged: no backup
    NewUntitledDocument();
    active()->RichTextBox1->setText("untitled text");  // no folder: skipped
    EXPECT_EQ(BackupModifiedDocuments(), 1);
    EXPECT_EQ(readBytes(path("Backup of index.htm")), QByteArray("changed\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path("Backup of other.htm")));
    EXPECT_EQ(readBytes(path("index.htm")), QByteArray("saved\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    // The page stays modified and is backed up again, replacing the old copy.
    IsDocumentOpen(path("index.htm"), true);
    active()->RichTextBox1->setText("changed twice");
    BackupModifiedDocuments();
    EXPECT_EQ(readBytes(path("Backup of index.htm")), QByteArray("changed twice\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

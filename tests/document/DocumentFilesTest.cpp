#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <optional>
#include <QStringEncoder>
#include <QtTest/QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/DocumentFiles.h"
#include "document/LineEndsImport.h"
#include "document/RecentListsMenus.h"
#include "platform/FileWriteCalls.h"
#include "platform/InPlaceWrite.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "services/ColorizePerlScript.h"
#include "support/FileOwnership.h"
#include "support/FileSizeLimit.h"
#include "support/KeptCopies.h"
#include "support/OpenDataFolder.h"
#include "support/PageFilesFixture.h"
#include "support/ReadOnlyMount.h"
#include "support/ReferencesNote.h"
#include "support/SharedFolder.h"
#include "support/UnprivilegedUser.h"

namespace {
class DocumentFiles : public PageFilesFixture {};

// Pages reached as a user reaches them: File > Open through its dialog, keys typed into the
// editor, and the document window's File menu.
class PageFileCommands : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
    }
    void TearDown() override {
        failWritesForTest(0);
        PageFilesFixture::TearDown();
    }
    static void typeAtEnd(const QString &text) {
        active()->RichTextBox1->setSelStart(active()->RichTextBox1->textLength());
        type(text);
    }
};

// Text in a Unicode encoding, its byte-order mark first.
QByteArray withMark(QStringConverter::Encoding encoding, const char *utf8) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

QString mixedNote(const QString &path, const char *style) {
    return path + "\r\nThe lines of this file end in more than one way (CR LF, LF or CR). Saving it will end every "
                  "line with " + style + ", as most of them end now.";
}

QString nulQuestion(const QString &path) {
    return "This page holds NUL bytes: it is not text, and saving it as a page may change its bytes.\r\nSave it to " +
           path + " all the same?";
}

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
        {"no final break gets none", "<p>a</p>", "<p>a</p>", "<p>a</p>"},
        {"UNIX line ends without a final one", "one\ntwo", "one\r\ntwo", "one\ntwo"},
        {"UNIX line ends stay", "one\ntwo\n", "one\r\ntwo", "one\ntwo\n"},
        {"Mac line ends stay", "one\rtwo\r", "one\r\ntwo", "one\rtwo\r"},
        {"Windows-1252 stays", "caf\xE9 \x80\r\n", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80\r\n"},
        {"UTF-8 stays", "caf\xC3\xA9\r\n", QString::fromUtf8("caf\xC3\xA9"), "caf\xC3\xA9\r\n"},
        {"a byte-order mark stays", "\xEF\xBB\xBFx\r\n", "x", "\xEF\xBB\xBFx\r\n"},
        {"an empty file", "", "", ""},
        // Characters the editor's document would take for line breaks stay themselves.
        {"U+2028, U+2029, U+FDD0 and U+FDD1 stay", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91\r\n",
         QString::fromUtf8("a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91"),
         "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\xEF\xB7\x90" "d\xEF\xB7\x91\r\n"},
        // Unicode pages with a byte-order mark keep their encoding, their mark and their line ends.
        {"UTF-16 LE", withMark(QStringConverter::Utf16LE, "<p>caf\xC3\xA9</p>\r\n"), QString::fromUtf8("<p>café</p>"),
         withMark(QStringConverter::Utf16LE, "<p>caf\xC3\xA9</p>\r\n")},
        {"UTF-16 LE with LF", withMark(QStringConverter::Utf16LE, "one\ntwo\n"), "one\r\ntwo",
         withMark(QStringConverter::Utf16LE, "one\ntwo\n")},
        {"UTF-16 BE", withMark(QStringConverter::Utf16BE, "\xE6\x97\xA5\r\n"), QString::fromUtf8("日"),
         withMark(QStringConverter::Utf16BE, "\xE6\x97\xA5\r\n")},
        {"UTF-32 LE", withMark(QStringConverter::Utf32LE, "x\xF0\x9F\x98\x80\r\n"), QString::fromUtf8("x😀"),
         withMark(QStringConverter::Utf32LE, "x\xF0\x9F\x98\x80\r\n")},
        {"UTF-32 BE", withMark(QStringConverter::Utf32BE, "x\r\n"), "x", withMark(QStringConverter::Utf32BE, "x\r\n")},
        {"two UTF-8 marks", "\xEF\xBB\xBF\xEF\xBB\xBFx\r\n", QString(QChar(0xFEFF)) + "x",
         "\xEF\xBB\xBF\xEF\xBB\xBFx\r\n"},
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
    EXPECT_FALSE(OpenDocumentFile(folder));  // a folder is no page either, and is told so by its name
    EXPECT_EQ(prompts.shown,
              QStringList({"Document doesn't exist", folder + " is not a regular file.  It cannot be opened as a page."}));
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

TEST_F(DocumentFiles, AColourThatIsNoColourInTheSettingsDrawsTagsInTheDefault) {
    SettingsStore::save(Section::ColoredTags, Key::HTMLTagColor, "-1");
    SettingsStore::save(Section::ColoredTags, Key::TableTagColor, "-1");
    LoadSettings();
    writeBytes(path("p.htm"), "<p>text</p>\n<table><tr><td>x</td></tr></table>\n");
    ASSERT_TRUE(OpenDocumentFile(path("p.htm")));
    EXPECT_EQ(active()->RichTextBox1->colorAt(activeText().indexOf("<p>")), 3277055);
    EXPECT_EQ(active()->RichTextBox1->colorAt(activeText().indexOf("<table>")), 2793472);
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
    // The opening fails, and then the writing into the file that was never opened.
    EXPECT_EQ(prompts.shown, QStringList({"Error#  76: Path not found", "Error#  52: Bad file name or number"}));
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
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Insert File reads a file as Open reads a page: its encoding, its line ends, its NUL bytes.
TEST_F(PageFileCommands, InsertFileReadsAFileAsOpenDoes) {
    writeBytes(path("part16.htm"), withMark(QStringConverter::Utf16LE, "<b>\xE2\x86\x92</b>\nnext\n"));
    writeBytes(path("picture.gif"), QByteArray("GIF\0\x01\xE9", 6));
    NewUntitledDocument();
    dialogs.openAnswers << QStringList{path("part16.htm")};
    trigger("FileInsert");
    EXPECT_EQ(activeText(), QString::fromUtf8("<b>→</b>\r\nnext\r\n"));
    // A file with NUL bytes goes in as Open shows it; saving the page then asks.
    dialogs.openAnswers << QStringList{path("picture.gif")};
    trigger("FileInsert");
    EXPECT_EQ(activeText(), QString::fromUtf8("<b>→</b>\r\nnext\r\nGIF") + QChar(0) + QString::fromUtf8("\x01é"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    dialogs.saveAnswers << path("page.htm");
    prompts.answers << Prompts::No;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({nulQuestion(path("page.htm"))}));
    EXPECT_FALSE(QFileInfo::exists(path("page.htm")));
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

// Bad input at every door a file comes in by: each case is told in a message or opens as text,
// and the pages that were open before keep their captions, texts and unsaved changes.

namespace {
// Answers the file dialogs by script, then takes away the paths in `vanish`, as if another
// program deleted them between the dialog and the open.
class VanishingDialogs : public ScriptedDialogs {
public:
    QStringList vanish;

    QStringList openFiles(const QString &title, const QString &folder, const QString &filter, bool multiple,
                          int index) override {
        const QStringList answer = ScriptedDialogs::openFiles(title, folder, filter, multiple, index);
        removeVanishing();
        return answer;
    }
    QString saveFile(const QString &title, const QString &folder, const QString &name, const QString &filter,
                     int index) override {
        const QString answer = ScriptedDialogs::saveFile(title, folder, name, filter, index);
        removeVanishing();
        return answer;
    }
    void removeVanishing() {
        for (const QString &p : std::as_const(vanish))
            QFileInfo(p).isDir() ? QDir(p).removeRecursively() : QFile::remove(p);
        vanish.clear();
    }
};

enum class Input { Binary, Vanished, Folder, Quotes, NonAscii, Punctuation };
enum class Door { OpenDialog, OpenDocument, RecentItem, InsertFile, MacImport, UnixImport, SaveAs };
enum class Outcome { Opens, Inserted, Saved, Refused };

struct BadCase {
    Input input;
    Door door;
    Outcome outcome;
    const char *message;  // "%1" stands for the path; empty: no message
    const char *then = "";  // a second message after it
};

const char *const kMissing = "Document doesn't exist";
// A path that is there but is no regular file, named.
const char *const kNotRegular = "%1 is not a regular file.  It cannot be opened as a page.";
const char *const kCantOpen = "Can't open file: %1";

const BadCase kCases[] = {
    {Input::Binary, Door::OpenDialog, Outcome::Opens, ""},
    {Input::Vanished, Door::OpenDialog, Outcome::Refused, kMissing},
    {Input::Folder, Door::OpenDialog, Outcome::Refused, kNotRegular},
    {Input::Quotes, Door::OpenDialog, Outcome::Opens, ""},
    {Input::NonAscii, Door::OpenDialog, Outcome::Opens, ""},
    {Input::Punctuation, Door::OpenDialog, Outcome::Opens, ""},

    // The file list, the command line and the site tools.
    {Input::Binary, Door::OpenDocument, Outcome::Opens, ""},
    {Input::Vanished, Door::OpenDocument, Outcome::Refused, kMissing},
    {Input::Folder, Door::OpenDocument, Outcome::Refused, kNotRegular},
    {Input::NonAscii, Door::OpenDocument, Outcome::Opens, ""},

    {Input::Vanished, Door::RecentItem, Outcome::Refused, kMissing},
    {Input::Folder, Door::RecentItem, Outcome::Refused, kNotRegular},
    {Input::Quotes, Door::RecentItem, Outcome::Opens, ""},
    {Input::Punctuation, Door::RecentItem, Outcome::Opens, ""},

    {Input::Binary, Door::InsertFile, Outcome::Inserted, ""},  // as Open reads it
    {Input::Vanished, Door::InsertFile, Outcome::Refused, kMissing},
    {Input::Folder, Door::InsertFile, Outcome::Refused, kNotRegular},
    {Input::Quotes, Door::InsertFile, Outcome::Inserted, ""},
    {Input::NonAscii, Door::InsertFile, Outcome::Inserted, ""},

    {Input::Binary, Door::MacImport, Outcome::Opens, ""},
    {Input::Vanished, Door::MacImport, Outcome::Refused, kCantOpen},
    {Input::Folder, Door::MacImport, Outcome::Refused, kNotRegular},
    {Input::NonAscii, Door::MacImport, Outcome::Opens, ""},
    {Input::Binary, Door::UnixImport, Outcome::Opens, ""},
    {Input::Vanished, Door::UnixImport, Outcome::Refused, kCantOpen},
    {Input::Punctuation, Door::UnixImport, Outcome::Opens, ""},

    // Save As: a vanished name is one whose folder went away; a folder makes the dialog ask again
    // (inside that folder), and the script then cancels.
    {Input::Vanished, Door::SaveAs, Outcome::Refused, "Error#  76: Path not found", "Error#  52: Bad file name or number"},
    {Input::Folder, Door::SaveAs, Outcome::Refused, ""},
    {Input::Quotes, Door::SaveAs, Outcome::Saved, ""},
    {Input::NonAscii, Door::SaveAs, Outcome::Saved, ""},
    {Input::Punctuation, Door::SaveAs, Outcome::Saved, ""},
};

std::string caseName(const BadCase &c) {
    static const char *const inputs[] = {"binary", "vanished", "folder", "quotes", "non-ASCII", "punctuation"};
    static const char *const doors[] = {"Open dialog", "OpenDocumentFile", "recent item", "Insert File",
                                        "Mac import", "UNIX import", "Save As"};
    return std::string(inputs[int(c.input)]) + " through " + doors[int(c.door)];
}

// Every byte but the line breaks, twice, with NULs at the start, in the middle and at the end.
QByteArray binaryBytes() {
    QByteArray bytes("\0\0GIF89a", 8);
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes += char(b);
    bytes += QByteArray("\0end\0", 5);
    return bytes;
}

// What the user sees of a page: caption, text and unsaved-changes flag.
struct PageView {
    QString caption, text;
    qint16 modified;
    bool operator==(const PageView &o) const {
        return caption == o.caption && text == o.text && modified == o.modified;
    }
};

class BadInput : public PageFilesFixture {
protected:
    VanishingDialogs answers;  // installed over the fixture's own script

    static PageView view(Form2 *w) { return PageView{w->Caption(), w->RichTextBox1->Text(), modifiedOf(w)}; }
    static QList<PageView> pages() {
        QList<PageView> views;
        for (Form2 *w : openDocumentWindows())
            views << view(w);
        return views;
    }

    // A typed untitled page and an edited page file, the edited one in front.
    void openPagesWithChanges(const QString &in) {
        NewUntitledDocument();
        active()->RichTextBox1->setText("typed <b>text</b>");
        writeBytes(in + "kept.htm", "<p>kept</p>\r\n");
        ASSERT_TRUE(OpenDocumentFile(in + "kept.htm"));
        active()->RichTextBox1->setSelStart(active()->RichTextBox1->textLength());
        active()->RichTextBox1->setSelText(" edited");
        ASSERT_TRUE(saveButton()->isEnabled());
    }

    // The path of the input, made in its own folder `in`; `content` gets the bytes a file holds.
    // Save As gets names that do not exist yet, and for a vanished name a folder that goes away.
    static QString makeInput(const BadCase &c, const QString &in, QByteArray &content) {
        content = "<p>odd</p>";  // no final break: every door shows it the same
        QString name;
        switch (c.input) {
        case Input::Binary: content = binaryBytes(); name = "picture.gif"; break;
        case Input::Vanished: name = c.door == Door::SaveAs ? "gone/page.htm" : "gone.htm"; break;
        case Input::Folder: QDir(in).mkdir("folder.htm"); return in + "folder.htm";
        case Input::Quotes: name = "it's \"quoted\" <b>.htm"; break;
        case Input::NonAscii: name = QString::fromUtf8("caf\xC3\xA9 \xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC \xE2\x80\x93.htm"); break;
        case Input::Punctuation: name = "a,b;c #1 %20 & [*] back\\slash.htm"; break;
        }
        if (c.door == Door::SaveAs) {
            QDir(in).mkpath(QFileInfo(in + name).absolutePath());
            return in + name;
        }
        writeBytes(in + name, content);
        return in + name;
    }

    // Goes in through the door; for a vanished input the file goes away after the dialog answers,
    // or just before a door that has no dialog.
    void enter(Door door, Input input, const QString &target) {
        const bool vanishing = input == Input::Vanished;
        if (vanishing && (door == Door::OpenDocument || door == Door::RecentItem))
            QFile::remove(target);
        if (vanishing)
            answers.vanish << (door == Door::SaveAs ? QFileInfo(target).absolutePath() : target);
        switch (door) {
        case Door::OpenDialog: answers.openAnswers << QStringList{target}; ShowOpenDocumentsDialog(); break;
        case Door::OpenDocument: OpenDocumentFile(target); break;
        case Door::RecentItem: OpenRecentFile(target, true); break;
        case Door::InsertFile: answers.openAnswers << QStringList{target}; DocumentFileInsert(); break;
        case Door::MacImport: answers.openAnswers << QStringList{target}; OpenMacOrUnixFile("Mac"); break;
        case Door::UnixImport: answers.openAnswers << QStringList{target}; OpenMacOrUnixFile("UNIX"); break;
        case Door::SaveAs: answers.saveAnswers << target; DocumentFileSaveAs(); break;
        }
        answers.removeVanishing();
    }
};
}

TEST_F(BadInput, EachIsToldOrOpensAsTextAndNothingOpenIsLost) {
    int row = 0;
    for (const BadCase &c : kCases) {
        const std::string what = caseName(c);
        resetDocumentTableForTest();
        prompts.shown.clear();
        const QString in = folder + QString("case%1/").arg(++row);
        ASSERT_TRUE(QDir().mkpath(in));
        openPagesWithChanges(in);
        QByteArray content;
        const QString target = makeInput(c, in, content);
        const QList<PageView> before = pages();
        Form2 *front = active();
        const PageView frontBefore = view(front);

        enter(c.door, c.input, target);

        QStringList expected;
        for (const char *message : {c.message, c.then})
            if (*message)
                expected << QString::fromUtf8(message).replace("%1", target);
        EXPECT_EQ(prompts.shown, expected) << what;
        if (c.door == Door::SaveAs && c.input == Input::Folder)  // asked again, inside the folder
            EXPECT_EQ(answers.askedFolders.value(answers.askedFolders.size() - 1), target + "/") << what;
        // The pages behind stay as they were; the one in front changes only by what was asked.
        const QList<PageView> after = pages();
        for (const PageView &page : before)
            if (!(page == frontBefore))
                EXPECT_TRUE(after.contains(page)) << what << " lost " << page.caption.toStdString();
        switch (c.outcome) {
        case Outcome::Opens:
            EXPECT_TRUE(view(front) == frontBefore) << what;
            EXPECT_EQ(after.size(), before.size() + 1) << what;
            EXPECT_EQ(activeCaption(), target) << what;
            EXPECT_EQ(activeText(), decodeWindows1252(content)) << what;  // ASCII, or bytes that are no UTF-8
            EXPECT_EQ(modifiedOf(active()), 0) << what;
            EXPECT_FALSE(saveButton()->isEnabled()) << what;
            if (c.door == Door::OpenDialog)  // the name comes back from the stored recent list
                EXPECT_EQ(storedRecent(1), target) << what;
            break;
        case Outcome::Inserted:
            EXPECT_EQ(front->RichTextBox1->Text(), frontBefore.text + decodeWindows1252(content)) << what;
            EXPECT_EQ(after.size(), before.size()) << what;
            break;
        case Outcome::Saved:
            EXPECT_EQ(front->Caption(), target) << what;
            EXPECT_EQ(modifiedOf(front), 0) << what;
            EXPECT_EQ(readBytes(target), frontBefore.text.toUtf8() + "\r\n") << what;
            EXPECT_EQ(storedRecent(1), target) << what;
            break;
        case Outcome::Refused:
            EXPECT_TRUE(after == before) << what;
            EXPECT_EQ(active(), front) << what;
            EXPECT_TRUE(saveButton()->isEnabled()) << what << ": the page in front still has changes";
            break;
        }
    }
}

TEST_F(BadInput, ANameThatCannotBeReadLeavesTheUntouchedFirstPage) {
    QDir(folder).mkdir("folder.htm");
    for (const QString &name : {QString("gone.htm"), QString("folder.htm")}) {
        resetDocumentTableForTest();
        NewUntitledDocument();  // the untouched first page gives way only to a file that opens
        answers.openAnswers << QStringList{path(name)};
        ShowOpenDocumentsDialog();
        OpenRecentFile(path(name), true);
        EXPECT_EQ(openCount(), 1) << name.toStdString();
        EXPECT_EQ(activeCaption(), "Untitled:1") << name.toStdString();
    }
    const QString notRegular = path("folder.htm") + " is not a regular file.  It cannot be opened as a page.";
    EXPECT_EQ(prompts.shown, (QStringList{kMissing, kMissing, notRegular, notRegular}));
}

TEST_F(BadInput, AFailedOpenStartsNoStyleManagerForAnOpenStyleSheet) {
    int managers = 0;
    documentFilesHooks().styleManagerForSheet = [&managers](int) { ++managers; };
    writeBytes(path("site.css"), "p { color: red }");
    answers.openAnswers << QStringList{path("site.css")};
    ShowOpenDocumentsDialog();
    ASSERT_EQ(managers, 1);
    answers.openAnswers << QStringList{path("gone.htm")};
    ShowOpenDocumentsDialog();
    OpenRecentFile(path("gone.htm"), true);
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(prompts.shown, QStringList(2, kMissing));
}

TEST_F(BadInput, NulsAndEveryByteSurviveOpenAndSave) {
    // Line breaks of every kind among the bytes: the page takes the most common style, LF (two
    // LFs, two lone CRs, one CR LF; the tie goes to the LF, met first).
    QByteArray bytes("\0<p>\r\n", 6);
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    bytes += QByteArray("\n\0\r\0", 4);
    writeBytes(path("all.bin"), bytes);
    settings().ColorTagsOn = 1;  // colouring walks the NULs too
    ASSERT_TRUE(OpenDocumentFile(path("all.bin")));
    const QString text = activeText();
    EXPECT_EQ(text.count(QChar(0)), 4);
    EXPECT_EQ(text.left(6), QString::fromLatin1("\0<p>\r\n", 6));
    EXPECT_TRUE(text.endsWith(QString::fromLatin1("\r\n\0\r\n\0", 6)));
    EXPECT_EQ(active()->RichTextBox1->textLength(), text.size());
    SaveActiveDocumentAs(path("all.bin"));  // asks first, and the script says Yes
    // Saved unchanged, every byte is back as it was.
    EXPECT_EQ(readBytes(path("all.bin")), bytes);
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown.value(0).startsWith("This page holds NUL bytes"));
    // Edited, the page is written as its text: only the CR LF and the lone CR become its LF.
    active()->RichTextBox1->setSelStart(0);
    active()->RichTextBox1->setSelText("x");
    SaveActiveDocumentAs(path("all.bin"));
    QByteArray expected = bytes;
    expected.replace(4, 2, "\n");           // the CR LF after "<p>"
    expected.replace(5 + 13, 1, "\n");      // the CR byte among the 256
    expected.replace(expected.size() - 2, 1, "\n");
    EXPECT_EQ(readBytes(path("all.bin")), "x" + expected);  // no final line break added
    EXPECT_EQ(prompts.shown.size(), 1);  // agreed once for the page
}

TEST_F(BadInput, AFiftyMegabyteFileOpensAndSavesWhole) {
    settings().ColorTagsOn = 1;
    const QByteArray line = "<tr><td class=\"cell\">" + QByteArray(160, 'x') + "</td><td>&nbsp;</td></tr>\r\n";
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += line;
    {
        QFile f(path("big.htm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int mb = 0; mb < 50; ++mb)
            f.write(chunk);
    }
    const qint64 size = QFileInfo(path("big.htm")).size();
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");
    answers.openAnswers << QStringList{path("big.htm")};
    ShowOpenDocumentsDialog();
    ASSERT_EQ(activeCaption(), path("big.htm"));
    EXPECT_EQ(active()->RichTextBox1->textLength(), size - 2);  // the final break is dropped
    EXPECT_EQ(openCount(), 2);
    EXPECT_FALSE(saveButton()->isEnabled());
    active()->RichTextBox1->setSelStart(0);
    active()->RichTextBox1->setSelText("<!-- top -->");
    SaveActiveDocumentAs(path("big.htm"));
    const QByteArray saved = readBytes(path("big.htm"));
    EXPECT_EQ(saved.size(), size + 12);
    EXPECT_TRUE(saved.startsWith("<!-- top --><tr>"));
    EXPECT_TRUE(saved.endsWith("</tr>\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(BadInput, APageJustOpenedHasNothingToSave) {
    writeBytes(path("t.plt"), "<html>");
    writeBytes(path("notes.txt"), "a < b");
    const struct {
        const char *what;
        std::function<void(const QString &p)> open;
        const char *file;
        bool saveEnabled;
    } cases[] = {
        {"the file list or the command line", [](const QString &p) { OpenDocumentFile(p); }, "p1.htm", false},
        {"the Open dialog", [this](const QString &p) { answers.openAnswers << QStringList{p}; ShowOpenDocumentsDialog(); }, "p2.htm", false},
        {"the main window's recent file", [](const QString &p) { OpenRecentFile(p, false); }, "p3.htm", false},
        {"a window's recent file", [](const QString &p) { OpenRecentFile(p, true); }, "p4.htm", false},
        {"a Mac file", [this](const QString &p) { answers.openAnswers << QStringList{p}; OpenMacOrUnixFile("Mac"); }, "p5.htm", false},
        {"a UNIX file", [this](const QString &p) { answers.openAnswers << QStringList{p}; OpenMacOrUnixFile("UNIX"); }, "p6.htm", false},
        // A template and an imported text have never been saved.
        {"a template", [](const QString &p) { OpenDocumentFile(p); }, "t.plt", true},
        {"an imported text", [](const QString &p) { ImportTextFileAsHtml(p); }, "notes.txt", true},
    };
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");
    for (const auto &c : cases) {
        if (!QFile::exists(path(c.file)))
            writeBytes(path(c.file), "<p>page</p>\r\n");
        active()->RichTextBox1->setText(active()->RichTextBox1->Text() + " more");  // Save usable before
        ASSERT_TRUE(saveButton()->isEnabled()) << c.what;
        c.open(path(c.file));
        ASSERT_NE(activeCaption(), QString("Untitled:1")) << c.what;
        EXPECT_EQ(saveButton()->isEnabled(), c.saveEnabled) << c.what;
    }
    // A page brought forward from the recent list keeps its own unsaved changes usable.
    writeBytes(path("p7.htm"), "7");
    writeBytes(path("p8.htm"), "8");
    OpenRecentFile(path("p7.htm"), true);
    active()->RichTextBox1->setText("changed");
    OpenRecentFile(path("p8.htm"), true);
    EXPECT_FALSE(saveButton()->isEnabled());
    OpenRecentFile(path("p7.htm"), true);
    EXPECT_EQ(activeCaption(), path("p7.htm"));
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}
// A page typed into keeps its encoding: Unicode pages take any character as it is.
TEST_F(PageFileCommands, TypingIntoAUnicodePageKeepsItsEncoding) {
    writeBytes(path("u16.htm"), withMark(QStringConverter::Utf16LE, "a\nb\n"));
    openThroughDialog(path("u16.htm"));
    active()->RichTextBox1->setSelStart(1);
    type(QString::fromUtf8("→"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("u16.htm")), withMark(QStringConverter::Utf16LE, "a\xE2\x86\x92\nb\n"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// A Windows-1252 page (every new page declares iso-8859-1) stays Windows-1252 when a character
// it cannot hold is typed: the earlier bytes stay, the arrow becomes a reference, and the user
// is told once per page.
TEST_F(PageFileCommands, ALatin1PageKeepsItsBytesWhenAnArrowIsTyped) {
    const QByteArray page = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\r\n"
                            "<P>caf\xE9 \x93quoted\x94 \x80 5</P>\r\n";
    writeBytes(path("latin.htm"), page);
    openThroughDialog(path("latin.htm"));
    typeAtEnd(QString::fromUtf8("→"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("latin.htm")), page.chopped(2) + "&#8594;\r\n");
    const QString note = referencesNote("Windows-1252", "&#8594;");
    EXPECT_EQ(prompts.shown, QStringList({note}));
    typeAtEnd(QString::fromUtf8("é→"));
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("latin.htm")), page.chopped(2) + "&#8594;\xE9&#8594;\r\n");
    EXPECT_EQ(prompts.shown.size(), 1);  // told once

    // A new page is Windows-1252 too, and told of its own.
    NewUntitledDocument();
    type(QString::fromUtf8("é→"));
    dialogs.saveAnswers << path("new.htm");
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("new.htm")), QByteArray("\xE9&#8594;\r\n"));
    EXPECT_EQ(prompts.shown, QStringList({note, note}));
}

// The note names how many characters were written as references and the first three of them,
// each as itself and as what the file holds for it, whatever characters they are.
TEST_F(PageFileCommands, TheReferencesNoteNamesTheCharactersWritten) {
    const QString why = "This page is stored as Windows-1252, which has no place for some of its characters. ";
    const struct { const char *typed; QByteArray written; QString told; } cases[] = {
        {"→ ✓ → é", "&#8594; &#10003; &#8594; \xE9",
         why + "3 characters were saved as numeric character references, which browsers show as the characters: "
               "\"→\" as &#8594;, \"✓\" as &#10003;."},
        {"✓", "&#10003;",
         why + "1 character was saved as a numeric character reference, which browsers show as the character: "
               "\"✓\" as &#10003;."},
        {"★ é ✓ ★ → ♥", "&#9733; \xE9 &#10003; &#9733; &#8594; &#9829;",
         why + "5 characters were saved as numeric character references, which browsers show as the characters: "
               "\"★\" as &#9733;, \"✓\" as &#10003;, \"→\" as &#8594; and others."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.shown.clear();
        const QByteArray page = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\r\n"
                                "<P>caf\xE9 \x80</P>\r\n";
        writeBytes(path("latin.htm"), page);
        openThroughDialog(path("latin.htm"));
        typeAtEnd(QString::fromUtf8(c.typed));
        trigger("FileSave");
        EXPECT_EQ(readBytes(path("latin.htm")), page.chopped(2) + c.written + "\r\n");
        EXPECT_EQ(prompts.shown, QStringList{c.told});
        trigger("FileClose");
    }
}

// A file whose lines end in more than one way is told at open that a save makes them alike.
TEST_F(PageFileCommands, MixedLineEndsAreToldAtOpen) {
    const struct { const char *name; QByteArray bytes; const char *style; QByteArray saved; } cases[] = {
        {"mostly LF.htm", "a\r\nb\nc\n", "LF", "a\nb\nc\n"},
        {"a CR first.htm", "a\rb\nc\n", "LF", "a\nb\nc\n"},
        {"mostly CR LF.htm", "a\r\nb\r\nc\n", "CR LF", "a\r\nb\r\nc\r\n"},
        {"mostly CR.htm", "a\rb\rc\n", "CR", "a\rb\rc\r"},
    };
    for (const auto &c : cases) {
        prompts.shown.clear();
        writeBytes(path(c.name), c.bytes);
        openThroughDialog(path(c.name));
        EXPECT_EQ(prompts.shown, QStringList({mixedNote(path(c.name), c.style)})) << c.name;
        EXPECT_EQ(activeText(), "a\r\nb\r\nc") << c.name;
        EXPECT_EQ(modifiedOf(active()), 0) << c.name;
        trigger("FileSave");
        EXPECT_EQ(readBytes(path(c.name)), c.saved) << c.name;
    }
    // Files with one style, and files that hold NUL bytes, are not told.
    prompts.shown.clear();
    writeBytes(path("unix.htm"), "a\nb\n");
    writeBytes(path("binary.dat"), QByteArray("a\r\nb\n\0", 6));
    openThroughDialog(path("unix.htm"));
    openThroughDialog(path("binary.dat"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// A file with NUL bytes is a program or a picture: it is saved over only after a clear Yes.
TEST_F(PageFileCommands, ABinaryFileIsSavedOverOnlyAfterAQuestion) {
    const QByteArray bytes("GIF89a\0\x01\n\x02\xFF\0end", 15);
    writeBytes(path("picture.gif"), bytes);
    openThroughDialog(path("picture.gif"));
    ASSERT_EQ(activeCaption(), path("picture.gif"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();

    prompts.answers << Prompts::No;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({nulQuestion(path("picture.gif"))}));
    EXPECT_EQ(readBytes(path("picture.gif")), bytes);

    // Closing an edited page: Yes to saving its changes, No to writing the NUL bytes.
    typeAtEnd("x");
    prompts.answers << Prompts::Yes << Prompts::No;
    EXPECT_FALSE(active()->close());
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(readBytes(path("picture.gif")), bytes);

    // Yes writes it; the question is not asked again for the page.
    prompts.shown.clear();
    prompts.answers << Prompts::Yes;
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("picture.gif")), QByteArray("GIF89a\0\x01\n\x02\xFF\0endx", 16));
    EXPECT_EQ(modifiedOf(active()), 0);
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({nulQuestion(path("picture.gif"))}));
}

// A write that fails after the file was opened tells its cause; only an access error speaks of
// a read-only file.
TEST_F(PageFileCommands, AFullDiskIsToldAsAFullDisk) {
    writeBytes(path("page.htm"), "old\r\n");
    openThroughDialog(path("page.htm"));
    typeAtEnd(" new");
    failWritesForTest(ENOSPC);
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({"Error#  61: Disk full"}));
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(activeCaption(), path("page.htm"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"page.htm"}));

    prompts.shown.clear();
    failWritesForTest(EIO);
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({"Error#  57: " + qt_error_string(EIO)}));

    // A read-only file system says so, and is refused as a read-only file is.
    prompts.shown.clear();
    failWritesForTest(EROFS);
    trigger("FileSave");
    EXPECT_EQ(prompts.shown,
              QStringList({"Error#  70: Read-only file system\r\nRead-only file system.  File not saved."}));
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
    failWritesForTest(0);
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old new\r\n"));
}

// The same for a real write that fails half way (a file-size limit stops root too).
TEST_F(PageFileCommands, AWriteThatFailsHalfWayIsNotCalledReadOnly) {
    writeBytes(path("page.htm"), "old\r\n");
    openThroughDialog(path("page.htm"));
    typeAtEnd(" new");
    active()->RichTextBox1->setSelText(QString(100000, QLatin1Char('x')));  // more than the limit lets through
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok);
        trigger("FileSave");
    }
    EXPECT_EQ(prompts.shown, QStringList({"Error#  57: " + qt_error_string(EFBIG)}));
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"page.htm"}));
}

// A save whose bytes would be more than Pelorin reads of a file asks before it writes, naming the
// file, the size and the limit: No writes nothing and the page stays unsaved; Yes writes it, and
// the file, which Open now refuses, leaves the recent files it headed. Save As asks again for its
// own file. The page's characters have no place in its encoding and are written as references
// ("&#65533;", eight bytes each), so it goes past the limit in an eighth of the memory.
TEST_F(PageFileCommands, ASaveLargerThanPelorinReadsAsksFirst) {
    const auto question = [](const QString &file) {
        return file + "\r\nSaved, this page would be 268,435,462 bytes: larger than 256 MB (268,435,456 bytes), the "
                      "most Pelorin reads of a file, so Pelorin could not open it again.\r\nSave it all the same?";
    };
    writeBytes(path("page.htm"), "old\r\n");
    openThroughDialog(path("page.htm"));
    ASSERT_EQ(storedRecent(1), path("page.htm"));
    typeAtEnd(" ");
    active()->RichTextBox1->setSelText(QString(kLargestFileRead / 8, QChar(0xFFFD)));  // "old " + them + CR LF

    // Auto-save makes no backup that Open would refuse, and asks nothing.
    EXPECT_EQ(BackupModifiedDocuments(), 0);
    EXPECT_FALSE(QFileInfo::exists(path("Backup of page.htm")));
    EXPECT_EQ(prompts.shown, QStringList());

    prompts.answers << Prompts::No;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList{question(path("page.htm"))});
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);

    prompts.shown.clear();
    dialogs.saveAnswers << path("copy.htm");
    prompts.answers << Prompts::No;
    trigger("FileSaveAs");
    EXPECT_EQ(prompts.shown, QStringList{question(path("copy.htm"))});
    EXPECT_FALSE(QFileInfo::exists(path("copy.htm")));
    EXPECT_EQ(activeCaption(), path("page.htm"));

    prompts.shown.clear();
    prompts.answers << Prompts::Yes;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown.value(0), question(path("page.htm")));
    EXPECT_EQ(QFileInfo(path("page.htm")).size(), kLargestFileRead + 6);
    EXPECT_EQ(modifiedOf(active()), 0);
    EXPECT_TRUE(storedRecent(1).isEmpty() || storedRecent(1) == "Not Used") << storedRecent(1).toStdString();
    EXPECT_FALSE(IsInRecentFileMenu(path("page.htm")));
    active()->close();

    prompts.shown.clear();
    openThroughDialog(path("page.htm"));
    EXPECT_EQ(prompts.shown, QStringList{path("page.htm") + " is larger than 256 MB.  It cannot be opened as a page."});
    EXPECT_FALSE(IsInRecentFileMenu(path("page.htm")));
}

// The same question in its real box, as a user meets it: the status bar says that the page is
// being saved while the save learns its size, and the box's default is No, so a Return typed at
// it writes nothing.
TEST_F(PageFileCommands, ASaveLargerThanPelorinReadsSaysSoAndReturnAnswersNo) {
    writeBytes(path("page.htm"), "old\r\n");
    openThroughDialog(path("page.htm"));
    typeAtEnd(" ");
    active()->RichTextBox1->setSelText(QString(kLargestFileRead / 8, QChar(0xFFFD)));
    const QString before = frame->statusMessage();
    QString statusAtQuestion, defaultButton, focused;
    modals.next([&](QDialog &d) {
        statusAtQuestion = frame->statusMessage();
        auto *box = qobject_cast<QMessageBox *>(&d);
        ASSERT_TRUE(box);
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // The box's own keyboard, whether or not the window system has made it active yet.
        QWidget *keys = d.focusWidget() ? d.focusWidget() : &d;
        if (auto *button = qobject_cast<QAbstractButton *>(keys))
            focused = button->text();
        QTest::keyClick(keys, Qt::Key_Return);
    });
    Prompts *scripted = &::prompts();
    setPrompts(nullptr);
    trigger("FileSave");
    setPrompts(scripted);
    EXPECT_EQ(statusAtQuestion, "Saving page.htm...");
    EXPECT_EQ(defaultButton, "&No");
    EXPECT_EQ(focused, "&No");
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(frame->statusMessage(), before);
}

// The size the question names is the size Yes writes, whatever the page holds and however its file
// ends its lines: many short lines, lines too long to lay out whole (held in parts), characters
// the editor keeps under stand-ins, pairs of surrogates, a line end written as one byte. Each
// page's characters mostly have no place in Windows-1252 and are written as eight-byte references.
TEST_F(PageFileCommands, ASaveLargerThanPelorinReadsNamesTheSizeItWrites) {
    const QString noPlace(1, QChar(0xFFFD));
    const struct {
        const char *what;
        QByteArray file;
        QString line;  // typed at the file's end as often as takes the page past the limit
    } cases[] = {
        {"short lines ending in CR LF", "old\r\n", noPlace.repeated(200) + "\r\n"},
        {"long lines ending in LF, kept characters and pairs", "old\n",
         noPlace.repeated(99990) + QChar(0x2029) + QString::fromUtf8("😀") + QChar(0xFDD0) + "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("page.htm"), c.file);
        openThroughDialog(path("page.htm"));
        const qint64 lineBytes = 8 * c.line.count(noPlace);
        const int lines = int((kLargestFileRead + lineBytes - 1) / lineBytes);
        active()->RichTextBox1->setSelStart(active()->RichTextBox1->textLength());
        active()->RichTextBox1->setSelText(c.line.repeated(lines));
        prompts.shown.clear();
        prompts.answers << Prompts::Yes;
        trigger("FileSave");
        // The question, then the note of the references written.
        ASSERT_FALSE(prompts.shown.isEmpty());
        const QRegularExpressionMatch size = QRegularExpression("would be ([0-9,]+) bytes").match(prompts.shown[0]);
        EXPECT_EQ(size.captured(1).remove(',').toLongLong(), QFileInfo(path("page.htm")).size());
        EXPECT_GT(QFileInfo(path("page.htm")).size(), kLargestFileRead);
        EXPECT_EQ(modifiedOf(active()), 0);
        active()->close();
    }
}

// A page too large to read again that holds a NUL byte asks of the NUL bytes first, then of its
// size; No to the size writes nothing.
TEST_F(PageFileCommands, ASaveLargerThanPelorinReadsAsksOfNulBytesFirst) {
    writeBytes(path("page.htm"), "old\r\n");
    openThroughDialog(path("page.htm"));
    typeAtEnd(" ");
    active()->RichTextBox1->setSelText(QString(kLargestFileRead / 8, QChar(0xFFFD)) + QChar(0));
    prompts.answers << Prompts::Yes << Prompts::No;
    trigger("FileSave");
    ASSERT_EQ(prompts.shown.size(), 2) << prompts.shown.join("|").toStdString();
    EXPECT_EQ(prompts.shown[0], nulQuestion(path("page.htm")));
    EXPECT_TRUE(prompts.shown[1].endsWith("Save it all the same?")) << prompts.shown[1].toStdString();
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
}

// After the program's own save of a page larger than Pelorin reads (the user agreed), the next
// save of it asks nothing more: the file is the one Pelorin wrote, though too large to read as a
// page, and is written again at once.
TEST_F(PageFileCommands, ASaveAfterSavingAPageLargerThanPelorinReadsAsksNothing) {
    writeBytes(path("page.htm"), "old\r\n");
    openThroughDialog(path("page.htm"));
    typeAtEnd(" ");
    active()->RichTextBox1->setSelText(QString(kLargestFileRead / 8, QChar(0xFFFD)));
    prompts.answers << Prompts::Yes;
    trigger("FileSave");
    // The question, then the note of the references written.
    ASSERT_TRUE(prompts.shown.value(0).endsWith("Save it all the same?")) << prompts.shown.join("|").toStdString();
    ASSERT_EQ(QFileInfo(path("page.htm")).size(), kLargestFileRead + 6);

    prompts.shown.clear();
    typeAtEnd("x");
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList());
    EXPECT_EQ(QFileInfo(path("page.htm")).size(), kLargestFileRead + 7);
    EXPECT_EQ(modifiedOf(active()), 0);
}

// Auto-save on, a page made longer than a short page can be by a paste: the tick copies nothing
// to learn its size. It counts the page between the user's keys, so a key typed right after the
// tick goes into the page (and into its backup); then a page larger than Pelorin reads gets no
// backup, nothing is asked, and the status bar says why, while a page within the limit is backed
// up once counted. A page nobody touched since is not counted again. Each page's characters are
// written as eight-byte references, or as one byte each.
TEST_F(PageFileCommands, AutoSaveCountsALongPageBetweenKeysAndSkipsOneTooLargeWithAWord) {
    const QString word = "No backup of page.htm: larger than 256 MB.";
    const struct {
        const char *what;
        QChar character;
        qint64 backup;  // bytes of the backup written; 0 for none
    } cases[] = {
        {"larger than Pelorin reads", QChar(0xFFFD), 0},
        {"within the limit", QChar('a'), kLargestFileRead / 8 + 7},
    };
    settings().AutoSaveMinutes = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("page.htm"), "old\r\n");
        openThroughDialog(path("page.htm"));
        typeAtEnd(" ");
        active()->RichTextBox1->setSelText(QString(kLargestFileRead / 8, c.character));
        frame->setStatusMessage(QString());
        prompts.shown.clear();

        frame->TimerAutoSave_Timer();
        typeAtEnd("x");
        const QString backup = path("Backup of page.htm");
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->statusMessage() == word || QFileInfo::exists(backup); },
                                    60000));
        EXPECT_TRUE(active()->RichTextBox1->Text().endsWith("x"));
        EXPECT_EQ(frame->statusMessage(), c.backup ? QString() : word);
        EXPECT_EQ(QFileInfo(backup).size(), c.backup);
        EXPECT_EQ(prompts.shown, QStringList());
        EXPECT_EQ(modifiedOf(active()), -1);

        // Nobody typed since: the next tick knows the page's size at once, and writes the page
        // (a slice at a time) or says at once why not.
        frame->setStatusMessage(QString());
        QFile::remove(backup);
        frame->TimerAutoSave_Timer();
        EXPECT_EQ(frame->statusMessage(), c.backup ? QString() : word);
        EXPECT_EQ(active()->RichTextBox1->findChild<QTimer *>("pageBytesCount"), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(backup).size() == c.backup; }, 60000));
        active()->setEdited(false);
        active()->close();
        QFile::remove(backup);
    }
}

// The count of a page's bytes reaches its very last characters: one byte past what Pelorin reads,
// in its last letters, and the auto-save tick makes no backup (the status bar says why) and Save
// asks first; exactly as much as Pelorin reads, and the tick backs it up and Save asks nothing. The
// page's other characters have no place in Windows-1252 and are written as eight-byte references.
TEST_F(PageFileCommands, APageAtTheReadLimitIsCountedToItsLastLetter) {
    const QString word = "No backup of page.htm: larger than 256 MB.";
    const struct {
        const char *what;
        int letters;  // typed after the references: "old " + them + the letters + CR LF
        qint64 size;
    } cases[] = {
        {"as large as Pelorin reads", 2, kLargestFileRead},
        {"one byte larger", 3, kLargestFileRead + 1},
    };
    settings().AutoSaveMinutes = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool past = c.size > kLargestFileRead;
        writeBytes(path("page.htm"), "old\r\n");
        openThroughDialog(path("page.htm"));
        typeAtEnd(" ");
        active()->RichTextBox1->setSelText(QString(kLargestFileRead / 8 - 1, QChar(0xFFFD)) + QString(c.letters, 'a'));
        frame->setStatusMessage(QString());
        prompts.shown.clear();

        const QString backup = path("Backup of page.htm");
        frame->TimerAutoSave_Timer();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame->statusMessage() == word || QFileInfo::exists(backup); },
                                    60000));
        EXPECT_EQ(frame->statusMessage(), past ? word : QString());
        EXPECT_EQ(QFileInfo(backup).size(), past ? 0 : c.size);
        EXPECT_EQ(prompts.shown, QStringList());
        QFile::remove(backup);

        prompts.answers << Prompts::No;
        trigger("FileSave");
        if (past) {
            ASSERT_EQ(prompts.shown.size(), 1) << prompts.shown.join("|").toStdString();
            EXPECT_TRUE(prompts.shown[0].contains("would be 268,435,457 bytes")) << prompts.shown[0].toStdString();
            EXPECT_EQ(readBytes(path("page.htm")), QByteArray("old\r\n"));
            EXPECT_EQ(modifiedOf(active()), -1);
        } else {
            prompts.answers.clear();
            // The note of the references written, and nothing more.
            EXPECT_FALSE(prompts.shown.join("|").contains("Save it all the same?")) << prompts.shown.join("|").toStdString();
            EXPECT_EQ(QFileInfo(path("page.htm")).size(), c.size);
            EXPECT_EQ(modifiedOf(active()), 0);
        }
        active()->setEdited(false);
        active()->close();
    }
}

// A page on a file system mounted read-only is refused with the file system named, not taken
// for a read-only file.
TEST_F(PageFileCommands, APageOnAReadOnlyFileSystemIsToldAsSuch) {
    ReadOnlyMount mount("page.htm", "old\r\n");
    if (!mount.ok)
        GTEST_SKIP() << "no file system can be mounted here";
    openThroughDialog(mount.path("page.htm"));
    typeAtEnd(" new");
    trigger("FileSave");
    EXPECT_EQ(prompts.shown,
              QStringList({"Error#  70: Read-only file system\r\nRead-only file system.  File not saved."}));
    EXPECT_EQ(readBytes(mount.path("page.htm")), QByteArray("old\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
}

// A saved page keeps its owner, group and permissions: a page of mode 0640 in a web server's
// group stays readable to the server.
TEST_F(PageFileCommands, ASavedPageKeepsItsGroupAndPermissions) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put a file in a group it is not in";
    writeBytes(path("g.html"), "<p>old</p>\r\n");
    ASSERT_TRUE(putInGroup(path("g.html"), kServerGroup, 0640));
    const FileOwnership before = ownershipOf(path("g.html"));
    openThroughDialog(path("g.html"));
    typeAtEnd("x");
    trigger("FileSave");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    EXPECT_EQ(readBytes(path("g.html")), QByteArray("<p>old</p>x\r\n"));
    EXPECT_EQ(ownershipOf(path("g.html")), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"g.html"}));
}

// A user who may write a page but not its folder saves it in place.
TEST_F(PageFileCommands, APageInAFolderThatTakesNoNewFileIsSavedInPlace) {
    SharedFolder shared("page.htm", "old\r\n");
    ASSERT_TRUE(shared.dir.isValid());
    const QString file = shared.file;
    openThroughDialog(file);
    typeAtEnd(" new");
    // The saving user's own data folder, which the opening (as root) never wrote to.
    OpenDataFolder data;
    bool switched = false;
    {
        UnprivilegedUser user;
        switched = user.ok;
        if (switched)
            trigger("FileSave");
    }
    ASSERT_TRUE(switched) << "could not run as another user";
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    EXPECT_EQ(readBytes(file), QByteArray("old new\r\n"));
    EXPECT_EQ(modifiedOf(active()), 0);
    EXPECT_EQ(shared.files(), QStringList({"page.htm"}));
}

// A picture written into a page on one line: the editor holds the line as several blocks, and
// an edit across the place where two of them part, undone, and typing over it save bytes
// without a line break the page never had.
TEST_F(DocumentFiles, AOneLinePictureSurvivesEditsAcrossItsPartsAndSaves) {
    QByteArray picture;
    for (int i = 0; picture.size() < 200000; ++i)
        picture += QByteArray::number(i * 7919, 36);
    const QByteArray page = "<html>\r\n<img src=\"data:image/png;base64," + picture + "\">\r\n</html>\r\n";
    writeBytes(path("pic.htm"), page);
    ASSERT_TRUE(OpenDocumentFile(path("pic.htm")));
    RichTextBox *editor = active()->RichTextBox1;
    ASSERT_TRUE(editor->splitsLongLines());
    const QTextBlock second = editor->document()->findBlockByNumber(2);
    const int inner = editor->fromDocPosition(second.position());
    ASSERT_EQ(editor->lineFromPosition(inner), 1);  // the second block of the picture's line

    editor->setFocus();
    editor->select(inner - 3, 6);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The page shows without its last line break, which saving puts back.
    EXPECT_EQ(activeText(), QString::fromLatin1(page.chopped(2)));
    SaveActiveDocumentAs(path("pic.htm"));
    EXPECT_EQ(readBytes(path("pic.htm")), page);

    editor->select(inner - 5, 10);
    QTest::keyClicks(editor, "ab");
    const QByteArray typed = page.left(inner - 5) + "ab" + page.mid(inner + 5);
    EXPECT_EQ(activeText(), QString::fromLatin1(typed.chopped(2)));
    SaveActiveDocumentAs(path("pic.htm"));
    EXPECT_EQ(readBytes(path("pic.htm")), typed);
    active()->close();
    ASSERT_TRUE(OpenDocumentFile(path("pic.htm")));
    EXPECT_EQ(activeText(), QString::fromLatin1(typed.chopped(2)));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

namespace {
QString changedQuestion(const QString &path) {
    return path + "\r\nAnother program has changed this file since it was opened or last saved here. Saving now "
                  "replaces its changes with this text.\r\nSave over it all the same?";
}
}

// Another program's change to an open page (another editor, a checkout) is never written over
// unasked: File > Save and a save on closing ask first, and No leaves the other program's text
// and the page's own changes both as they are.
TEST_F(PageFileCommands, AFileChangedByAnotherProgramIsNotOverwrittenUnasked) {
    writeBytes(path("page.htm"), "<p>mine</p>\r\n");
    openThroughDialog(path("page.htm"));
    writeBytes(path("page.htm"), "<p>theirs</p>\r\n");
    typeAtEnd("!");
    prompts.answers << Prompts::No;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({changedQuestion(path("page.htm"))}));
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>theirs</p>\r\n"));
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_TRUE(saveButton()->isEnabled());

    // Closing: Yes to saving the changes, No to writing over the other program's.
    prompts.shown.clear();
    prompts.answers << Prompts::Yes << Prompts::No;
    EXPECT_FALSE(active()->close());
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(prompts.shown.value(1), changedQuestion(path("page.htm")));
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>theirs</p>\r\n"));

    // Yes writes the page; what was saved is then the file the next save compares with.
    prompts.shown.clear();
    prompts.answers << Prompts::Yes;
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>mine</p>!\r\n"));
    EXPECT_EQ(modifiedOf(active()), 0);
    typeAtEnd("?");
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>mine</p>!?\r\n"));
    EXPECT_EQ(prompts.shown, QStringList({changedQuestion(path("page.htm"))}));

    // A change of the same size within the same second is found by the bytes.
    writeBytes(path("page.htm"), "<p>MINE</p>!?\r\n");
    typeAtEnd(".");
    prompts.answers << Prompts::No;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>MINE</p>!?\r\n"));
}

// A file only touched, or written again with the same bytes, has nothing of anyone's to lose;
// one deleted meanwhile is written again. Neither asks.
TEST_F(PageFileCommands, AFileRewrittenWithItsOwnBytesOrDeletedIsSavedWithoutAQuestion) {
    writeBytes(path("page.htm"), "<p>a</p>\r\n");
    openThroughDialog(path("page.htm"));
    writeBytes(path("page.htm"), "<p>a</p>\r\n");
    typeAtEnd("b");
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>a</p>b\r\n"));
    QFile::remove(path("page.htm"));
    typeAtEnd("c");
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>a</p>bc\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
}

// A page dated centuries ahead (an archive or a sync tool keeps such times) is opened and saved
// as any other, and a change by another program that put that date back is still found.
TEST_F(PageFileCommands, APageDatedAfterTheYear2262IsOpenedAndSaved) {
    const timespec year2300[2] = {{10413792000, 0}, {10413792000, 0}};  // 2300-01-01
    for (const bool changedMeanwhile : {false, true}) {
        const QString page = path(changedMeanwhile ? "changed.htm" : "page.htm");
        writeBytes(page, "<p>mine</p>\r\n");
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), year2300, 0), 0);
        openThroughDialog(page);
        if (changedMeanwhile) {
            writeBytes(page, "<p>MINE</p>\r\n");
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), year2300, 0), 0);
            prompts.answers << Prompts::No;
        }
        prompts.shown.clear();
        typeAtEnd("!");
        trigger("FileSave");
        EXPECT_EQ(readBytes(page), QByteArray(changedMeanwhile ? "<p>MINE</p>\r\n" : "<p>mine</p>!\r\n"));
        EXPECT_EQ(prompts.shown, changedMeanwhile ? QStringList({changedQuestion(page)}) : QStringList());
    }
}

// Another program that writes the page in place and then puts its modification time back (a sync
// tool keeping times, `cp -p`) leaves size and time as they were; File > Save still asks, and No
// leaves that program's text.
TEST_F(PageFileCommands, SaveAsksWhenAnotherProgramPutTheModificationTimeBack) {
    writeBytes(path("page.htm"), "<p>mine</p>\r\n");
    const QByteArray name = QFile::encodeName(path("page.htm"));
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), longAgo, 0), 0);
    openThroughDialog(path("page.htm"));
    {
        QFile f(path("page.htm"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("<p>MINE</p>\r\n");
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), longAgo, 0), 0);
    typeAtEnd("!");
    prompts.answers << Prompts::No;
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({changedQuestion(path("page.htm"))}));
    EXPECT_EQ(readBytes(path("page.htm")), QByteArray("<p>MINE</p>\r\n"));
}

namespace {
// The kinds of page file a rename cannot serve: a rename would need a folder that takes a new
// file, would break the page's other hard links, or (run as root) would make root its owner.
enum class InPlaceKind { SharedFolder, HardLink, OtherOwner };
const char *const kInPlaceNames[] = {"folder that takes no new file", "second hard link", "another user's file"};

}

// Such a page is written in place. A write that fails half way (a file-size limit stops it for
// root too) puts the old bytes back and tells the real cause; the next save writes it whole,
// keeping the link and the owner. No copy is left behind either way.
TEST_F(PageFileCommands, APageARenameCannotServeIsWrittenInPlaceAndPutBackWhenTheWriteFails) {
    const QByteArray old = "<p>old</p>\r\n";
    for (const InPlaceKind kind : {InPlaceKind::SharedFolder, InPlaceKind::HardLink, InPlaceKind::OtherOwner}) {
        const char *name = kInPlaceNames[int(kind)];
        if (kind == InPlaceKind::OtherOwner && ::geteuid() != 0)
            continue;  // only root can make a file another user's
        // Each user keeps copies in a data folder of their own: root never puts one in another's,
        // so it is made once the page was opened (as root, which may write the settings).
        std::optional<OpenDataFolder> data;
        resetDocumentTableForTest();
        prompts.shown.clear();
        SharedFolder shared("page.htm", old);
        QString file = shared.file;
        bool asAnotherUser = kind == InPlaceKind::SharedFolder;
        if (kind == InPlaceKind::HardLink) {
            file = path("linked.htm");
            writeBytes(file, old);
            ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("other name.htm")).constData()), 0);
        } else if (kind == InPlaceKind::OtherOwner) {
            file = path("theirs.htm");
            writeBytes(file, old);
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), UnprivilegedUser::kNobody, UnprivilegedUser::kNobody), 0);
        }
        const auto save = [&] {
            if (!asAnotherUser)
                return trigger("FileSave");
            UnprivilegedUser user;
            ASSERT_TRUE(user.ok) << "could not run as another user";
            trigger("FileSave");
        };
        openThroughDialog(file);
        typeAtEnd(" new");
        data.emplace();
        active()->RichTextBox1->setSelText(QString(100000, QLatin1Char('x')));  // more than the limit lets through
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.ok);
            save();
        }
        EXPECT_EQ(prompts.shown, QStringList({"Error#  57: " + qt_error_string(EFBIG)})) << name;
        EXPECT_EQ(readBytes(file), old) << name;
        EXPECT_EQ(modifiedOf(active()), -1) << name;
        EXPECT_TRUE(copiesKept().isEmpty()) << name;

        prompts.shown.clear();
        active()->RichTextBox1->setText("<p>new</p>");
        save();
        EXPECT_TRUE(prompts.shown.isEmpty()) << name << ": " << prompts.shown.join("|").toStdString();
        EXPECT_EQ(readBytes(file), QByteArray("<p>new</p>\r\n")) << name;
        EXPECT_EQ(modifiedOf(active()), 0) << name;
        EXPECT_TRUE(copiesKept().isEmpty()) << name;
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        switch (kind) {
        case InPlaceKind::SharedFolder: EXPECT_EQ(shared.files(), QStringList({"page.htm"})); break;
        case InPlaceKind::HardLink:
            EXPECT_EQ(st.st_nlink, 2u);
            EXPECT_EQ(readBytes(path("other name.htm")), QByteArray("<p>new</p>\r\n"));
            break;
        case InPlaceKind::OtherOwner: EXPECT_EQ(st.st_uid, UnprivilegedUser::kNobody); break;
        }
    }
}

// A full disk during an in-place write: with no room for the copy nothing is written; with room
// for the copy only, the old bytes cannot go back either, and the message names the copy.
TEST_F(PageFileCommands, AnInPlaceWriteOnAFullDiskKeepsACopyAndNamesIt) {
    OpenDataFolder data;
    const QByteArray old = "<p>old text of the page</p>\r\n";
    writeBytes(path("linked.htm"), old);
    ASSERT_EQ(::link(QFile::encodeName(path("linked.htm")).constData(),
                     QFile::encodeName(path("link.htm")).constData()), 0);
    openThroughDialog(path("linked.htm"));
    active()->RichTextBox1->setText("<p>a new text, longer than the old one</p>");

    failWritesForTest(ENOSPC);  // no room at all, not even for the copies folder
    trigger("FileSave");
    EXPECT_EQ(prompts.shown, QStringList({"Error#  61: Disk full\r\nThe file was not written, as a copy could not be "
                                          "kept in " + copiesBeforeSavingFolder() + "."}));
    EXPECT_EQ(readBytes(path("linked.htm")), old);
    EXPECT_FALSE(QFileInfo::exists(copiesBeforeSavingFolder()));

    // Room for the copy and a few bytes: the page is cut into, and cannot be put back.
    prompts.shown.clear();
    failWritesForTest(ENOSPC, old.size() + 5);
    trigger("FileSave");
    failWritesForTest(0);
    const QStringList copies = copiesKept();
    ASSERT_EQ(copies.size(), 1);
    const QString copy = copiesBeforeSavingFolder() + "/" + copies[0];
    EXPECT_TRUE(copies[0].endsWith(" linked.htm")) << copies[0].toStdString();
    EXPECT_EQ(readBytes(copy), old);
    EXPECT_EQ(prompts.shown, QStringList({"Error#  61: Disk full\r\nThe file could not be put back as it was. A copy "
                                          "of it from before this save is kept at " + copy}));
    EXPECT_EQ(modifiedOf(active()), -1);

    // Room again: the save writes the page whole, and the copy is no longer needed.
    prompts.shown.clear();
    trigger("FileSave");
    EXPECT_EQ(readBytes(path("link.htm")), QByteArray("<p>a new text, longer than the old one</p>\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    EXPECT_EQ(copiesAndRecords(), QStringList());
}

// The copy File > Save keeps of a page it writes in place is the user's alone (0600) in a folder
// only the user may enter (0700), while the write runs; it goes once the page is whole.
TEST_F(PageFileCommands, TheCopyKeptWhileAPageIsWrittenInPlaceIsPrivate) {
    OpenDataFolder data;
    writeBytes(path("linked.htm"), "<p>old</p>\r\n");
    ASSERT_EQ(::link(QFile::encodeName(path("linked.htm")).constData(), QFile::encodeName(path("link.htm")).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path("linked.htm")).constData(), 0644), 0);
    openThroughDialog(path("linked.htm"));
    typeAtEnd(" new");
    QStringList copies;
    mode_t copyMode = 0, folderMode = 0;
    duringInPlaceWriteForTest([&](qint64) {
        copies = copiesKept();
        copyMode = copies.size() == 1 ? permissionBitsOf(copiesBeforeSavingFolder() + "/" + copies[0]) : 0;
        folderMode = permissionBitsOf(copiesBeforeSavingFolder());
    });
    trigger("FileSave");
    duringInPlaceWriteForTest({});
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join("|").toStdString();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].endsWith(" linked.htm")) << copies[0].toStdString();
    EXPECT_EQ(copyMode, 0600u);
    EXPECT_EQ(folderMode, 0700u);
    EXPECT_EQ(readBytes(path("link.htm")), QByteArray("<p>old</p> new\r\n"));
    EXPECT_EQ(copiesAndRecords(), QStringList());
}

// A page of ASCII bytes takes the encoding it declares: a typed "é" is what a browser reading
// that declaration shows, and a declared encoding the program does not write stays ASCII.
TEST_F(PageFileCommands, TypingIntoAnAsciiPageWritesTheEncodingItDeclares) {
    const QString asciiNote = referencesNote("", "&#233;");
    const struct { const char *name, *declaration; QByteArray typed; QString note; } cases[] = {
        {"iso.htm", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">", "caf\xE9", ""},
        {"none.htm", "<TITLE>no declaration</TITLE>", "caf\xE9", ""},
        {"utf8.htm", "<meta charset=\"utf-8\">", "caf\xC3\xA9", ""},
        {"xml.xhtml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "caf\xC3\xA9", ""},
        {"koi8.htm", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">", "caf&#233;", asciiNote},
    };
    for (const auto &c : cases) {
        prompts.shown.clear();
        const QByteArray page = QByteArray(c.declaration) + "\r\n<P>\r\n";
        writeBytes(path(c.name), page);
        openThroughDialog(path(c.name));
        typeAtEnd(QString::fromUtf8("café"));
        trigger("FileSave");
        EXPECT_EQ(readBytes(path(c.name)), page.chopped(2) + c.typed + "\r\n") << c.name;
        EXPECT_EQ(prompts.shown, !c.note.isEmpty() ? QStringList({c.note}) : QStringList()) << c.name;
        typeAtEnd(QString::fromUtf8("é"));
        trigger("FileSave");
        EXPECT_EQ(prompts.shown.size(), !c.note.isEmpty() ? 1 : 0) << c.name;  // told once per page
    }
}

// A page of UTF-16 without a byte-order mark reads as text with NUL bytes. Saved unchanged after
// the question, it gives back its very bytes, whatever its line ends.
TEST_F(PageFileCommands, AUtf16PageWithoutAMarkSavedUnchangedKeepsItsBytes) {
    const struct { const char *name; QStringConverter::Encoding encoding; const char *text; } cases[] = {
        {"le-lf.htm", QStringConverter::Utf16LE, "<p>caf\xC3\xA9</p>\n<p>two</p>\n"},
        {"le-crlf.htm", QStringConverter::Utf16LE, "<p>one</p>\r\n<p>two</p>\r\n"},
        {"be-cr.htm", QStringConverter::Utf16BE, "<p>one</p>\r<p>\xE2\x86\x92</p>\r"},
        {"le-no-break.htm", QStringConverter::Utf16LE, "<p>one</p>"},
    };
    for (const auto &c : cases) {
        prompts.shown.clear();
        QStringEncoder encoder(c.encoding);
        const QByteArray bytes = encoder.encode(QString::fromUtf8(c.text));
        writeBytes(path(c.name), bytes);
        openThroughDialog(path(c.name));
        prompts.answers << Prompts::Yes;
        trigger("FileSave");
        EXPECT_EQ(prompts.shown, QStringList({nulQuestion(path(c.name))})) << c.name;
        EXPECT_EQ(readBytes(path(c.name)), bytes) << c.name;
        EXPECT_EQ(modifiedOf(active()), 0) << c.name;
        trigger("FileSave");  // and again
        EXPECT_EQ(readBytes(path(c.name)), bytes) << c.name;
        // Closed and opened again, the same.
        active()->close();
        openThroughDialog(path(c.name));
        prompts.answers << Prompts::Yes;
        trigger("FileSave");
        EXPECT_EQ(readBytes(path(c.name)), bytes) << c.name;
        active()->close();
    }
}

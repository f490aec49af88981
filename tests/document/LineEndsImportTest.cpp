/*
 * Drives the commands that open Mac or UNIX files, import plain text and export a page with chosen
 * line ends, all through the fixture's scripted file dialogs and prompts. Each test queues a file
 * name in dialogs.openAnswers or dialogs.saveAnswers before the command runs, and the command
 * takes the next queued answer as the user's choice; with none queued the dialog acts as
 * cancelled. Files are written and read back as raw bytes in the fixture's folder, so line ends
 * and encodings are compared byte for byte. The tests then check the editor's text, its modified
 * flag, the recent-file list, the working directory and the prompts shown.
 */
#include <QFileInfo>

#include "document/DocumentFiles.h"
#include "document/LineEndsImport.h"
#include "support/PageFilesFixture.h"
#include "support/ReferencesNote.h"

namespace {
// Adds nothing to the page-files fixture; it supplies the folder, the scripted dialogs and
// prompts, and helpers such as path, active and storedRecent.
class LineEndsImport : public PageFilesFixture {};
}

TEST_F(LineEndsImport, MacAndUnixFilesOpenWithCrLf) {
    // Each case gives the file name, the platform word handed to the import, the bytes on disk and
    // the text the editor must hold; the last two read files as the wrong platform, e.g.
    // "one\r\ntwo" taken as UNIX becomes "one\r\r\ntwo", which the editor shows as
    // "one\r\n\r\ntwo".
    const struct { const char *name, *platform; QByteArray bytes; const char *shown; } cases[] = {
        {"mac.htm", "Mac", "one\rtwo\r", "one\r\ntwo\r\n"},
        {"unix.htm", "UNIX", "one\ntwo\n", "one\r\ntwo\r\n"},
        // The editor holds every break as CR LF, so the CRs left by a wrong choice show as breaks.
        {"mac-as-unix.htm", "UNIX", "one\rtwo\r", "one\r\ntwo\r\n"},
        {"dos-as-unix.htm", "UNIX", "one\r\ntwo", "one\r\n\r\ntwo"},
    };
    for (const auto &c : cases) {
        writeBytes(path(c.name), c.bytes);
        // Queued one file per case, so each OpenMacOrUnixFile call below takes its own case's
        // file.
        dialogs.openAnswers << QStringList{path(c.name)};
        OpenMacOrUnixFile(c.platform);
        EXPECT_EQ(activeCaption(), path(c.name));
        EXPECT_EQ(active()->RichTextBox1->Text().toUtf8(), QByteArray(c.shown)) << c.name;
        // A file opened this way counts as unchanged (0), while a plain-text import below is left
        // as changed (-1).
        EXPECT_EQ(modifiedOf(active()), 0) << c.name;
        EXPECT_TRUE(active()->isMaximized());
        EXPECT_EQ(dialogs.askedTitles.last(), "Import");
    }
    // askedFilters keeps the filters in the order the dialogs were shown, so index 0 comes from
    // the Mac case and index 1 from the UNIX case.
    EXPECT_TRUE(dialogs.askedFilters[0].startsWith("All Files (*);;Mac HTML Files (*.htm *.html *.shtml);;CGI"));
    EXPECT_TRUE(dialogs.askedFilters[1].startsWith("All Files (*);;UNIX HTML Files"));
    // Recent slot 1 holds the file opened last, the fourth case.
    EXPECT_EQ(storedRecent(1), path("dos-as-unix.htm"));
    // The working directory follows the folder of the chosen file.
    EXPECT_EQ(settings().WorkingDirectory, folder);
    EXPECT_EQ(services().TargetFilePath, path("dos-as-unix.htm"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(LineEndsImport, AnOpenedMacFileSavesWithCrLfInItsEncoding) {
    // The single byte 0xE9 is é in Windows-1252, and the lone CR is the Mac line end.
    writeBytes(path("m.htm"), "caf\xE9\r");
    dialogs.openAnswers << QStringList{path("m.htm")};
    OpenMacOrUnixFile("Mac");
    SaveActiveDocumentAs(path("m.htm"));
    // The import makes "café\r\n"; the save writes that text with one more CR LF after it, and é
    // goes back to the single byte 0xE9.
    EXPECT_EQ(readBytes(path("m.htm")), QByteArray("caf\xE9\r\n\r\n"));  // the import keeps its final break
}

TEST_F(LineEndsImport, TemplatesAndScripts) {
    // Colour tags are switched on so that the script opened below is coloured.
    settings().ColorTagsOn = 1;
    writeBytes(path("t.PLT"), "<p>\n");
    dialogs.openAnswers << QStringList{path("t.PLT")};
    OpenMacOrUnixFile("UNIX");
    // A .PLT file opens as a template: the window is captioned Untitled with its slot number, not
    // with the file's path.
    EXPECT_EQ(activeCaption(), QString("Untitled:%1").arg(active()->slot()));
    writeBytes(path("s.pl"), "# c\n");
    dialogs.openAnswers << QStringList{path("s.pl")};
    OpenMacOrUnixFile("UNIX");
    // The first character, the '#' of the script's comment line, has the value 159 in each of its
    // three low bytes.
    EXPECT_EQ(active()->RichTextBox1->colorAt(0), 159 | (159 << 8) | (159 << 16));
}

TEST_F(LineEndsImport, FailuresAndAnOpenFile) {
    writeBytes(path("a.htm"), "a");
    // The file is opened the ordinary way first, so the import finds it already open.
    ASSERT_TRUE(OpenDocumentFile(path("a.htm")));
    dialogs.openAnswers << QStringList{path("a.htm")};
    OpenMacOrUnixFile("Mac");
    EXPECT_EQ(prompts.shown, QStringList({"Document is already open."}));
    EXPECT_EQ(openCount(), 1);
    // The refused import adds nothing to the recent files.
    EXPECT_EQ(storedRecent(1), QString());

    prompts.shown.clear();
    // A marker value shows whether the failed open moves the working directory; the check below
    // shows it moves to the chosen file's folder even though the file is missing.
    settings().WorkingDirectory = "/w/";
    dialogs.openAnswers << QStringList{path("gone.htm")};
    OpenMacOrUnixFile("UNIX");
    EXPECT_EQ(prompts.shown, QStringList({"Can't open file: " + path("gone.htm")}));
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(storedRecent(1), QString());  // a file that could not be opened is none to open again
    EXPECT_EQ(settings().WorkingDirectory, folder);

    // Cancel: nothing happens.
    settings().WorkingDirectory = "/w/";
    // No answer is queued, so the dialog reads as cancelled and neither the working directory nor
    // the open pages change.
    OpenMacOrUnixFile("Mac");
    EXPECT_EQ(settings().WorkingDirectory, "/w/");
    EXPECT_EQ(openCount(), 1);
}

TEST_F(LineEndsImport, PlainTextBecomesAModifiedUntitledPage) {
    writeBytes(path("notes.txt"), "a < b > c\r\nTom & Jerry");
    writeBytes(path("empty.txt"), "");
    NewUntitledDocument();  // an untouched first page stays open beside the import
    // Both answers are queued at once and taken one per import, notes.txt first.
    dialogs.openAnswers << QStringList{path("notes.txt")} << QStringList{path("empty.txt")};
    ImportTextFileCommand();
    // Slot 1 is the untouched page made above, so the import gets slot 2.
    EXPECT_EQ(activeCaption(), QString("Untitled:2"));
    // Traced: "<" and ">" become "&lt;" and "&gt;", "<BR>" goes before the CR LF, and "&" is left
    // as it is.
    EXPECT_EQ(activeText(), "a &lt; b &gt; c<BR>\r\nTom & Jerry");
    // An import is a new page with unsaved content, so it is marked changed (-1).
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(dialogs.askedTitles.last(), "Open");
    EXPECT_EQ(dialogs.askedFilters.last(), "All Files (*);;Text Files (*.txt)");
    ImportTextFileCommand();
    EXPECT_EQ(activeCaption(), QString("Untitled:3"));
    // An empty file still gives a page of its own, empty and marked changed.
    EXPECT_EQ(activeText(), QString());
    EXPECT_EQ(modifiedOf(active()), -1);
    // Three pages: the first untitled page and the two imports.
    EXPECT_EQ(openCount(), 3);
    EXPECT_EQ(storedRecent(1), QString());  // imports are not recent files
    EXPECT_EQ(settings().WorkingDirectory, folder);
}

TEST_F(LineEndsImport, ExportWritesTheChosenLineEnds) {
    NewUntitledDocument();
    // The text has no final break; the export adds one.
    active()->RichTextBox1->setText("one\r\ntwo");
    dialogs.saveAnswers << path("u.htm") << path("m.htm");
    ExportFile("UNIX");
    ExportFile("Mac");
    // UNIX: each CR LF becomes LF and one LF is appended, "one\r\ntwo" giving "one\ntwo\n"; Mac
    // does the same with CR.
    EXPECT_EQ(readBytes(path("u.htm")), QByteArray("one\ntwo\n"));
    EXPECT_EQ(readBytes(path("m.htm")), QByteArray("one\rtwo\r"));
    EXPECT_EQ(dialogs.askedTitles, QStringList({"Save UNIX File As...", "Save Mac File As..."}));
    EXPECT_TRUE(dialogs.askedFilters[0].startsWith("All Files (*);;HTML Files (*.htm *.html *.shtml)"));
    // The page itself is untouched.
    EXPECT_EQ(activeCaption(), "Untitled:1");
    // The page stays marked changed, as setText left it; an export is not a save of the page.
    EXPECT_EQ(modifiedOf(active()), -1);
    EXPECT_EQ(storedRecent(1), QString());
}

// An export keeps the page's encoding: a new page is Windows-1252, so an arrow is written as a
// reference, and the user is told once for the page.
TEST_F(LineEndsImport, ExportWritesWhatTheEncodingCannotHoldAsReferences) {
    // A new page is held in Windows-1252, as the note below names.
    NewUntitledDocument();
    // The UTF-8 bytes spell "café →": é has the byte 0xE9 in Windows-1252, while the arrow has
    // none and is written as the reference "&#8594;".
    active()->RichTextBox1->setText(QString::fromUtf8("caf\xC3\xA9 \xE2\x86\x92"));
    dialogs.saveAnswers << path("u.htm") << path("m.htm");
    ExportFile("UNIX");
    ExportFile("Mac");
    EXPECT_EQ(readBytes(path("u.htm")), QByteArray("caf\xE9 &#8594;\n"));
    EXPECT_EQ(readBytes(path("m.htm")), QByteArray("caf\xE9 &#8594;\r"));
    // One note for both exports, naming the encoding and the reference written.
    EXPECT_EQ(prompts.shown, QStringList{referencesNote("Windows-1252", "&#8594;")});
}

TEST_F(LineEndsImport, ExportAsksBeforeReplacingAndReportsAFailedWrite) {
    writeBytes(path("there.htm"), "old");
    // A plain file named "plain", used below as if it were a folder.
    writeBytes(path("plain"), "a file");
    NewUntitledDocument();
    active()->RichTextBox1->setText("new");
    dialogs.saveAnswers << path("there.htm");
    prompts.answers << Prompts::No;  // and the dialog is then cancelled
    ExportFile("UNIX");
    // The replace question was answered No, so the old bytes stay.
    EXPECT_EQ(readBytes(path("there.htm")), QByteArray("old"));
    dialogs.saveAnswers << path("there.htm");
    prompts.answers << Prompts::Yes;
    ExportFile("UNIX");
    EXPECT_EQ(readBytes(path("there.htm")), QByteArray("new\n"));
    // Two prompts, one replace question for each export to there.htm.
    EXPECT_EQ(prompts.shown.size(), 2);

    prompts.shown.clear();
    prompts.titles.clear();
    dialogs.saveAnswers << path("plain/x.htm");  // a folder that is a file: fails for root too
    ExportFile("Mac");
    EXPECT_EQ(prompts.shown, QStringList({"Error encountered while trying to open file."}));
    EXPECT_EQ(prompts.titles, QStringList({"Open Error"}));
    EXPECT_FALSE(QFileInfo::exists(path("plain/x.htm")));

    // A read-only file is not replaced either.
    prompts.shown.clear();
    // Only read permission is left, so even after a Yes to the replace question the file cannot be
    // opened for writing.
    QFile::setPermissions(path("there.htm"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    dialogs.saveAnswers << path("there.htm");
    prompts.answers << Prompts::Yes;
    ExportFile("Mac");
    // The content from the earlier UNIX export is kept.
    EXPECT_EQ(readBytes(path("there.htm")), QByteArray("new\n"));
    EXPECT_EQ(prompts.shown.last(), "Error encountered while trying to open file.");
}

/*
 * Exercises the file browser's rule functions and file operations without a window. Name patterns,
 * file-kind checks, image tags and list paths are checked as pure functions over tables of cases.
 * The copy, move, rename and new-folder helpers run against a fresh temporary folder per test,
 * with optional out-parameters that report a FileError cause. FileOperationFailures is fed
 * messages and must group them by cause into one text.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "mainwindow/FileBrowserRules.h"

namespace {
TEST(FileBrowserRules, PatternsMatchNamesWithoutRegardToCase) {
    // A pattern is a semicolon-separated list, and a name matches if any one entry matches the
    // whole name: "index.htm" fails "*.html" because the final "l" is missing.
    struct Case { const char *name, *pattern; bool match; } cases[] = {
        {"index.HTML", "*.htm;*.html", true},
        {"index.htm", "*.html", false},
        {"page.shtml", "*.html", false},  // the star does not stand for ".s"
        {"README", "*.*", true},          // every file, dotted or not
        {"pic.JPG", "*.jpg;*.gif", true},
        {"pic.jpeg", "*.jpg;*.gif", false},
        {"a.css", "*.xsl;*.xml;*.shtml;*.html;*.htm;*.dtd;*.asp", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileNameMatches(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FileBrowserRules, EntryKindsAreJudgedByTheEndOfTheName) {
    // The columns say whether the name opens on a double-click, opens from the menu, is shown by
    // the image viewer, is inserted as an image tag, and can be link-checked; for example, ".bmp"
    // is a viewer image but gets no tag.
    struct Case { const char *name; bool dbl, menu, viewer, tag, check; } cases[] = {
        {"a.HTM", true, true, false, false, false},
        {"a.shtml", true, true, false, false, true},
        {"a.phtml", true, true, false, false, true},
        {"a.css", true, false, false, false, false},
        {"a.php", true, false, false, false, false},
        {"run.pl", true, true, false, false, false},
        {"a.xsd", false, false, false, false, false},
        {"a.plt", false, false, false, false, false},
        {"p.GIF", false, false, true, true, false},
        {"p.bmp", false, false, true, false, false},
        {"page.HTML", true, true, false, false, false},  // the link check compares exactly
    };
    for (const Case &c : cases) {
        EXPECT_EQ(opensOnDoubleClick(c.name), c.dbl) << c.name;
        EXPECT_EQ(opensFromMenu(c.name), c.menu) << c.name;
        EXPECT_EQ(isViewerImage(c.name), c.viewer) << c.name;
        EXPECT_EQ(isTagImage(c.name), c.tag) << c.name;
        EXPECT_EQ(isCheckablePage(c.name), c.check) << c.name;
    }
}

TEST(FileBrowserRules, TagAndPaths) {
    // The last argument puts the tag and attribute names in capitals. The prefix is joined to the
    // name as it stands, so the space in "a b.gif" stays unescaped.
    EXPECT_EQ(imageTagHtml("img/", "a b.gif", 16, 8, true), "<IMG SRC=\"img/a b.gif\" WIDTH=\"16\" HEIGHT=\"8\" />");
    EXPECT_EQ(imageTagHtml("", "a.jpg", 1, 2, false), "<img src=\"a.jpg\" width=\"1\" height=\"2\" />");
    // A root folder gets no second slash, while any other folder gets one before the name.
    EXPECT_EQ(fileListEntryPath("/", "a.htm"), "/a.htm");
    EXPECT_EQ(fileListEntryPath("/site", "a.htm"), "/site/a.htm");
}

class FileOperations : public ::testing::Test {
protected:
    // Every helper builds paths inside dir, so a folder that failed to be created would make every
    // later expectation meaningless.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The QFile destructor closes the file and flushes the bytes before the test reads them back,
    // and the full path is returned for use as a source or target.
    QString file(const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    QByteArray read(const QString &path) {
        QFile f(path);
        // The sentinel makes a missing file compare unequal to any expected content instead of
        // looking like an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(FileOperations, CopyAndMoveReplaceButNeverTheSourceOrAReadOnlyTarget) {
    const QString a = file("a.htm", "new");
    QDir(dir.path()).mkdir("sub");
    const QString old = file("sub/a.htm", "old");
    EXPECT_TRUE(copyFileReplacing(a, old));
    EXPECT_EQ(read(old), "new");
    // If the target were opened for writing before the same-file check, copying a file onto itself
    // would truncate it.
    EXPECT_FALSE(copyFileReplacing(a, a));  // onto itself: nothing is truncated
    EXPECT_EQ(read(a), "new");
    EXPECT_FALSE(moveFileReplacing(a, a));
    EXPECT_EQ(read(a), "new");
    // A read-only target is refused by its flag, which root would otherwise ignore.
    file("sub/a.htm", "locked");
    QFile::setPermissions(old, QFileDevice::ReadOwner);
    EXPECT_FALSE(moveFileReplacing(a, old));
    EXPECT_EQ(read(a), "new");
    EXPECT_EQ(read(old), "locked");
    // A target folder that is really a file fails for root too; the source stays.
    file("plain", "x");
    // The "plain" entry is a file, so "plain/a.htm" has no real parent folder and the move must
    // fail.
    EXPECT_FALSE(moveFileReplacing(a, dir.filePath("plain/a.htm")));
    EXPECT_EQ(read(a), "new");
    // A successful move leaves the bytes only at the new path.
    EXPECT_TRUE(moveFileReplacing(a, dir.filePath("b.htm")));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(read(dir.filePath("b.htm")), "new");
}

TEST_F(FileOperations, RenameAndNewFolderRefuseWhatTheyCannotDo) {
    const QString a = file("a.htm", "A");
    file("b.htm", "B");
    // A rename is refused when the name is already taken, when it would leave the folder, or when
    // it is empty. The existing file must stay unchanged.
    EXPECT_FALSE(renameFileInFolder(a, "b.htm"));
    EXPECT_FALSE(renameFileInFolder(a, "../escape.htm"));
    EXPECT_FALSE(renameFileInFolder(a, ""));
    EXPECT_EQ(read(dir.filePath("b.htm")), "B");
    EXPECT_TRUE(renameFileInFolder(a, "c.htm"));
    EXPECT_EQ(read(dir.filePath("c.htm")), "A");

    EXPECT_TRUE(makeFolderIn(dir.path(), "new"));
    // The trailing slash on the parent must not change the result.
    EXPECT_TRUE(makeFolderIn(dir.path() + "/", "new"));  // exists already: still usable
    EXPECT_FALSE(makeFolderIn(dir.path(), "c.htm"));      // a file has that name
    EXPECT_FALSE(makeFolderIn(dir.filePath("c.htm"), "x")); // the parent is a file
    // A name containing a slash is refused rather than being created as nested folders.
    EXPECT_FALSE(makeFolderIn(dir.path(), "a/b"));
}

// Why each failed operation failed, in the words a save uses; no error where there was nothing
// to do.
TEST_F(FileOperations, AFailedCopyOrMoveSaysWhy) {
    const QString a = file("a.htm", "new");
    file("plain", "x");
    QDir(dir.path()).mkdir("folder.htm");
    const QString locked = file("locked.htm", "locked");
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    const struct { const char *what; QString source, target; const char *told; } cases[] = {
        {"onto itself", a, a, ""},
        {"onto a read-only file", a, locked, "Permission denied"},
        {"into a file taken for a folder", a, dir.filePath("plain/a.htm"), "Path not found"},
        {"onto a folder", a, dir.filePath("folder.htm"), "Path/File access error"},
        {"from a file that is gone", dir.filePath("gone.htm"), dir.filePath("b.htm"), "File not found"},
    };
    for (const auto &c : cases) {
        for (const bool move : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (move ? " (move)" : " (copy)"));
            // The error starts with a stale value so each call must overwrite or clear it. The
            // "onto itself" case expects it cleared, which gives the empty text.
            FileError error{1, "stale"};
            // The flag starts true so a failed move has to report explicitly that nothing was
            // copied.
            bool copied = true;
            EXPECT_FALSE(move ? moveFileReplacing(c.source, c.target, &error, &copied)
                              : copyFileReplacing(c.source, c.target, &error));
            // A FileError tests true only when a cause is set, so a cleared error yields an empty
            // QString.
            EXPECT_EQ(error ? fileErrorCause(error) : QString(), c.told);
            EXPECT_FALSE(move && copied);
            EXPECT_EQ(read(a), "new");
            EXPECT_EQ(read(locked), "locked");
        }
    }
}

// Each cause is told once, with the files it stopped; a long list is cut short.
TEST(FileBrowserRules, FailuresAreToldOnceACause) {
    FileOperationFailures none;
    EXPECT_EQ(none.text(), "");
    FileOperationFailures failures;
    const FileError full{FileErrorNumber::DiskFull, "No space left on device"};
    const FileError refused{FileErrorNumber::PermissionDenied, "Read-only file"};
    QStringList fullLines;
    // Twelve disk-full lines go in, with one permission line after the second. Causes appear in
    // first-seen order, at most ten lines each, so 12 − 10 gives "and 2 more files". Groups are
    // separated by a blank line with CRLF endings.
    for (int i = 1; i <= 12; ++i) {
        failures.add(full, "File not copied: /d/" + QString::number(i));
        if (i == 2)
            failures.add(refused, "File not copied: /d/locked");
        if (i <= 10)
            fullLines << "File not copied: /d/" + QString::number(i);
    }
    EXPECT_EQ(failures.text(), "Disk full\r\n" + fullLines.join("\r\n") +
                                   "\r\nand 2 more files\r\n\r\nPermission denied\r\nFile not copied: /d/locked");
}
}  // namespace

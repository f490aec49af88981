#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/InPlaceWrite.h"
#include "platform/SafeWrite.h"
#include "platform/SafeWriteInParts.h"
#include "platform/SaveRecovery.h"
#include "support/FileOwnership.h"
#include "support/FileSizeLimit.h"
#include "support/KeptCopies.h"
#include "support/KilledWrite.h"
#include "support/OpenDataFolder.h"
#include "support/SharedFolder.h"
#include "support/TemporaryFolderFiles.h"
#include "support/UnprivilegedUser.h"

namespace {
struct SafeWriteTest : ::testing::Test, TemporaryFolderFiles {
    void TearDown() override {
        failWritesForTest(0);
        duringInPlaceWriteForTest({});
    }
    // The names in the temporary folder, so a test sees that no temporary file was left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // A second name for a file: a rename cannot serve it, so it is written in place.
    void hardLink(const QString &name, const QString &other) const {
        ASSERT_EQ(::link(QFile::encodeName(path(name)).constData(), QFile::encodeName(path(other)).constData()), 0);
    }
};

// A page of several megabytes, as a save would write it: every byte `fill`.
QByteArray bigPage(char fill, qsizetype megabytes = 8) { return QByteArray(megabytes << 20, fill); }
}

// Each failure must hold for root too, so none relies on a folder's permission bits.
TEST_F(SafeWriteTest, AFailedSaveReportsAnErrorAndLeavesTheOldFileWhole) {
    put("blocker", "I am a file\r\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    put("folder/inside.txt", "keep\r\n");
    put("readonly.html", "old text\r\n");
    QFile::setPermissions(path("readonly.html"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    struct Case { const char *name; QString target; int number; const char *intactFile; QByteArray intactBytes; };
    const Case cases[] = {
        {"parent is a regular file", path("blocker/page.html"), FileErrorNumber::PathNotFound, "blocker",
         "I am a file\r\n"},
        {"target is a folder", path("folder"), FileErrorNumber::PathFileAccess, "folder/inside.txt", "keep\r\n"},
        {"read-only file", path("readonly.html"), FileErrorNumber::PermissionDenied, "readonly.html",
         "old text\r\n"},
    };
    for (const auto &c : cases) {
        FileError error;
        EXPECT_FALSE(writeTextFile(c.target, "new text\r\n", TextFileFormat{}, &error)) << c.name;
        EXPECT_EQ(error.number, c.number) << c.name;
        EXPECT_TRUE(bool(error)) << c.name;
        EXPECT_EQ(bytesOf(c.intactFile), c.intactBytes) << c.name;
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// A write that fails once the file is open says why: a full disk is not a read-only file.
TEST_F(SafeWriteTest, AWriteThatFailsTellsItsCauseAndLeavesTheOldFileWhole) {
    put("page.html", "old text\r\n");
    struct Case { int cause; int number; QString told; };
    const Case cases[] = {
        {ENOSPC, FileErrorNumber::DiskFull, "Error#  61: Disk full"},
        {EDQUOT, FileErrorNumber::DiskFull, "Error#  61: Disk full"},
        {EIO, FileErrorNumber::DeviceIo, "Error#  57: " + qt_error_string(EIO)},
        {EROFS, FileErrorNumber::PermissionDenied, "Error#  70: Read-only file system"},
        {EACCES, FileErrorNumber::PermissionDenied, "Error#  70: Permission denied"},
    };
    for (const auto &c : cases) {
        failWritesForTest(c.cause);
        FileError error;
        const bool written = writeTextFile(path("page.html"), "new text\r\n", TextFileFormat{}, &error);
        failWritesForTest(0);
        EXPECT_FALSE(written) << c.cause;
        EXPECT_EQ(error.number, c.number) << c.cause;
        EXPECT_EQ(error.message, qt_error_string(c.cause)) << c.cause;
        EXPECT_EQ(fileErrorText(error), c.told) << c.cause;
        EXPECT_FALSE(error.notOpened) << c.cause;
        EXPECT_EQ(bytesOf("page.html"), "old text\r\n") << c.cause;
        EXPECT_EQ(files(), QStringList({"page.html"})) << c.cause;
    }
}

// The same through a real device: a file-size limit stops the write half way, for root too.
TEST_F(SafeWriteTest, ARealFailedWriteIsToldByItsCause) {
    put("page.html", "old text\r\n");
    FileError error;
    bool written = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok);
        written = writeTextFile(path("page.html"), QString(100000, QLatin1Char('x')), TextFileFormat{}, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error.number, FileErrorNumber::DeviceIo);
    EXPECT_EQ(error.message, qt_error_string(EFBIG));
    EXPECT_EQ(bytesOf("page.html"), "old text\r\n");
    EXPECT_EQ(files(), QStringList({"page.html"}));
}

// A user who may write a file but not its folder (a shared web folder) still saves it: in place.
TEST_F(SafeWriteTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    SharedFolder shared("page.html", "old text\r\n");
    ASSERT_TRUE(shared.dir.isValid());
    OpenDataFolder data;
    bool written = false, created = true, switched = false;
    FileError error, newFileError;
    {
        UnprivilegedUser user;
        switched = user.ok;
        if (switched) {
            written = writeTextFile(shared.file, "new text\r\n", TextFileFormat{}, &error);
            created = writeTextFile(shared.path("new.html"), "x\r\n", TextFileFormat{}, &newFileError);
        }
    }
    ASSERT_TRUE(switched) << "could not run as another user";
    EXPECT_TRUE(written) << error.number << " " << error.message.toStdString();
    QFile saved(shared.file);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "new text\r\n");
    EXPECT_FALSE(created);  // a new file cannot go there
    EXPECT_EQ(newFileError.number, FileErrorNumber::PermissionDenied);
    EXPECT_EQ(shared.files(), QStringList({"page.html"}));
}

TEST_F(SafeWriteTest, ASaveKeepsTheFilesPermissionsAndSymbolicLinks) {
    put("private.html", "secret\r\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(path("private.html"), mode);
    ASSERT_TRUE(writeTextFile(path("private.html"), "still secret\r\n", TextFileFormat{}));
    EXPECT_EQ(QFile::permissions(path("private.html")) & 0xF0FF, mode & 0xF0FF);

    put("target.html", "old\r\n");
    ASSERT_TRUE(QFile::link(path("target.html"), path("link.html")));
    ASSERT_TRUE(writeTextFile(path("link.html"), "new\r\n", TextFileFormat{}));
    EXPECT_TRUE(QFileInfo(path("link.html")).isSymLink());
    EXPECT_EQ(bytesOf("target.html"), "new\r\n");
}


// A folder a write must first make is told by what stopped it: a full disk is no missing path.
TEST_F(SafeWriteTest, AFolderThatCannotBeMadeTellsItsRealCause) {
    put("blocker", "I am a file\r\n");
    struct Case { int played; QString folder; const char *told; };
    const Case cases[] = {
        {ENOSPC, path("new/inner"), "Error#  61: Disk full"},
        {EROFS, path("new/inner"), "Error#  70: Read-only file system"},
        {0, path("blocker/inner"), "Error#  76: Path not found"},
    };
    for (const auto &c : cases) {
        failWritesForTest(c.played);
        FileError error;
        EXPECT_FALSE(makeFolder(c.folder, &error)) << c.told;
        failWritesForTest(0);
        EXPECT_EQ(fileErrorText(error), c.told);
        EXPECT_FALSE(QFileInfo(c.folder).exists()) << c.told;
    }
    EXPECT_TRUE(makeFolder(path("new/inner")));
    EXPECT_TRUE(QFileInfo(path("new/inner")).isDir());
}

// A file of the program's own is replaced whole, never written into: a hard link at its name to
// a file elsewhere leaves that file as it was, and so does a symbolic link.
TEST_F(SafeWriteTest, AReplacedFileNeverWritesIntoAnotherNameOfItsFile) {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("notes.txt");
    for (const bool symbolic : {false, true}) {
        QFile::remove(outside);
        QFile::remove(path("report.txt"));
        {
            QFile f(outside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's own notes\n");
        }
        if (symbolic)
            ASSERT_TRUE(QFile::link(outside, path("report.txt")));
        else
            ASSERT_EQ(::link(QFile::encodeName(outside).constData(), QFile::encodeName(path("report.txt")).constData()), 0);
        ASSERT_TRUE(replaceFileWhole(path("report.txt"), "the report\r\n")) << symbolic;
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the user's own notes\n") << symbolic;
        EXPECT_EQ(bytesOf("report.txt"), "the report\r\n") << symbolic;
        EXPECT_FALSE(QFileInfo(path("report.txt")).isSymLink()) << symbolic;
        EXPECT_EQ(files(), QStringList({"report.txt"})) << symbolic;
    }
}

// The copy kept before an in-place write is the user's alone (0600), in a folder only the user
// may enter (0700), from the moment it is there: checked while the write runs, as root too.
TEST_F(SafeWriteTest, TheCopyOfAFileWrittenInPlaceIsPrivate) {
    OpenDataFolder data;
    put("page.html", "old text\r\n");
    hardLink("page.html", "other name.html");
    ::chmod(QFile::encodeName(path("page.html")).constData(), 0644);
    QStringList seen;
    mode_t copyMode = 0, folderMode = 0;
    duringInPlaceWriteForTest([&](qint64) {
        seen = copiesAndRecords();
        for (const QString &name : seen)
            if (!name.startsWith('.'))
                copyMode = permissionBitsOf(copiesBeforeSavingFolder() + "/" + name);
        folderMode = permissionBitsOf(copiesBeforeSavingFolder());
    });
    ASSERT_TRUE(writeFileBytes(path("page.html"), "new text\r\n"));
    ASSERT_EQ(seen.size(), 2) << seen.join('|').toStdString();  // the copy and its record
    EXPECT_EQ(copyMode, 0600u);
    EXPECT_EQ(folderMode, 0700u);
    EXPECT_EQ(copiesAndRecords(), QStringList());  // gone once the write ended
    EXPECT_EQ(bytesOf("other name.html"), "new text\r\n");

    // A folder an earlier version made open to others is closed before a copy goes in.
    ::chmod(QFile::encodeName(copiesBeforeSavingFolder()).constData(), 0755);
    ASSERT_TRUE(writeFileBytes(path("page.html"), "newer text\r\n"));
    EXPECT_EQ(folderMode, 0700u);
}

// Without the copy there is no in-place write: the file stays as it was, and the user hears why.
TEST_F(SafeWriteTest, AFileIsNotWrittenInPlaceWhenNoCopyCanBeKept) {
    OpenDataFolder data;
    put("page.html", "old text\r\n");
    hardLink("page.html", "other name.html");
    failWritesForTest(ENOSPC);
    FileError error;
    EXPECT_FALSE(writeFileBytes(path("page.html"), "new text\r\n", &error));
    failWritesForTest(0);
    EXPECT_EQ(fileErrorText(error), "Error#  61: Disk full\r\nThe file was not written, as a copy could not be kept in " +
                                        copiesBeforeSavingFolder() + ".");
    EXPECT_FALSE(error.notOpened);
    EXPECT_EQ(bytesOf("page.html"), "old text\r\n");
    EXPECT_TRUE(copiesAndRecords().isEmpty());
}

// killedDuringInPlaceWrite's part in its new process.
TEST(KilledWriteInAChild, SaveThatIsKilled) { saveThatIsKilled(); }

// A save killed while it writes in place leaves the page part new, part old. The kept copy says
// which page it belongs to; put back, it gives the old bytes exactly. A save killed after its
// last byte went in leaves a whole page: its copy is no longer needed and goes unasked.
TEST_F(SafeWriteTest, ASaveKilledWhileWritingInPlaceCanBePutBack) {
    OpenDataFolder data;
    const QByteArray old = bigPage('o'), fresh = bigPage('n');
    struct Case { const char *name; qint64 killAt; bool offered; };
    const Case cases[] = {{"two megabytes in", 2 << 20, true}, {"every byte in", fresh.size(), false}};
    for (const auto &c : cases) {
        QFile::remove(path("page.html"));
        QFile::remove(path("other name.html"));
        put("page.html", old);
        hardLink("page.html", "other name.html");
        ASSERT_TRUE(killedDuringInPlaceWrite(path("page.html"), fresh, c.killAt)) << c.name;
        const QByteArray left = bytesOf("page.html");
        ASSERT_TRUE(left.left(c.killAt) == fresh.left(c.killAt)) << c.name;
        const QList<UnfinishedSave> saves = unfinishedSaves();
        ASSERT_EQ(saves.size(), c.offered ? 1 : 0) << c.name;
        if (!c.offered) {
            EXPECT_TRUE(left == fresh) << c.name;
            EXPECT_TRUE(copiesAndRecords().isEmpty()) << c.name;
            continue;
        }
        EXPECT_TRUE(left.mid(c.killAt) == old.mid(c.killAt)) << c.name;
        EXPECT_EQ(saves[0].page, path("page.html"));
        EXPECT_EQ(permissionBitsOf(saves[0].copy), 0600u);
        EXPECT_EQ(unfinishedSaves(path("other name.html")).size(), 1);  // the same file by another name
        EXPECT_TRUE(unfinishedSaves(path("elsewhere.html")).isEmpty());
        FileError error;
        ASSERT_TRUE(putBackCopy(saves[0], &error)) << error.message.toStdString();
        EXPECT_TRUE(bytesOf("page.html") == old) << c.name;
        EXPECT_TRUE(bytesOf("other name.html") == old) << c.name;
        EXPECT_TRUE(copiesAndRecords().isEmpty()) << c.name;
        EXPECT_TRUE(unfinishedSaves().isEmpty()) << c.name;
    }
}

// A copy and its record as an earlier version of the program kept them: a later start still
// tells the copy whole and offers it back.
TEST_F(SafeWriteTest, ACopyKeptByAnEarlierVersionIsStillOffered) {
    OpenDataFolder data;
    put("page.html", "new text, lon");  // the write was cut short
    const QString copies = copiesBeforeSavingFolder();
    ASSERT_TRUE(QDir().mkpath(copies));
    const QString copy = "2026-01-02 03.04.05 page.html";
    QFile copyFile(copies + "/" + copy), record(copies + "/." + copy + ".record");
    ASSERT_TRUE(copyFile.open(QIODevice::WriteOnly) && record.open(QIODevice::WriteOnly));
    copyFile.write("old text\r\n");
    record.write("Pelorin in-place save\npage " + QUrl::toPercentEncoding(path("page.html"), "/") +
                 "\nold 10 7ab0babfcfd2e379798a2b5d6592382618637bdf4ce3083fe1d269a135b544da"
                 "\nnew 18 44881b047ae54ab1901cdf555d099aafcd52782e0d22d102333d5713fe9f0e44\n");
    copyFile.close();
    record.close();
    const QList<UnfinishedSave> saves = unfinishedSaves(path("page.html"));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_TRUE(putBackCopy(saves[0]));
    EXPECT_EQ(bytesOf("page.html"), "old text\r\n");
}

// Keeping the page as the kill left it removes the copy; so does a later save that ends whole.
TEST_F(SafeWriteTest, ACopyNoLongerNeededIsRemoved) {
    OpenDataFolder data;
    const QByteArray old = bigPage('o', 4), fresh = bigPage('n', 4);
    for (const bool savedAgain : {false, true}) {
        QFile::remove(path("page.html"));
        QFile::remove(path("other name.html"));
        put("page.html", old);
        hardLink("page.html", "other name.html");
        ASSERT_TRUE(killedDuringInPlaceWrite(path("page.html"), fresh, 1 << 20));
        const QByteArray torn = bytesOf("page.html");
        const QList<UnfinishedSave> saves = unfinishedSaves();
        ASSERT_EQ(saves.size(), 1);
        if (savedAgain) {
            ASSERT_TRUE(writeFileBytes(path("other name.html"), "a later save\r\n"));
            EXPECT_EQ(bytesOf("page.html"), "a later save\r\n");
        } else {
            discardCopy(saves[0]);
            EXPECT_TRUE(bytesOf("page.html") == torn);
        }
        EXPECT_TRUE(copiesAndRecords().isEmpty()) << savedAgain;
        EXPECT_TRUE(unfinishedSaves().isEmpty()) << savedAgain;
    }
}

// Files in the copies folder that no record names are not ours to judge: they stay.
TEST_F(SafeWriteTest, AFileNoRecordNamesStaysInTheCopiesFolder) {
    OpenDataFolder data;
    ASSERT_TRUE(makeFolder(copiesBeforeSavingFolder()));
    const QString loose = copiesBeforeSavingFolder() + "/2025-01-02 03.04.05 page.html";
    {
        QFile f(loose);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older copy");
    }
    EXPECT_TRUE(unfinishedSaves().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(loose));
}

// A save keeps the file's owner, group and permissions: a page of mode 0640 in a web server's
// group stays readable to the server. Root gives the new file the group; a user who is not in
// that group cannot, so the page is written in place (the same file, its group untouched).
TEST_F(SafeWriteTest, ASaveKeepsTheFilesGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put a file in a group it is not in";
    for (const bool asUser : {false, true}) {
        const char *who = asUser ? "a user outside the group" : "root";
        OpenDataFolder data;  // the in-place copy goes where that user may write
        QTemporaryDir open(QStringLiteral("/tmp/pelorin-group-XXXXXX"));
        ASSERT_TRUE(QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777)));
        const QString page = open.filePath("g.html");
        {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old text\r\n");
        }
        if (asUser)
            ASSERT_EQ(::chown(QFile::encodeName(page).constData(), UnprivilegedUser::kNobody, uid_t(-1)), 0);
        ASSERT_TRUE(putInGroup(page, kServerGroup, 0640));
        const FileOwnership before = ownershipOf(page);
        bool written = false;
        FileError error;
        {
            std::optional<UnprivilegedUser> user;
            if (asUser) {
                user.emplace();
                ASSERT_TRUE(user->ok) << "could not run as another user";
            }
            written = writeFileBytes(page, "new text\r\n", &error);
        }
        EXPECT_TRUE(written) << who << ": " << error.message.toStdString();
        EXPECT_EQ(ownershipOf(page), before) << who;
        QFile saved(page);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), "new text\r\n") << who;
        EXPECT_EQ(QDir(open.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"g.html"})) << who;
        EXPECT_TRUE(copiesAndRecords().isEmpty()) << who;
    }
}

// An in-place write that fails once part of the new bytes went in puts the old bytes back: the
// page is whole as it was, the copy is no longer needed, and the message tells the cause alone.
TEST_F(SafeWriteTest, AnInPlaceWriteThatFailsPartWayPutsTheOldBytesBack) {
    OpenDataFolder data;
    const QByteArray old = "<p>the old text of the page</p>\r\n";
    put("page.html", old);
    hardLink("page.html", "other name.html");
    // Room for the copy and a few bytes of the page; the write after the failure goes through.
    failWritesForTest(ENOSPC, old.size() + 5, true);
    FileError error;
    EXPECT_FALSE(writeFileBytes(path("page.html"), "<p>a new text, longer than the old one</p>\r\n", &error));
    failWritesForTest(0);
    EXPECT_EQ(fileErrorText(error), "Error#  61: Disk full");
    EXPECT_EQ(bytesOf("page.html"), old);
    EXPECT_EQ(bytesOf("other name.html"), old);
    EXPECT_TRUE(copiesAndRecords().isEmpty());
    EXPECT_TRUE(unfinishedSaves().isEmpty());
}

namespace {
// Page names as long as a file system holds (255 bytes), in one-, two-, three- and four-byte
// characters.
QString nameOfBytes(const QString &unit, int bytes, const QString &end = ".htm") {
    QString name;
    while (QFile::encodeName(name + unit + end).size() <= bytes)
        name += unit;
    while (QFile::encodeName(name + end).size() < bytes)
        name += QLatin1Char('x');
    return name + end;
}
}  // namespace

// Any page the file system holds can be saved, whatever its name: with other hard links (the
// copy kept first has the page's name in its own, with a date before it and its record's ending
// after), or alone (the new file beside it would need a longer name still). A save killed while
// it writes such a page in place is offered back and put back whole.
TEST_F(SafeWriteTest, APageWithTheLongestNameIsSavedAndAKilledSaveOfItPutBack) {
    OpenDataFolder data;
    const QString names[] = {nameOfBytes("a", 255), nameOfBytes(QString::fromUtf8("é"), 255),
                             nameOfBytes(QString::fromUtf8("€"), 255), nameOfBytes(QString::fromUtf8("😀"), 255)};
    const QByteArray old = bigPage('o', 2), fresh = bigPage('n', 2);
    for (const QString &name : names) {
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        for (const bool linked : {true, false}) {
            const std::string what = std::to_string(QFile::encodeName(name).size()) + " bytes of " +
                                     name.left(1).toStdString() + (linked ? ", hard-linked" : ", alone");
            for (const QString &f : files())
                QFile::remove(path(f));
            put(name, old);
            if (linked)
                hardLink(name, "other name.html");
            FileError error;
            EXPECT_TRUE(writeFileBytes(path(name), "new text\r\n", &error)) << what << ": " << error.message.toStdString();
            EXPECT_EQ(bytesOf(name), "new text\r\n") << what;
            EXPECT_TRUE(copiesAndRecords().isEmpty()) << what;

            put(name, old);
            ASSERT_TRUE(killedDuringInPlaceWrite(path(name), fresh, 1 << 20)) << what;
            const QList<UnfinishedSave> saves = unfinishedSaves(path(name));
            ASSERT_EQ(saves.size(), 1) << what;
            EXPECT_EQ(saves[0].page, path(name)) << what;
            ASSERT_TRUE(putBackCopy(saves[0], &error)) << what << ": " << error.message.toStdString();
            EXPECT_TRUE(bytesOf(name) == old) << what;
            EXPECT_TRUE(copiesAndRecords().isEmpty()) << what;
        }
    }
}

// A write given its bytes a part at a time leaves the old file as it was until it finishes: then
// the file is the parts (nothing appended once its sync began), with the old one's permissions, a
// link still a link. One dropped, during its sync too, or given up when its object goes, leaves
// the old file and nothing beside it; a hard-linked file,
// which a rename cannot serve, is left to the whole write in place.
TEST_F(SafeWriteTest, AWriteInPartsReplacesTheFileOnlyWhenWhole) {
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    put("target.html", "old\r\n");
    QFile::setPermissions(path("target.html"), mode);
    ASSERT_TRUE(QFile::link(path("target.html"), path("link.html")));
    const struct {
        const char *what;
        std::function<void(SafeWriteInParts &)> end;
        QByteArray after;
    } cases[] = {
        {"finished", [](SafeWriteInParts &w) { EXPECT_TRUE(w.finish(nullptr)); }, "one two three"},
        {"synced away, then finished",
         [](SafeWriteInParts &w) {
             w.startSync();
             EXPECT_FALSE(w.append(QByteArrayView("late"), nullptr));
             while (!w.synced()) {
             }
             EXPECT_TRUE(w.finish(nullptr));
         },
         "one two three"},
        {"dropped while it syncs", [](SafeWriteInParts &w) { w.startSync(); w.drop(); }, "old\r\n"},
        {"dropped", [](SafeWriteInParts &w) { w.drop(); }, "old\r\n"},
        {"given up", [](SafeWriteInParts &) {}, "old\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        put("target.html", "old\r\n");
        {
            SafeWriteInParts write;
            bool inPlace = true;
            ASSERT_TRUE(write.start(path("link.html"), nullptr, &inPlace));
            EXPECT_FALSE(inPlace);
            for (const char *part : {"one ", "two ", "three"}) {
                ASSERT_TRUE(write.append(QByteArrayView(part), nullptr));
                EXPECT_EQ(bytesOf("target.html"), "old\r\n");
            }
            EXPECT_EQ(write.size(), 13);
            c.end(write);
        }
        EXPECT_EQ(bytesOf("target.html"), c.after);
        EXPECT_TRUE(QFileInfo(path("link.html")).isSymLink());
        EXPECT_EQ(QFile::permissions(path("target.html")) & 0xF0FF, mode & 0xF0FF);
        EXPECT_EQ(files(), (QStringList{"link.html", "target.html"}));
    }
    hardLink("target.html", "other.html");
    SafeWriteInParts write;
    bool inPlace = false;
    FileError error;
    EXPECT_FALSE(write.start(path("target.html"), &error, &inPlace));
    EXPECT_TRUE(inPlace);
    EXPECT_FALSE(error);
}

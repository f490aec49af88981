#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileText.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"
#include "support/ChildTestProcess.h"
#include "support/QStringPrinting.h"
#include "support/ReadOnlyMount.h"
#include "support/StartAgainFixture.h"

namespace {
// Writes killed in a process of their own leave temporary files beside the user's files; the
// program started again, or its next save, removes those and only those.
class KilledWrites : public StartAgainFixture {
protected:
    static QStringList temporaries(const QString &folder) {
        QStringList names;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (isTemporaryFileName(name))
                names << name;
        return names;
    }
    // Starts the writer below with `mode` and `argument`, and kills it the moment a temporary file
    // of ours shows in `folder`. True when it died of that kill while the file was still there, so
    // a kill left one behind; the writer is started again (up to a few times) when its write ended
    // first.
    static bool killWhileWriting(const QByteArray &mode, const QString &argument, const QString &folder) {
        const qsizetype before = temporaries(folder).size();
        for (int attempt = 0; attempt < 20; ++attempt) {
            TestInNewProcess child(QStringLiteral("KilledWriter.WritesUntilKilled"), mode + '\n' + argument.toUtf8());
            if (!child.started())
                return false;
            QElapsedTimer clock;
            clock.start();
            bool killed = false;
            while (!killed && clock.elapsed() < 30000 && child.running()) {
                if (temporaries(folder).size() > before) {
                    child.kill();
                    killed = true;
                } else {
                    QThread::usleep(200);
                }
            }
            if (!killed)
                child.kill();
            if (child.wait().killed && killed && temporaries(folder).size() > before)
                return true;
        }
        return false;
    }
    // File > Save of a typed change with the user's data folder at `data`, which cannot hold the
    // journal for `cause`: nothing is written, and one message names that cause (no second box
    // claims the page could not be opened).
    void saveWithDataFolder(const QString &data, const QString &cause) {
        writeBytes(page, "<p>old</p>\r\n");
        openThroughDialog(page);
        type("x");
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        trigger("FileSave");
        const QString journals = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/Run journals";
        qputenv("XDG_DATA_HOME", before);
        EXPECT_EQ(readBytes(page), "<p>old</p>\r\n");
        EXPECT_TRUE(temporaries(folder).isEmpty()) << temporaries(folder).join(' ').toStdString();
        EXPECT_EQ(prompts.shown, QStringList{"Error#  57: The list of temporary files cannot be kept in " + journals +
                                             " (" + cause + "). Nothing was written."});
    }
};
}

// Not a test of its own: the writer the tests below start in a new process and kill. It saves a
// page ("page", eight megabytes) or a change of settings ("settings", a value of a megabyte) again
// and again until it is killed; it gives up after half a minute.
TEST(KilledWriter, WritesUntilKilled) {
    const QByteArray task = childTask();
    if (task.isEmpty())
        GTEST_SKIP() << "runs only in the process a test of killed writes starts";
    const QByteArray mode = task.left(task.indexOf('\n'));
    const QString argument = QString::fromUtf8(task.mid(mode.size() + 1));
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < 30000; ++n) {
        const char fill = char('a' + n % 26);
        if (mode == "page")
            writeFileBytes(argument, QByteArray(8 << 20, fill));
        else if (mode == "settings")
            SettingsStore::save(QStringLiteral("Test"), QStringLiteral("value"), QString(1 << 20, QLatin1Char(fill)));
        else
            FAIL() << mode.toStdString();
    }
}

// A user's own file that happens to carry the name of our temporary files is listed in no journal:
// it stays.
TEST_F(KilledWrites, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
    writeBytes(page, "<p>old</p>\r\n");
    const QString mine = ".page.htm.pelorin-Mine01";
    writeBytes(path(mine), "mine");
    ASSERT_TRUE(killWhileWriting("page", page, folder)) << "no save was killed half way";
    ASSERT_EQ(temporaries(folder).size(), 2) << temporaries(folder).join(' ').toStdString();
    writeBytes(page, "<p>old</p>\r\n");  // a small page again, for the editor
    openThroughDialog(page);
    type("x");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n");
    EXPECT_EQ(temporaries(folder), QStringList{mine});
    EXPECT_EQ(readBytes(path(mine)), "mine");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

TEST_F(KilledWrites, TheNextStartRemovesWhatAKilledSettingsWriteLeftAndNothingElse) {
    const QString config = QFileInfo(SettingsStore::fileName()).absolutePath();
    const QString mine = ".Pelorin.conf.pelorin-Mine02";
    writeBytes(config + "/" + mine, "mine");
    ASSERT_TRUE(killWhileWriting("settings", QString(), config)) << "no settings write was killed half way";
    ASSERT_EQ(temporaries(config).size(), 2) << temporaries(config).join(' ').toStdString();
    SettingsStore::readFile();
    startAgain();
    EXPECT_EQ(temporaries(config), QStringList{mine});
    EXPECT_EQ(readBytes(config + "/" + mine), "mine");
}

// A data folder that cannot hold the journal (a file stands at its name, which stops root too):
// the save lists no temporary file, so it makes none and writes nothing, and says why.
TEST_F(KilledWrites, ASaveThatCannotKeepItsJournalSaysSoAndWritesNothing) {
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath("data"), "a file where the data folder should be");
    saveWithDataFolder(elsewhere.filePath("data"), "Not a directory");
}

// The data folder cannot be made: the save says the cause of that, not that the journal's folder
// is missing.
TEST_F(KilledWrites, ASaveWhoseDataFolderCannotBeMadeSaysWhy) {
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath("file"), "a file where a folder above the data folder should be");
    saveWithDataFolder(elsewhere.filePath("file/data"), "Not a directory");
}

TEST_F(KilledWrites, ASaveWhoseDataFolderIsOnAReadOnlyFileSystemSaysSo) {
    ReadOnlyMount disk("other", "a file of the disk's own");
    if (!disk.ok)
        GTEST_SKIP() << "this process may not mount a file system";
    saveWithDataFolder(disk.path("data"), "Read-only file system");
}

namespace {
// A save killed (SIGKILL) at one step of making its temporary file, the unnamed way or, where the
// file system makes no unnamed file, the named way.
struct KillStep {
    const char *way;  // "unnamed" or "named"
    TemporaryFileStep step;
    const char *name;
    int left;  // how many temporary files the kill left beside the page
    // The kill left a name listed that holds no file yet: a user's file may take it after.
    bool nameFree;
};
void PrintTo(const KillStep &step, std::ostream *os) { *os << step.name; }

class KilledAtAStep : public KilledWrites, public ::testing::WithParamInterface<KillStep> {
protected:
    // The listed names of temporary files that hold no file, from the journals runs left.
    static QStringList freeListedNames() {
        QStringList names;
        const QDir journals(runJournalFolder());
        for (const QString &journal : journals.entryList({"*.journal"}, QDir::Files))
            for (const QByteArray &line : readBytes(journals.filePath(journal)).split('\n'))
                for (const QByteArray &field : line.split(' ')) {
                    const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(field));
                    if (isTemporaryFileName(QFileInfo(text).fileName()) && !QFileInfo::exists(text))
                        names << text;
                }
        names.removeDuplicates();
        return names;
    }
    // Whether the file system of `folder` makes a file without a name.
    static bool makesUnnamedFiles(const QString &folder) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }
};
}

// Not a test of its own: the save a test below starts in a new process, killed at the step it is
// told.
TEST(KilledMakingInAChild, SaveKilledAtAStep) {
    const QList<QByteArray> task = childTask().split('\n');
    if (task.size() != 3)
        GTEST_SKIP() << "runs only in the process a test of killed saves starts";
    refuseUnnamedFilesForTest(task[0] == "named");
    const int stop = task[1].toInt();
    duringTemporaryFileForTest([stop](TemporaryFileStep step) {
        if (int(step) == stop)
            ::kill(::getpid(), SIGKILL);
    });
    writeFileBytes(QFile::decodeName(task[2]), "<p>new</p>\r\n");
    FAIL() << "the save was not killed";
}

// Whatever the instant of the kill, the next save removes what it left beside the page, and
// leaves alone a user's file of that look: one of its own name, and one that took a name the
// killed save had listed but not yet made.
TEST_P(KilledAtAStep, TheNextSaveRemovesWhatWasLeftAndNoUsersFile) {
    if (QByteArray(GetParam().way) == "unnamed" && !makesUnnamedFiles(folder))
        GTEST_SKIP() << "this file system makes no file without a name";
    writeBytes(page, "<p>old</p>\r\n");
    const QString mine = path(".page.htm.pelorin-Mine03");
    writeBytes(mine, "mine");
    const QByteArray task = QByteArray(GetParam().way) + '\n' + QByteArray::number(int(GetParam().step)) + '\n' +
                            QFile::encodeName(page);
    ASSERT_TRUE(runTestInNewProcess("KilledMakingInAChild.SaveKilledAtAStep", task).killed);
    QStringList kept{QFileInfo(mine).fileName()};
    ASSERT_EQ(temporaries(folder).size(), 1 + GetParam().left) << temporaries(folder).join(' ').toStdString();
    const QStringList free = freeListedNames();
    ASSERT_EQ(free.size(), GetParam().nameFree ? 1 : 0) << free.join(' ').toStdString();
    for (const QString &name : free) {
        writeBytes(name, QByteArray());  // empty, as a user's new file is
        kept << QFileInfo(name).fileName();
    }
    writeBytes(page, "<p>old</p>\r\n");
    openThroughDialog(page);
    type("x");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n");
    kept.sort();
    QStringList left = temporaries(folder);
    left.sort();
    EXPECT_EQ(left, kept);
    EXPECT_EQ(readBytes(mine), "mine");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledAtAStep,
    ::testing::Values(KillStep{"unnamed", TemporaryFileStep::Made, "UnnamedMadeNotListed", 0, false},
                      KillStep{"unnamed", TemporaryFileStep::Listed, "UnnamedListedNotNamed", 0, true},
                      KillStep{"unnamed", TemporaryFileStep::Named, "UnnamedNamed", 1, false},
                      KillStep{"named", TemporaryFileStep::NameListed, "NameListedNotMade", 0, true},
                      KillStep{"named", TemporaryFileStep::Made, "NamedMadeNotIdentified", 1, false},
                      KillStep{"named", TemporaryFileStep::Listed, "NamedIdentified", 1, false}),
    [](const ::testing::TestParamInfo<KillStep> &info) { return std::string(info.param.name); });

// A journal an older version of the program left names a temporary file by its path alone, listed
// once the file was made: the next save still removes that file.
TEST_F(KilledWrites, TheNextSaveFinishesAJournalOfTheOlderForm) {
    writeBytes(page, "<p>old</p>\r\n");
    const QString left = path(".page.htm.pelorin-Old001");
    writeBytes(left, "<p>half");
    writeBytes(runJournalFolder() + "/write-1-old.journal", "temporary " + left.toUtf8().toPercentEncoding() + "\n");
    openThroughDialog(page);
    type("x");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n");
    EXPECT_TRUE(temporaries(folder).isEmpty()) << temporaries(folder).join(' ').toStdString();
    EXPECT_TRUE(QDir(runJournalFolder()).entryList(QDir::Files).isEmpty());
}

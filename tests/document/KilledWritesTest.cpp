#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <optional>
#include <iostream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/FileIdentity.h"
#include "platform/FileText.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"
#include "support/ChildTestProcess.h"
#include "support/FreshExt4.h"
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

    // The journals runs left, each as its entries' fields.
    static QMap<QString, QList<QStringList>> journals() {
        QMap<QString, QList<QStringList>> found;
        const QDir folder(runJournalFolder());
        for (const QString &journal : folder.entryList({"*.journal"}, QDir::Files)) {
            QList<QStringList> &entries = found[folder.filePath(journal)];
            for (const QByteArray &line : readBytes(folder.filePath(journal)).split('\n')) {
                QStringList fields;
                for (const QByteArray &field : line.split(' '))
                    fields << QString::fromUtf8(QByteArray::fromPercentEncoding(field));
                if (!line.isEmpty())
                    entries << fields;
            }
        }
        return found;
    }
    // The listed names of temporary files that hold no file, from the journals runs left.
    static QStringList freeListedNames() {
        QStringList names;
        for (const QList<QStringList> &entries : journals())
            for (const QStringList &entry : entries)
                for (const QString &field : entry)
                    if (isTemporaryFileName(QFileInfo(field).fileName()) && !QFileInfo::exists(field))
                        names << field;
        names.removeDuplicates();
        return names;
    }
    // What the journals list of the file at `path`, after its path, in the entry that tells it by
    // its device and inode: those two first.
    static QStringList listedIdentity(const QString &path) {
        for (const QList<QStringList> &entries : journals())
            for (const QStringList &entry : entries)
                if (entry.size() >= 4 && entry[0] == "temporary" && entry[1] == path)
                    return entry.mid(2);
        return {};
    }
    // Makes the journal entry that tells the file at `path` by its device and inode name those of
    // `st` instead, as if that file had got them.
    static void relist(const QString &path, const struct stat &st) {
        const QMap<QString, QList<QStringList>> found = journals();
        for (auto journal = found.begin(); journal != found.end(); ++journal) {
            QByteArray bytes;
            for (QStringList entry : journal.value()) {
                if (entry.size() >= 4 && entry[0] == "temporary" && entry[1] == path) {
                    entry[2] = QString::number(st.st_dev);
                    entry[3] = QString::number(st.st_ino);
                }
                QByteArrayList fields;
                for (const QString &field : entry)
                    fields << field.toUtf8().toPercentEncoding();
                bytes += fields.join(' ') + '\n';
            }
            writeBytes(journal.key(), bytes);
        }
    }
    // Whether the file system of `folder` makes a file without a name.
    static bool makesUnnamedFiles(const QString &folder) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        return fd >= 0;
    }
    // What a new process is told to make a save of `page` that is killed at `step` of making its
    // temporary file: the unnamed way or the named one, and with `onlyInodes`, as on a file system
    // that tells no more of a file than its device and inode.
    static QByteArray killedSave(const char *way, TemporaryFileStep step, const QString &page, bool onlyInodes = false) {
        return QByteArray(way) + '\n' + QByteArray::number(int(step)) + '\n' + QFile::encodeName(page) +
               (onlyInodes ? "\nonly inodes" : "");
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
    // The auto-save's timer struck while a global replace ran, which lets the event loop run: the
    // page's window, changed, and the run's journal.
    std::optional<RunJournal> replaceRun;
    if (mode == "backup during a replace") {
        replaceRun.emplace(QStringLiteral("global-replace"));
        ASSERT_TRUE(showPageInNewWindow(argument, QString(8 << 20, QLatin1Char('a')), -1, false));
    }
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < 30000; ++n) {
        const char fill = char('a' + n % 26);
        if (replaceRun) {
            // The backup is written a slice at a time as the event loop turns.
            BackupModifiedDocuments();
            QCoreApplication::processEvents();
        }
        else if (mode == "page")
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

// The same for the auto-save's backup beside the page, also one killed while a global replace
// ran: the next auto-save removes the temporary file it left, and leaves a user's file of that
// look.
TEST_F(KilledWrites, TheNextAutoSaveRemovesWhatAKilledAutoSaveLeftAndNothingElse) {
    writeBytes(page, "<p>old</p>\r\n");
    const QString backup = path("Backup of page.htm");
    const QString mine = ".Backup of page.htm.pelorin-Mine04";
    writeBytes(path(mine), "mine");
    ASSERT_TRUE(killWhileWriting("backup during a replace", page, folder)) << "no auto-save was killed half way";
    ASSERT_EQ(temporaries(folder).size(), 2) << temporaries(folder).join(' ').toStdString();
    openThroughDialog(page);
    type("x");
    settings().AutoSaveMinutes = 1;
    frame->TimerAutoSave_Timer();
    EXPECT_EQ(readBytes(backup), "x<p>old</p>\r\n");
    EXPECT_EQ(temporaries(folder), QStringList{mine});
    EXPECT_EQ(readBytes(path(mine)), "mine");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
    // The replace run's journal, cut short with it, is for the next replace run to finish.
    EXPECT_EQ(finishCutShortRuns(QStringLiteral("global-replace"), [](const QList<RunJournal::Entry> &) {}), 1);
    EXPECT_TRUE(journals().isEmpty());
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

class KilledAtAStep : public KilledWrites, public ::testing::WithParamInterface<KillStep> {};
}

// Not a test of its own: the save a test below starts in a new process, killed at the step it is
// told.
TEST(KilledMakingInAChild, SaveKilledAtAStep) {
    const QList<QByteArray> task = childTask().split('\n');
    if (task.size() != 3 && task.size() != 4)
        GTEST_SKIP() << "runs only in the process a test of killed saves starts";
    refuseUnnamedFilesForTest(task[0] == "named");
    tellOnlyInodesForTest(task.size() == 4 && task[3] == "only inodes");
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
    ASSERT_TRUE(
        runTestInNewProcess("KilledMakingInAChild.SaveKilledAtAStep", killedSave(GetParam().way, GetParam().step, page)).killed);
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

// Not a test of its own: the program started again in a new process, as a user starts it, after
// the tests below killed a save.
TEST(KilledMakingInAChild, StartsAgain) {
    if (childTask() != "start")
        GTEST_SKIP() << "runs only in the process a test of killed saves starts";
    SettingsStore::readFile();
    MDIForm1 frame;
    frame.Form_Load();
}

// A save killed once its file, still without a name, was listed: the file died with the save and
// its inode is free, and ext4 gives it to the next file made. A user's file made next under the
// name that file was to take may so bear the very device and inode the journal lists; it stays,
// at the next save and at the next start. On a fresh ext4 of the test's own (where the machine
// mounts one) the inode goes to the user's file for real; everywhere, the killed save's entry is
// made to list the user's file's own device and inode.
TEST_F(KilledWrites, AUsersFileThatGotTheInodeOfAKilledSavesFileStays) {
    struct Where {
        QString name, folder;
        bool relisted;
    };
    QList<Where> wheres;
    FreshExt4 ext4;
    if (ext4.ok)
        wheres.append({"a fresh ext4", ext4.path(), false});
    else
        std::cout << "No fresh ext4 for the inode to go to the user's file for real (" << ext4.why.toStdString()
                  << "); the killed save's entry lists the user's file's inode instead.\n";
    if (makesUnnamedFiles(folder))
        wheres.append({"the entry listing the user's file's inode", dir.path(), true});
    if (wheres.isEmpty())
        GTEST_SKIP() << "this file system makes no file without a name";
    for (const Where &where : wheres)
        for (const bool atStart : {false, true}) {
            const std::string label = (where.name + (atStart ? ", at the next start" : ", at the next save")).toStdString();
            const QString page = where.folder + (atStart ? "/start.htm" : "/save.htm");
            writeBytes(page, "<p>old</p>\r\n");
            ASSERT_TRUE(runTestInNewProcess("KilledMakingInAChild.SaveKilledAtAStep",
                                            killedSave("unnamed", TemporaryFileStep::Listed, page))
                            .killed)
                << label;
            const QStringList free = freeListedNames();
            ASSERT_EQ(free.size(), 1) << label;
            const QString users = free[0];
            writeBytes(users, "<p>mine</p>\r\n");
            struct stat st;
            ASSERT_EQ(::lstat(QFile::encodeName(users).constData(), &st), 0) << label;
            const QStringList inode{QString::number(st.st_dev), QString::number(st.st_ino)};
            if (where.relisted)
                relist(users, st);
            else
                ASSERT_EQ(listedIdentity(users).mid(0, 2), inode) << label << ": the user's file got another inode";
            if (atStart) {
                const ChildEnd start = runTestInNewProcess("KilledMakingInAChild.StartsAgain", "start");
                EXPECT_EQ(start.exitCode, 0) << label;
            } else {
                openThroughDialog(page);
                type("x");
                trigger("FileSave");
                EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n") << label;
            }
            EXPECT_EQ(readBytes(users), "<p>mine</p>\r\n") << label;
            EXPECT_TRUE(journals().isEmpty()) << label << ": the journal is finished";
        }
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

// Where the file system tells no more of a file than its device and inode, the file a killed save
// left at its listed name cannot be told from a user's file that got its inode: the next save
// leaves it there and finishes the journal.
TEST_F(KilledWrites, AFileToldByItsInodeAloneStays) {
    if (!makesUnnamedFiles(folder))
        GTEST_SKIP() << "this file system makes no file without a name";
    writeBytes(page, "<p>old</p>\r\n");
    ASSERT_TRUE(runTestInNewProcess("KilledMakingInAChild.SaveKilledAtAStep",
                                    killedSave("unnamed", TemporaryFileStep::Named, page, true))
                    .killed);
    const QStringList left = temporaries(folder);
    ASSERT_EQ(left.size(), 1);
    openThroughDialog(page);
    type("x");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n");
    EXPECT_EQ(temporaries(folder), left);
    EXPECT_TRUE(journals().isEmpty()) << "the journal is finished";
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

namespace {
// An entry an earlier version of the program left in its journal: the temporary file's path
// alone (listed once the file was made), or with its device and inode only.
struct OlderEntry {
    const char *name;
    // What the entry lists after the path: nothing, or a device and inode, the file's own or
    // another file's (one part differing).
    enum Listed { PathAlone, ItsInode, AnotherDevice, AnotherInode } listed;
    // How long after the file at the listed name was born the journal was last written; less
    // than nothing where the file was born after the run that listed the name had ended.
    qint64 writtenLaterMs;
    bool removed;
};
const OlderEntry kOlderEntries[] = {
    {"path alone, the file made while the run went on", OlderEntry::PathAlone, 3000, true},
    {"path alone, a user's file made after the run", OlderEntry::PathAlone, -60000, false},
    {"device and inode, the file made while the run went on", OlderEntry::ItsInode, 3000, true},
    {"device and inode, a user's file that got the inode after the run", OlderEntry::ItsInode, -60000, false},
    // Too close to tell across two file systems' clocks, which keep their times to a grain of up
    // to a second.
    {"device and inode, the file made in the run's last second", OlderEntry::ItsInode, 1000, false},
    // A file that was there while the run went on, but is not the one listed.
    {"another device, a file made while the run went on", OlderEntry::AnotherDevice, 3000, false},
    {"another inode, a file made while the run went on", OlderEntry::AnotherInode, 3000, false},
};
}

// Such an entry cannot tell the file made from a user's file that took its name, and its inode
// with it, after the run was cut short: the next save removes the file it names only where the
// file was born well before the journal was last written, so it was there while the run went on,
// and has the device and inode listed, if any. Where the file system tells no birth time, the
// file stays.
TEST_F(KilledWrites, TheNextSaveTakesAnOlderJournalsFileOnlyWhereItWasThereDuringTheRun) {
    writeBytes(page, "<p>old</p>\r\n");
    int n = 0;
    QStringList names;
    bool born = true;
    for (const OlderEntry &entry : kOlderEntries) {
        const QString name = path(".page.htm.pelorin-Old00" + QString::number(++n));
        names << name;
        writeBytes(name, "<p>half");
        struct statx sx;
        ASSERT_EQ(::statx(AT_FDCWD, QFile::encodeName(name).constData(), 0, STATX_INO | STATX_BTIME, &sx), 0);
        born = born && (sx.stx_mask & STATX_BTIME);
        QByteArray line = "temporary " + name.toUtf8().toPercentEncoding();
        const quint64 device =
            makedev(sx.stx_dev_major, sx.stx_dev_minor) + (entry.listed == OlderEntry::AnotherDevice);
        const quint64 inode = sx.stx_ino + (entry.listed == OlderEntry::AnotherInode);
        if (entry.listed != OlderEntry::PathAlone)
            line += ' ' + QByteArray::number(device) + ' ' + QByteArray::number(inode);
        const QString journal = runJournalFolder() + "/write-1-old" + QString::number(n) + ".journal";
        writeBytes(journal, line + '\n');
        const qint64 ms = qint64(sx.stx_btime.tv_sec) * 1000 + sx.stx_btime.tv_nsec / 1000000 + entry.writtenLaterMs;
        const timespec written{time_t(ms / 1000), long(ms % 1000) * 1000000}, times[2] = {written, written};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(journal).constData(), times, 0), 0);
    }
    openThroughDialog(page);
    type("x");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n");
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(!QFileInfo::exists(names[i]), kOlderEntries[i].removed && born) << kOlderEntries[i].name;
    EXPECT_TRUE(journals().isEmpty()) << "the journals are finished";
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

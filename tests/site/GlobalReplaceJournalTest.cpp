#include "site/GlobalReplaceEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileStamp.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"
#include "support/ChildTestProcess.h"
#include "support/OpenDataFolder.h"
#include "support/QStringPrinting.h"
#include "support/UnprivilegedUser.h"

// A run whose data folder cannot hold its journal (a file stands where the folder should be,
// which stops root too) would leave its temporary files where no clean-up finds them: it writes
// no page, and each file's row says why.
TEST(GlobalReplaceJournal, ARunThatCannotKeepItsJournalWritesNothing) {
    QTemporaryDir site, elsewhere;
    QStringList pages;
    for (const char *name : {"a.htm", "b.htm"}) {
        QFile f(site.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>old</p>\r\n");
        pages << f.fileName();
    }
    QFile blocker(elsewhere.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    GlobalReplaceJob job;
    job.findText = "old";
    job.replaceText = "new";
    job.replace = true;
    job.folder = site.path() + "/";
    job.files = pages;
    const GlobalReplaceRun run = runGlobalReplace(job, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    qputenv("XDG_DATA_HOME", before);
    ASSERT_EQ(run.files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(run.files[i].status, GlobalReplaceFile::NotWritten) << i;
        EXPECT_TRUE(run.files[i].error.message.startsWith("The list of temporary files cannot be kept in "))
            << run.files[i].error.message.toStdString();
        QFile f(pages[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "<p>old</p>\r\n") << i;
    }
    for (const QString &name : QDir(site.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(isTemporaryFileName(name)) << name.toStdString();
}

namespace {

// Writes a journal as a run cut short would have left it, of entries given field by field: a
// journal in the user's data folder may be hand-edited or corrupt. The run went on for a while
// after it listed the files it had made: the journal was last written three seconds after them.
void leaveJournal(const QString &name, const QList<QStringList> &entries) {
    QFile f(runJournalFolder() + "/global-replace-1-" + name + ".journal");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QStringList &entry : entries) {
        QByteArrayList fields;
        for (const QString &field : entry)
            fields << field.toUtf8().toPercentEncoding();
        f.write(fields.join(' ') + '\n');
    }
    f.close();
    timespec later{};
    ::clock_gettime(CLOCK_REALTIME, &later);
    later.tv_sec += 3;
    const timespec times[2] = {later, later};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f.fileName()).constData(), times, 0), 0);
}

QStringList identityOf(const QString &path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return {QString::number(st.st_dev), QString::number(st.st_ino)};
}

QString make(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The user's next replace run, in a folder of its own: it first finishes what the journals runs
// cut short left list.
void replaceElsewhere() {
    QTemporaryDir other;
    GlobalReplaceJob job;
    job.findText = "old";
    job.replaceText = "new";
    job.replace = true;
    job.folder = other.path() + "/";
    job.files = {make(other.filePath("other.htm"), "old")};
    EXPECT_EQ(runGlobalReplace(job, QDateTime(QDate(2026, 3, 6), QTime(9, 0))).failures(), 0);
    EXPECT_EQ(bytesOf(job.files[0]), "new");
}

// A folder's real path: copies are listed by it.
QString realPath(const QTemporaryDir &dir) { return QFileInfo(dir.path()).canonicalFilePath(); }

}  // namespace

// Clean-up removes only a name of our copies' pattern, in the folder of the file it belongs to,
// reached with no ".." and no linked folder on the way: not a user's file the journal names,
// even with its identity, nor a user's file of that look named through ".." or a link.
TEST(GlobalReplaceJournal, ClearingUpRemovesOnlyOurCopiesBesideTheirFiles) {
    OpenDataFolder data;
    QTemporaryDir siteDir, userDir;
    const QString site = realPath(siteDir), user = realPath(userDir);
    const QString notes = make(user + "/notes.txt", "mine");
    const QString lookAlike = make(user + "/.page.htm.pelorin-AbCdEf", "mine");
    ASSERT_TRUE(QDir(user).mkdir("sub"));
    ASSERT_TRUE(QFile::link(user, site + "/link"));
    // Copies a run cut short listed rightly, as older journals did: by name alone, and with their
    // device and inode; both were there well before the run last wrote its journal.
    const QString olderCopy = make(site + "/.a.htm.pelorin-Old001", "<p>half");
    const QString copy = make(site + "/.b.htm.pelorin-Ident1", "<p>half");
    leaveJournal("crafted", {
        {"temporary", notes},
        {"temporary", notes, identityOf(notes)[0], identityOf(notes)[1]},
        {"temporary", user + "/sub/../.page.htm.pelorin-AbCdEf"},
        {"temporary", site + "/link/.page.htm.pelorin-AbCdEf"},
        {"temporary", site + "/link/.page.htm.pelorin-AbCdEf", identityOf(lookAlike)[0], identityOf(lookAlike)[1]},
        {"temporary", olderCopy},
        {"temporary", copy, identityOf(copy)[0], identityOf(copy)[1]},
    });
    replaceElsewhere();
    EXPECT_EQ(bytesOf(notes), "mine");
    EXPECT_EQ(bytesOf(lookAlike), "mine");
    EXPECT_FALSE(QFileInfo::exists(olderCopy));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(QDir(runJournalFolder()).entryList(QDir::Files), QStringList()) << "the journal is finished";
}

// A name listed before its copy had an identity is taken only while it holds what the copy is
// when made: an empty file of this user with mode 0. Another user's such file stays (as root,
// whom no permission stops, only the owner tells it apart).
TEST(GlobalReplaceJournal, ClearingUpLeavesAnotherUsersEmptyLookAlike) {
    OpenDataFolder data;
    QTemporaryDir siteDir;
    const QString site = realPath(siteDir);
    const QString theirs = make(site + "/.a.htm.pelorin-Name01", QByteArray());
    const QString ours = make(site + "/.b.htm.pelorin-Name02", QByteArray());
    for (const QString &name : {theirs, ours})
        ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::Permissions()));
    const uid_t other = UnprivilegedUser::kNobody;
    if (::geteuid() == other || ::chown(QFile::encodeName(theirs).constData(), other, gid_t(-1)) != 0)
        GTEST_SKIP() << "this user may not give a file to another";
    leaveJournal("names", {{"temporary name", theirs}, {"temporary name", ours}});
    replaceElsewhere();
    EXPECT_TRUE(QFileInfo::exists(theirs));
    EXPECT_FALSE(QFileInfo::exists(ours));
}

// The report a run cut short is completed only where the journal says the run found or made it:
// a journal naming a user's file, a report other than the one the run appended to, or one through
// "..", appends nothing. Where it names the run's own report, or none is there yet, the report is
// completed.
TEST(GlobalReplaceJournal, CompletionAppendsOnlyToTheReportTheRunWrote) {
    OpenDataFolder data;
    QTemporaryDir siteDir, userDir, newDir, ownDir;
    const QString site = realPath(siteDir), user = realPath(userDir);
    const QString page = make(site + "/page.htm", "new");
    const QStringList changed{"file", page, "3", QString::fromLatin1(contentDigest("new").toHex()), " 1   " + page + "\r\n"};
    const QString header = globalReplaceReportHeader("old", "new", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    const QString notes = make(user + "/notes.txt", "mine\n");
    const QString otherFile = make(user + "/other.txt", "mine\n");
    const QString usersReport = make(globalReplaceReportPath(user + "/"), "mine\n");
    ASSERT_TRUE(QDir(user).mkdir("sub"));
    const QByteArray earlier = "earlier\r\n";
    const QString ownReport = make(globalReplaceReportPath(realPath(ownDir) + "/"), earlier);
    const QString newReport = globalReplaceReportPath(realPath(newDir) + "/");
    const auto reportFile = [](const QString &path, qint64 size) {
        return QStringList{"report file", identityOf(path)[0], identityOf(path)[1], QString::number(size)};
    };
    leaveJournal("user-file", {{"report", notes, header}, reportFile(notes, 0), changed});
    leaveJournal("users-report", {{"report", usersReport, header}, changed});
    leaveJournal("another-file", {{"report", usersReport, header}, reportFile(otherFile, 0), changed});
    leaveJournal("through-dots", {{"report", user + "/sub/../" + QFileInfo(usersReport).fileName(), header}, changed});
    leaveJournal("own-report", {{"report", ownReport, header}, reportFile(ownReport, earlier.size()), changed});
    leaveJournal("new-report", {{"report", newReport, header}, changed});
    replaceElsewhere();
    for (const QString &mine : {notes, otherFile, usersReport})
        EXPECT_EQ(bytesOf(mine), "mine\n") << mine.toStdString();
    EXPECT_EQ(bytesOf(ownReport), earlier + header.toLatin1() + changed[4].toLatin1());
    EXPECT_EQ(bytesOf(newReport), header.toLatin1() + changed[4].toLatin1());
    EXPECT_EQ(QDir(runJournalFolder()).entryList(QDir::Files), QStringList()) << "the journals are finished";
}

// The part of the test below that may hang: the next replace run, in a process of its own.
TEST(GlobalReplaceJournalInAChild, NextReplaceRun) {
    if (childTask().isEmpty())
        GTEST_SKIP() << "runs only in the process a test of journals starts";
    replaceElsewhere();
}

// A journal naming a FIFO, as a changed file or as the report, holds no run: nothing waits on a
// file that is not a plain one.
TEST(GlobalReplaceJournal, AJournalNamingAFifoHoldsNoRun) {
    OpenDataFolder data;
    QTemporaryDir siteDir;
    const QString site = realPath(siteDir);
    const QString fifo = site + "/page.htm", report = globalReplaceReportPath(site + "/");
    for (const QString &path : {fifo, report})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QString page = make(site + "/other.htm", "new");
    const QString header = globalReplaceReportHeader("old", "new", QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    leaveJournal("fifo", {{"report", report, header},
                          {"file", fifo, "0", QString::fromLatin1(contentDigest("").toHex()), " 1   " + fifo + "\r\n"},
                          {"file", page, "3", QString::fromLatin1(contentDigest("new").toHex()), " 1   " + page + "\r\n"}});
    TestInNewProcess child("GlobalReplaceJournalInAChild.NextReplaceRun", "run");
    ASSERT_TRUE(child.started());
    QElapsedTimer clock;
    clock.start();
    while (child.running() && clock.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_FALSE(child.running()) << "the run waits on a FIFO";
    EXPECT_EQ(child.wait().exitCode, 0);
    for (const QString &path : {fifo, report}) {
        struct stat st {};
        EXPECT_TRUE(::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode)) << path.toStdString();
    }
    EXPECT_EQ(QDir(runJournalFolder()).entryList(QDir::Files), QStringList()) << "the journal is finished";
}

#include "site/GlobalReplaceEngine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileWriteCalls.h"
#include "platform/RunJournal.h"
#include "platform/TemporaryFiles.h"
#include "support/CharsetPages.h"
#include "support/ChildTestProcess.h"
#include "support/OpenDataFolder.h"
#include "support/QStringPrinting.h"

namespace {

struct ReplaceCase {
    const char *name;
    QString text, find, replacement;
    bool matchCase;
    QString expected;
    qint32 count;
};

const QString kLong = QString(40000, QLatin1Char('x'));

const ReplaceCase kReplaceCases[] = {
    {"case ignored", "aAa", "a", "b", false, "bbb", 3},
    {"case matched", "aAa", "A", "b", true, "aba", 1},
    {"a replacement is not searched again", "aaa", "a", "aa", false, "aaaaaa", 3},
    {"an empty replacement moves on one character", "abab", "ab", "", false, "ab", 1},
    {"the same with a replacement counts both", "abab", "ab", "-", false, "--", 2},
    {"empty find text matches nothing", "abc", "", "x", false, "abc", 0},
    {"empty find text and replacement", "abc", "", "", false, "abc", 0},
    {"nothing found", "abc", "z", "y", false, "abc", 0},
    {"a match across a line break", "one\r\ntwo\r\n", "one\r\ntwo", "1-2", false, "1-2\r\n", 1},
    {"the whole text, removed", "abc", "abc", "", false, "", 1},
    {"case folding beyond ASCII", QString::fromUtf8("\xC3\x84rger \xC3\xA4rger"), QString::fromUtf8("\xC3\xA4r"), "x", false,
     "xger xger", 2},
    {"more hits than a 16-bit count holds", kLong, "x", "y", false, QString(40000, QLatin1Char('y')), 40000},
};

TEST(GlobalReplaceEngine, ReplacesByTheSearchRules) {
    for (const auto &c : kReplaceCases) {
        const ReplacedText r = replaceOccurrences(c.text, c.find, c.replacement, c.matchCase);
        EXPECT_EQ(r.text, c.expected) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
    }
}

class GlobalReplaceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/");
    }
    QString write(const QString &name, const QByteArray &bytes) {
        QFile f(folder + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QByteArray read(const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    GlobalReplaceJob job(const QString &find, const QString &replacement, const QStringList &files) {
        GlobalReplaceJob j;
        j.findText = find;
        j.replaceText = replacement;
        j.replace = true;
        j.folder = folder;
        j.files = files;
        return j;
    }
    QString report() { return QString::fromLatin1(read(globalReplaceReportPath(folder))); }

    QTemporaryDir dir;
    QString folder;
    const QDateTime when{QDate(2026, 3, 5), QTime(14, 7, 9)};
};

struct KeptBytesCase {
    const char *name;
    QByteArray before, after;
};

// Every byte the replacement does not touch stays: line ends, encoding, byte-order mark, and no
// line break is added at the end.
const KeptBytesCase kKeptBytes[] = {
    {"CR LF", "<p>old</p>\r\n<p>old\r\nline</p>\r\n", "<p>new</p>\r\n<p>new\r\nline</p>\r\n"},
    {"LF", "<p>old</p>\n<p>x</p>", "<p>new</p>\n<p>x</p>"},
    {"CR", "old\rold\r", "new\rnew\r"},
    {"Windows-1252", "caf\xE9 old \x80\x81\r\n", "caf\xE9 new \x80\x81\r\n"},
    {"UTF-8", "caf\xC3\xA9 old \xE2\x82\xAC\n", "caf\xC3\xA9 new \xE2\x82\xAC\n"},
    {"UTF-8 with a mark", "\xEF\xBB\xBFold\r\n", "\xEF\xBB\xBFnew\r\n"},
    {"UTF-16 LE", QByteArray("\xFF\xFEo\0l\0d\0\n\0", 10), QByteArray("\xFF\xFEn\0e\0w\0\n\0", 10)},
    {"mixed line ends", "old\r\nx\nold\r", "new\r\nx\nnew\r"},
};

TEST_F(GlobalReplaceFiles, KeepsEveryOtherByteOfTheFile) {
    for (const auto &c : kKeptBytes) {
        const QString path = write(QStringLiteral("page.htm"), c.before);
        const GlobalReplaceRun run = runGlobalReplace(job("old", "new", {path}), when);
        ASSERT_EQ(run.files.size(), 1) << c.name;
        EXPECT_EQ(run.files[0].status, GlobalReplaceFile::Searched) << c.name;
        EXPECT_EQ(read(path), c.after) << c.name;
        QFile::remove(path);
    }
}

// A page in the charset it declares is searched in its own characters, and what replaces them is
// written in that charset or as references, so the page still reads in it.
TEST_F(GlobalReplaceFiles, APageInADeclaredCharsetIsSearchedAndWrittenInIt) {
    for (const CharsetPage &page : charsetPages()) {
        SCOPED_TRACE(page.charset);
        const QByteArray bytes = charsetPageBytes(page);
        const QString path = write(QStringLiteral("page.htm"), bytes);
        GlobalReplaceJob find = job(page.wordText, page.typed, {path});
        find.replace = false;
        EXPECT_EQ(runGlobalReplace(find, when).files[0].count, 2);
        EXPECT_EQ(read(path), bytes);

        const GlobalReplaceRun run = runGlobalReplace(job(page.wordText, page.typed, {path}), when);
        EXPECT_EQ(run.files[0].count, 2);
        EXPECT_EQ(read(path), QByteArray(bytes).replace(page.word, page.typedBytes));

        // A Latin word gains a letter the charset may lack.
        runGlobalReplace(job("2024", QString::fromUtf8("Café"), {path}), when);
        const std::optional<QString> text = charset_round_trip::textOf(page.systemName, read(path));
        ASSERT_TRUE(text) << read(path).toHex(' ').toStdString();
        EXPECT_TRUE(charset_round_trip::withReferencesRead(*text).contains(page.typed + QString::fromUtf8(" - Café"))) << text->toStdString();
        QFile::remove(path);
    }
}

TEST_F(GlobalReplaceFiles, MultiLineFindTextFollowsTheFilesLineEnds) {
    const QString lf = write(QStringLiteral("lf.htm"), "a\nb\n");
    const QString crlf = write(QStringLiteral("crlf.htm"), "a\r\nb\r\n");
    const GlobalReplaceRun run = runGlobalReplace(job("a\nb", "c\nd", {lf, crlf}), when);
    EXPECT_EQ(run.files[0].count, 1);
    EXPECT_EQ(run.files[1].count, 1);
    EXPECT_EQ(read(lf), "c\nd\n");
    EXPECT_EQ(read(crlf), "c\r\nd\r\n");
}

TEST_F(GlobalReplaceFiles, FindRunCountsAndWritesNothing) {
    const QString path = write(QStringLiteral("a.htm"), "abab");
    GlobalReplaceJob j = job("ab", "", {path});
    j.replace = false;
    EXPECT_EQ(runGlobalReplace(j, when).files[0].count, 1);
    j.replaceText = QStringLiteral("x");
    EXPECT_EQ(runGlobalReplace(j, when).files[0].count, 2);
    EXPECT_EQ(read(path), "abab");
    EXPECT_FALSE(QFile::exists(globalReplaceReportPath(folder)));
}

TEST_F(GlobalReplaceFiles, RefusesReadOnlyAndOpenPagesAndLeavesThemUnchanged) {
    const QString readOnly = write(QStringLiteral("ro.htm"), "old");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    const QString open = write(QStringLiteral("open.htm"), "old");
    const QString plain = write(QStringLiteral("plain.htm"), "old");
    GlobalReplaceJob j = job("old", "new", {readOnly, open, plain});
    // The page is open under another spelling of its path.
    j.openPages = {folder + QStringLiteral("sub/../open.htm")};
    QDir(folder).mkdir(QStringLiteral("sub"));
    const GlobalReplaceRun run = runGlobalReplace(j, when);
    EXPECT_EQ(run.files[0].status, GlobalReplaceFile::NotWritten);
    EXPECT_EQ(globalReplaceFileMessage(run.files[0]), "Read only file.  Use Save As to save the file.");
    EXPECT_EQ(run.files[1].status, GlobalReplaceFile::OpenInEditor);
    EXPECT_EQ(globalReplaceRowText(run.files[1]), "File could not be opened");
    EXPECT_EQ(globalReplaceFileMessage(run.files[1]),
              open + "  is already open in Pelorin.  Replace operation cannot be performed on this file.");
    EXPECT_EQ(read(readOnly), "old");
    EXPECT_EQ(read(open), "old");
    EXPECT_EQ(read(plain), "new");
    EXPECT_EQ(run.failures(), 2);
    EXPECT_TRUE(globalReplaceClosingMessage(run, true).startsWith(
        "Text has been replaced in the selected files, but 2 files could not be changed."));
}

TEST_F(GlobalReplaceFiles, FailedWriteLeavesTheOriginalWholeAndSaysWhy) {
    const QString path = write(QStringLiteral("page.htm"), "old text");
    failWritesForTest(ENOSPC);
    const GlobalReplaceRun run = runGlobalReplace(job("old", "new", {path}), when);
    failWritesForTest(0);
    EXPECT_EQ(read(path), "old text");
    EXPECT_EQ(run.files[0].status, GlobalReplaceFile::NotWritten);
    EXPECT_EQ(globalReplaceRowText(run.files[0]), " 1 (not saved: No space left on device)");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.htm"})
        << "no temporary file is left, and no report of a run that changed nothing";
}

TEST_F(GlobalReplaceFiles, ALinkedPageStaysALinkAndItsTargetChanges) {
    const QString target = write(QStringLiteral("real.htm"), "old\n");
    const QString link = folder + QStringLiteral("link.htm");
    ASSERT_TRUE(QFile::link(target, link));
    const GlobalReplaceRun run = runGlobalReplace(job("old", "new", {link}), when);
    EXPECT_EQ(run.files[0].status, GlobalReplaceFile::Searched);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(target), "new\n");
}

// A run says what it does with each file as it goes, and now and then within a large file's
// search; stopped there, it leaves that file and those after it as they were, writes and reports
// the files done before, and its closing message says where it stopped.
TEST_F(GlobalReplaceFiles, AStoppedRunLeavesTheFileInHandAndTheRestAsTheyWere) {
    QByteArray large;
    while (large.size() < (16 << 20))
        large += "<td>old</td>\r\n";
    const QString first = write(QStringLiteral("a.htm"), "old");
    const QString second = write(QStringLiteral("b.htm"), large);
    const QString third = write(QStringLiteral("c.htm"), "old");
    GlobalReplaceJob j = job("old", "new", {first, second, third});
    QStringList told;
    int searchSteps = 0;
    j.step = [&](const GlobalReplaceStep &step) {
        static const char *const kWords[] = {"Reading", "Searching", "Writing"};
        const QString line = QString::fromLatin1(kWords[step.what]) + ' ' + QFileInfo(step.path).fileName();
        if (told.isEmpty() || told.last() != line)
            told << line;
        searchSteps += step.what == GlobalReplaceStep::Searching && step.path == second;
        return searchSteps < 3;  // stopped in the middle of the large file's search
    };
    const GlobalReplaceRun run = runGlobalReplace(j, when);
    EXPECT_EQ(told, (QStringList{"Reading a.htm", "Searching a.htm", "Reading b.htm", "Searching b.htm", "Writing a.htm"}));
    EXPECT_EQ(run.stoppedAt, second);
    ASSERT_EQ(run.files.size(), 1);
    EXPECT_EQ(read(first), "new");
    EXPECT_EQ(read(second), large);
    EXPECT_EQ(read(third), "old");
    EXPECT_TRUE(report().endsWith(" 1   " + first + "\r\n")) << report().toStdString();
    EXPECT_EQ(globalReplaceClosingMessage(run, true),
              "The replace was stopped at " + second + ": it and the files after it were left as they were.\r\n\r\n"
              "You can view the Replace results by clicking on the 'Results' tab.");
}

TEST_F(GlobalReplaceFiles, UnreadableAndEmptyFiles) {
    const QString missing = folder + QStringLiteral("gone.htm");
    const QString empty = write(QStringLiteral("empty.htm"), "");
    const QString emptied = write(QStringLiteral("emptied.htm"), "old");
    const GlobalReplaceRun run = runGlobalReplace(job("old", "", {missing, empty, emptied}), when);
    EXPECT_EQ(run.files[0].status, GlobalReplaceFile::Unreadable);
    EXPECT_EQ(globalReplaceFileMessage(run.files[0]), "Can't open file: " + missing);
    EXPECT_EQ(globalReplaceRowText(run.files[0]), "File could not be opened");
    // An empty file has nothing to find; one emptied by the replacement keeps its count and gains
    // no line break.
    EXPECT_EQ(globalReplaceRowText(run.files[1]), "");
    EXPECT_EQ(globalReplaceRowText(run.files[2]), " 1");
    EXPECT_EQ(read(emptied), "");
}

TEST_F(GlobalReplaceFiles, AppendsTheReport) {
    const QString a = write(QStringLiteral("a.htm"), "old old old");
    const QString b = write(QStringLiteral("b.htm"), "nothing");
    runGlobalReplace(job("old", "new", {a, b}), when);
    const QString stars(82, QLatin1Char('*'));
    const QString header = "\r\n\r\n" + stars + "\r\nGLOBAL REPLACE REPORT FOR Thursday, Mar 5 2026 at 02:07:09 PM\r\n" + stars +
                           "\r\nREPLACE THIS TEXT: old\r\nWITH THIS TEXT: new\r\n\r\n";
    const QString first = header + " 3   " + a + "\r\n 0   " + b + "\r\n";
    EXPECT_EQ(report(), first);
    runGlobalReplace(job("new", "x", {a}), when);
    QString second = header;
    second.replace("REPLACE THIS TEXT: old", "REPLACE THIS TEXT: new").replace("WITH THIS TEXT: new", "WITH THIS TEXT: x");
    EXPECT_EQ(report(), first + second + " 3   " + a + "\r\n");
}

// What another program does to a page while a run is between reading and writing it.
class DuringTheRun {
public:
    explicit DuringTheRun(std::function<void(const QString &path)> change) {
        beforeGlobalReplaceRenameForTest(std::move(change));
    }
    ~DuringTheRun() { beforeGlobalReplaceRenameForTest({}); }
};

void overwrite(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct ChangedMeanwhileCase {
    const char *name;
    std::function<void(const QString &page, const QString &folder)> change;
    const char *expectedBytes;  // nullptr: the page is gone
    GlobalReplaceFile::Status status;
    const char *row;
};

const ChangedMeanwhileCase kChangedMeanwhile[] = {
    {"deleted", [](const QString &page, const QString &) { QFile::remove(page); }, nullptr, GlobalReplaceFile::Vanished,
     " 1 (not saved: deleted by another program during the run)"},
    {"rewritten", [](const QString &page, const QString &) { overwrite(page, "their old page, longer now"); },
     "their old page, longer now", GlobalReplaceFile::ChangedMeanwhile,
     " 1 (not saved: changed by another program during the run)"},
    {"rewritten to the same size with its time set back",
     [](const QString &page, const QString &) {
         const QDateTime was = QFileInfo(page).lastModified();
         overwrite(page, "the old pagE");
         QFile f(page);
         f.open(QIODevice::ReadWrite);
         f.setFileTime(was, QFileDevice::FileModificationTime);
     },
     "the old pagE", GlobalReplaceFile::ChangedMeanwhile, " 1 (not saved: changed by another program during the run)"},
    {"replaced by another file",
     [](const QString &page, const QString &folder) {
         overwrite(folder + "saved.tmp", "the old page");
         ASSERT_EQ(::rename(QFile::encodeName(folder + "saved.tmp").constData(), QFile::encodeName(page).constData()), 0);
     },
     "the old page", GlobalReplaceFile::ChangedMeanwhile, " 1 (not saved: changed by another program during the run)"},
};

TEST_F(GlobalReplaceFiles, APageDeletedOrChangedDuringTheRunIsLeftAsItIsNow) {
    for (const auto &c : kChangedMeanwhile) {
        const QString page = write(QStringLiteral("page.htm"), "the old page");
        const QString other = write(QStringLiteral("other.htm"), "old");
        QFile::remove(globalReplaceReportPath(folder));
        GlobalReplaceRun run;
        {
            const DuringTheRun meanwhile([&](const QString &path) {
                if (path == page)
                    c.change(page, folder);
            });
            run = runGlobalReplace(job("old", "new", {page, other}), when);
        }
        if (c.expectedBytes) {
            EXPECT_EQ(read(page), c.expectedBytes) << c.name;
        } else {
            EXPECT_FALSE(QFileInfo::exists(page)) << c.name << ": a deleted page is not brought back";
        }
        EXPECT_EQ(read(other), "new") << c.name;
        EXPECT_EQ(run.files[0].status, c.status) << c.name;
        EXPECT_EQ(globalReplaceRowText(run.files[0]), c.row) << c.name;
        EXPECT_EQ(run.failures(), 1) << c.name;
        EXPECT_TRUE(globalReplaceClosingMessage(run, true).startsWith(
            "Text has been replaced in the selected files, but 1 file could not be changed."))
            << c.name;
        const QString row = QString(c.row);
        EXPECT_TRUE(report().endsWith(" 1   " + page + "   (" + row.mid(4, row.size() - 5) + ")\r\n 1   " + other + "\r\n"))
            << c.name << ": " << report().toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".pelorin-"), QStringList()) << c.name;
        QFile::remove(page);
    }
}

TEST_F(GlobalReplaceFiles, APageWhoseLinkIsTurnedElsewhereDuringTheRunIsLeftAlone) {
    const QString first = write(QStringLiteral("first.htm"), "old");
    const QString second = write(QStringLiteral("second.htm"), "old, and not to be replaced");
    const QString link = folder + QStringLiteral("link.htm");
    ASSERT_TRUE(QFile::link(first, link));
    GlobalReplaceRun run;
    {
        const DuringTheRun meanwhile([&](const QString &) {
            QFile::remove(link);
            QFile::link(second, link);
        });
        run = runGlobalReplace(job("old", "new", {link}), when);
    }
    EXPECT_EQ(run.files[0].status, GlobalReplaceFile::ChangedMeanwhile);
    EXPECT_EQ(read(first), "old");
    EXPECT_EQ(read(second), "old, and not to be replaced");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Runs a replace in a new process that is killed (SIGKILL) just before the new copy of `killAt`
// takes its place. When `slowAt` is given, that file is held up just before its own new copy
// takes its place, and the kill waits until `renamedFirst`, a file after it, has its new copy:
// other files' renames overtake a slow one, as they do when many files are renamed side by side.
// With `reportedFirst`, the kill also waits until the report names that file as replaced.
void killedRun(const GlobalReplaceJob &job, const QString &killAt, const QString &slowAt = QString(),
               const QString &renamedFirst = QString(), const QString &reportedFirst = QString()) {
    const QStringList task =
        QStringList{job.folder, job.findText, job.replaceText, killAt, slowAt, renamedFirst, reportedFirst} + job.files;
    // File names may hold line breaks; no name holds a NUL.
    const ChildEnd end =
        runTestInNewProcess(QStringLiteral("GlobalReplaceInAChild.RunThatIsKilled"), task.join(QChar(0)).toUtf8());
    ASSERT_TRUE(end.started);
    ASSERT_TRUE(end.killed) << "the run was not cut short";
}

// killedRun's part in its new process.
TEST(GlobalReplaceInAChild, RunThatIsKilled) {
    const QByteArray task = childTask();
    if (task.isEmpty())
        GTEST_SKIP() << "the part of a killed run, run only in a process of its own";
    const QStringList fields = QString::fromUtf8(task).split(QChar(0));
    ASSERT_GE(fields.size(), 7);
    const QString killAt = fields[3], slowAt = fields[4], renamedFirst = fields[5], reportedFirst = fields[6];
    const QString report = globalReplaceReportPath(fields[0]);
    const auto holds = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(bytes);
    };
    // The bounds only guard against a hang: the kill waits for the files named however slow the
    // machine is (the parent tells when it came too early), and the slow file outlasts that wait.
    beforeGlobalReplaceRenameForTest([&](const QString &path) {
        if (path == slowAt)
            ::sleep(90);  // until the kill
        if (path != killAt)
            return;
        for (QDeadlineTimer hang(60'000); !hang.hasExpired(); ::usleep(10'000))
            if ((renamedFirst.isEmpty() || holds(renamedFirst, "new")) &&
                (reportedFirst.isEmpty() || holds(report, ("\n 1   " + reportedFirst + "\r\n").toUtf8())))
                break;
        ::kill(::getpid(), SIGKILL);
    });
    GlobalReplaceJob job;
    job.folder = fields[0];
    job.findText = fields[1];
    job.replaceText = fields[2];
    job.replace = true;
    job.files = fields.mid(7);
    runGlobalReplace(job, QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
}

// A run killed while it puts the new copies in place, as a user's kill or a power cut would.
TEST_F(GlobalReplaceFiles, ARunCutShortLeavesAnHonestReportAndTheNextRunClearsItsCopies) {
    const QStringList pages{write(QStringLiteral("p0.htm"), "old"), write(QStringLiteral("p1.htm"), "nothing"),
                            write(QStringLiteral("p2.htm"), "old"), write(QStringLiteral("p3.htm"), "old")};
    killedRun(job("old", "new", pages), pages[2]);
    EXPECT_EQ(read(pages[0]), "new");
    EXPECT_EQ(read(pages[2]), "old");
    EXPECT_EQ(read(pages[3]), "old");
    // The report tells what the run did before it was cut short, and nothing it did not do.
    const QString header = globalReplaceReportHeader("old", "new", when);
    EXPECT_EQ(report(), header + " 1   " + pages[0] + "\r\n 0   " + pages[1] + "\r\n");

    const auto ourCopies = [&] {
        QStringList names;
        for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (isTemporaryFileName(name))
                names << name;
        return names;
    };
    const QStringList left = ourCopies();
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(left[0].startsWith(".p2.htm.pelorin-")) << left[0].toStdString();
    EXPECT_TRUE(left[1].startsWith(".p3.htm.pelorin-")) << left[1].toStdString();

    // Names like ours that are not ours stay: the user's own hidden files, a link and a folder.
    const QStringList lookalikes{write(QStringLiteral(".p0.htm.AbCdEf"), "mine"),
                                 write(QStringLiteral(".p0.htm.pelorin-AbCdE"), "mine"),
                                 write(QStringLiteral("p0.htm.pelorin-AbCdEf"), "mine"),
                                 write(QStringLiteral(".p0.htm.pelorin-AbCdEf.bak"), "mine")};
    ASSERT_TRUE(QFile::link(pages[1], folder + QStringLiteral(".p1.htm.pelorin-AbCdEf")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".sub.pelorin-AbCdEf")));

    const GlobalReplaceRun again = runGlobalReplace(job("old", "new", pages), when);
    EXPECT_EQ(again.failures(), 0);
    EXPECT_EQ(read(pages[2]), "new");
    EXPECT_EQ(read(pages[3]), "new");
    EXPECT_EQ(ourCopies(), (QStringList{".p1.htm.pelorin-AbCdEf", ".sub.pelorin-AbCdEf"}));
    for (const QString &mine : lookalikes)
        EXPECT_EQ(read(mine), "mine") << mine.toStdString();
    EXPECT_EQ(read(pages[1]), "nothing");
}

// A page dated centuries ahead (kept so by an archive or a sync tool) is replaced like any other.
TEST_F(GlobalReplaceFiles, APageDatedAfterTheYear2262IsReplaced) {
    const QString page = write(QStringLiteral("p.htm"), "old");
    const timespec year2300[2] = {{10413792000, 0}, {10413792000, 0}};  // 2300-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), year2300, 0), 0);
    const GlobalReplaceRun run = runGlobalReplace(job("old", "new", {page}), when);
    EXPECT_EQ(run.failures(), 0);
    EXPECT_EQ(read(page), "new");
}

// Many files are put in place side by side; the report still lists them in the list's order.
TEST_F(GlobalReplaceFiles, TheReportKeepsTheListsOrderWhenManyFilesAreWrittenAtOnce) {
    QStringList pages;
    QString expected = globalReplaceReportHeader("old", "new", when);
    for (int i = 0; i < 200; ++i) {
        const bool holds = i % 3 != 0;
        pages << write(QStringLiteral("page%1.htm").arg(i), holds ? "old" : "none");
        expected += (holds ? " 1   " : " 0   ") + pages.last() + "\r\n";
    }
    const GlobalReplaceRun run = runGlobalReplace(job("old", "new", pages), when);
    EXPECT_EQ(run.failures(), 0);
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(read(pages[1]), "new");
    EXPECT_EQ(read(pages[198]), "none");
}

TEST_F(GlobalReplaceFiles, TheReportIsNeverAppendedThroughALink) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral(".profile"));
    overwrite(target, "export PATH\n");
    ASSERT_TRUE(QFile::link(target, globalReplaceReportPath(folder)));
    const QString page = write(QStringLiteral("page.htm"), "old");
    const GlobalReplaceRun run = runGlobalReplace(job("old", "new", {page}), when);
    EXPECT_EQ(read(target), "export PATH\n");
    EXPECT_TRUE(QFileInfo(globalReplaceReportPath(folder)).isSymLink());
    EXPECT_EQ(read(page), "new");
    EXPECT_FALSE(run.reportWritten);
    EXPECT_TRUE(globalReplaceClosingMessage(run, true)
                    .endsWith("\r\n\r\nThe report could not be written in that folder: its name there is a link to "
                              "another file, and a report is never written through a link."))
        << globalReplaceClosingMessage(run, true).toStdString();
}

// A hard link is another name of the same file, which may lie anywhere: the report refuses it.
TEST_F(GlobalReplaceFiles, TheReportIsNeverAppendedToAFileWithOtherNames) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("notes.txt"));
    overwrite(target, "the user's own notes\n");
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(globalReplaceReportPath(folder)).constData()), 0);
    const QString page = write(QStringLiteral("page.htm"), "old");
    const GlobalReplaceRun run = runGlobalReplace(job("old", "new", {page}), when);
    EXPECT_EQ(read(target), "the user's own notes\n");
    EXPECT_EQ(read(page), "new");
    EXPECT_FALSE(run.reportWritten);
    EXPECT_TRUE(globalReplaceClosingMessage(run, true)
                    .endsWith("\r\n\r\nThe report could not be written in that folder: its name there is a hard link "
                              "to a file that has other names, and a report is never written into such a file."))
        << globalReplaceClosingMessage(run, true).toStdString();
}

TEST_F(GlobalReplaceFiles, ALinkLeadingOutOfTheFolderIsLeftAlone) {
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("shared.htm"));
    overwrite(outside, "old");
    const QString link = folder + QStringLiteral("shared.htm");
    ASSERT_TRUE(QFile::link(outside, link));
    // A link into a folder below this one stays inside it.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    const QString below = write(QStringLiteral("sub/inner.htm"), "old");
    const QString inner = folder + QStringLiteral("inner.htm");
    ASSERT_TRUE(QFile::link(below, inner));
    for (const bool replace : {false, true}) {
        GlobalReplaceJob j = job("old", "new", {link, inner});
        j.replace = replace;
        const GlobalReplaceRun run = runGlobalReplace(j, when);
        EXPECT_EQ(run.files[0].status, GlobalReplaceFile::OutsideFolder) << replace;
        EXPECT_EQ(run.files[0].count, 0) << replace << ": it is not even read";
        EXPECT_EQ(globalReplaceRowText(run.files[0]), "Left alone: a link to a file outside this folder");
        EXPECT_EQ(run.files[1].count, 1) << replace;
        EXPECT_EQ(run.failures(), 1) << replace;
    }
    EXPECT_EQ(read(outside), "old");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(below), "new");
    EXPECT_TRUE(report().endsWith(" 0   " + link + "   (left alone: a link to a file outside this folder)\r\n 1   " +
                                  inner + "\r\n"))
        << report().toStdString();
}

TEST_F(GlobalReplaceFiles, ClosingMessagesClaimAllFilesOnlyWhenAllWent) {
    GlobalReplaceRun run;
    run.files.append(GlobalReplaceFile{});
    EXPECT_EQ(globalReplaceClosingMessage(run, false),
              "Search for text in all files is complete.\r\n\r\nYou can view the Find results by clicking on the 'Results' tab.");
    EXPECT_TRUE(globalReplaceClosingMessage(run, true).startsWith("Text has been replaced in all files.\r\n\r\n"));
    run.files[0].status = GlobalReplaceFile::Unreadable;
    EXPECT_TRUE(globalReplaceClosingMessage(run, false).startsWith("Search for text is complete, but 1 file could not be read."));
    // No text was replaced anywhere, and there is no report to look at.
    EXPECT_EQ(globalReplaceClosingMessage(run, true),
              "No text has been replaced: the selected file could not be changed.\r\n\r\n"
              "You can view the reasons by clicking on the 'Results' tab.");
    run.files.append(run.files[0]);
    EXPECT_TRUE(globalReplaceClosingMessage(run, true)
                    .startsWith("No text has been replaced: none of the 2 files selected could be changed.\r\n"));
    run.files.append(GlobalReplaceFile{});
    EXPECT_TRUE(globalReplaceClosingMessage(run, true)
                    .startsWith("Text has been replaced in the selected files, but 2 files could not be changed."));
}

// The names in a folder that have the name of our temporary copies, whatever they are.
QStringList copiesIn(const QString &folder) {
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (isTemporaryFileName(name))
            names << name;
    return names;
}

// A later replace run, in a folder of its own.
void runElsewhere() {
    QTemporaryDir other;
    const QString page = other.filePath(QStringLiteral("other.htm"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    GlobalReplaceJob j;
    j.findText = QStringLiteral("old");
    j.replaceText = QStringLiteral("new");
    j.replace = true;
    j.folder = other.path() + QLatin1Char('/');
    j.files = {page};
    EXPECT_EQ(runGlobalReplace(j, QDateTime::currentDateTime()).failures(), 0);
}

// Hidden files of the user's own whose names look like ours are never removed: only the copies a
// run listed in its journal before making them are, and only while they are still plain files.
TEST_F(GlobalReplaceFiles, TheNextRunRemovesOnlyTheCopiesACutShortRunListed) {
    OpenDataFolder data;
    QStringList pages;
    for (int i = 0; i < 4; ++i)
        pages << write(QStringLiteral("p%1.htm").arg(i), "old");
    const QStringList mine{write(QStringLiteral(".todo.txt.pelorin-backup"), "mine"),
                           write(QStringLiteral(".notes.txt"), "mine"), write(QStringLiteral(".p1.htm.pelorin-Backup"), "mine")};
    killedRun(job("old", "new", pages), pages[1]);
    EXPECT_EQ(read(pages[0]), "new");
    QStringList left = copiesIn(folder);
    for (const QString &m : mine)
        left.removeAll(QFileInfo(m).fileName());
    ASSERT_EQ(left.size(), 3) << left.join(' ').toStdString();
    // What now stands at two of the listed names is not a copy of ours.
    const QString link = folder + left[1], sub = folder + left[2];
    ASSERT_TRUE(QFile::remove(link) && QFile::link(pages[0], link));
    ASSERT_TRUE(QFile::remove(sub) && QDir().mkdir(sub));

    runElsewhere();
    EXPECT_FALSE(QFileInfo::exists(folder + left[0])) << "a listed copy is removed";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(sub).isDir());
    for (const QString &m : mine)
        EXPECT_EQ(read(m), "mine") << m.toStdString();
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(read(pages[i]), "old") << "a run elsewhere changes no page here";
    EXPECT_EQ(QDir(runJournalFolder()).entryList(QDir::Files), QStringList()) << "the journal is finished";
}

// A folder the run reached through a link: its copies are listed by the folder's real path, and
// the next run still removes them.
TEST_F(GlobalReplaceFiles, TheNextRunRemovesTheCopiesOfARunInALinkedFolder) {
    OpenDataFolder data;
    QTemporaryDir links;
    const QString linked = links.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QFile::link(dir.path(), linked));
    QStringList pages;
    for (const QString name : {"p0.htm", "p1.htm", "p2.htm"}) {
        write(name, "old");
        pages << linked + "/" + name;
    }
    GlobalReplaceJob cutShort = job("old", "new", pages);
    cutShort.folder = linked + "/";
    killedRun(cutShort, pages[1]);
    ASSERT_EQ(copiesIn(folder).size(), 2) << copiesIn(folder).join(' ').toStdString();
    runElsewhere();
    EXPECT_EQ(copiesIn(folder), QStringList());
}

struct KillCase {
    int killAt, slowAt;  // file indexes
    const char *before = "";  // what the report held before the run
};

// A run of many files killed while their new copies are renamed into place side by side: once
// the next run has begun, the report names every file whose content the killed run changed, and
// no file it left unchanged. A report that was there before the run gets the run's lines after its
// own, also when the kill came before the run appended to it.
TEST_F(GlobalReplaceFiles, AKilledRunsReportNamesEveryFileItChanged) {
    OpenDataFolder data;
    const KillCase cases[] = {{8, 0}, {300, 291}, {590, 580}, {8, 0, "an earlier run's lines\r\n"}};
    for (const KillCase &c : cases) {
        QTemporaryDir caseDir;
        folder = caseDir.path() + QStringLiteral("/");
        QStringList pages;
        for (int i = 0; i < 600; ++i)
            pages << write(QStringLiteral("page%1.htm").arg(i), i % 7 == 3 ? "none" : "old");
        if (*c.before)
            write(QFileInfo(globalReplaceReportPath(folder)).fileName(), c.before);
        killedRun(job("old", "new", pages), pages[c.killAt], pages[c.slowAt], pages[c.killAt - 1]);
        ASSERT_EQ(read(pages[c.killAt - 1]), "new") << "the kill came too early";
        runElsewhere();

        const QString written = QFile::exists(globalReplaceReportPath(folder)) ? report() : QString();
        EXPECT_TRUE(written.startsWith(c.before)) << c.killAt;
        EXPECT_EQ(written.count(QStringLiteral("GLOBAL REPLACE REPORT FOR")), 1) << c.killAt;
        int changed = 0;
        for (const QString &page : pages) {
            const bool named = written.contains("\n 1   " + page + "\r\n");
            if (read(page) == "new") {
                ++changed;
                EXPECT_TRUE(named) << c.killAt << ": changed but not in the report: " << page.toStdString();
            } else {
                EXPECT_FALSE(named) << c.killAt << ": unchanged but reported as replaced: " << page.toStdString();
            }
        }
        EXPECT_GT(changed, 0) << c.killAt;
        EXPECT_EQ(read(pages[c.killAt]), "old") << c.killAt;
        EXPECT_EQ(copiesIn(folder), QStringList()) << c.killAt;
    }
}

struct CraftedNamesCase {
    const char *what;
    QStringList names;      // in the run's order
    QStringList unchanged;  // those that hold nothing to replace
    int slowAt, renamedFirst, reportedFirst;  // indexes in `names`
};

// Names that hold line breaks, and names whose report line is the start of another's: once the
// next run has begun, the report of a killed run names every file the run changed, each once and
// in the run's order, and no file it left unchanged.
TEST_F(GlobalReplaceFiles, AKilledRunsReportNamesEveryChangedFileOnceWhateverTheNames) {
    OpenDataFolder data;
    QStringList sharedFirstPart;
    for (int i = 0; i < 12; ++i)
        sharedFirstPart << QStringLiteral("f\n%1.html").arg(i);
    const CraftedNamesCase cases[] = {
        {"names alike up to a line break", sharedFirstPart, {}, 3, 10, 2},
        {"a reported name that starts with another's whole line", {"f\r\n1.html", "slow.html", "f"}, {}, 1, 2, 0},
        {"the shorter name reported", {"f", "slow.html", "f\r\n1.html"}, {}, 1, 2, 0},
        {"names ending in line breaks", {"a\r\n", "a\r", "a\n", "slow.html", "a", "a\r\n\r\n"}, {}, 3, 5, 2},
        {"a name alike left unchanged",
         {"f\r\n1.html", "f", "slow.html", "f\r\n2.html", "f\r\n"}, {"f\r\n1.html", "f\r\n"}, 2, 3, 1},
    };
    for (const CraftedNamesCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir caseDir;
        folder = caseDir.path() + QStringLiteral("/");
        QStringList pages;
        for (const QString &name : c.names)
            pages << write(name, c.unchanged.contains(name) ? "none" : "old");
        // Enough files after them that they are renamed side by side, the last one killed.
        for (int i = 0; i < 256; ++i)
            pages << write(QStringLiteral("f\n%1.htm").arg(i), "old");
        pages << write(QStringLiteral("last.html"), "old");
        const QString reportedFirst = pages[c.reportedFirst];
        killedRun(job("old", "new", pages), pages.last(), pages[c.slowAt], pages[c.renamedFirst], reportedFirst);
        ASSERT_TRUE(report().contains("\n 1   " + reportedFirst + "\r\n")) << "the kill came too early";
        ASSERT_EQ(read(pages[c.renamedFirst]), "new");
        runElsewhere();

        // The files reported before the kill in their order, then those the next run added.
        const QString header = globalReplaceReportHeader("old", "new", when);
        QStringList possible;
        for (qsizetype cut = 0; cut <= pages.size(); ++cut) {
            QString expected = header;
            for (qsizetype i = 0; i < pages.size(); ++i) {
                const bool changed = read(pages[i]) == "new";
                if (i < cut || changed)
                    expected += (changed ? " 1   " : " 0   ") + pages[i] + "\r\n";
            }
            possible << expected;
        }
        EXPECT_TRUE(possible.contains(report())) << report().toStdString();
        EXPECT_EQ(read(pages[c.slowAt]), "old");
        EXPECT_EQ(copiesIn(folder), QStringList());
    }
}

struct CutReportCase {
    const char *what;
    QStringList names;  // files the killed run changed and reported, in its order
    const char *other;  // a file another run reported meanwhile, just before the last name, if any
    int lost;           // bytes then lost from the report's end
};

// A report cut short at a line's very end, before its CR LF or between CR and LF: once the next run
// has begun, that line has its end and no second copy. Another run (another instance of the
// program) may have appended to the same report meanwhile: a name holding CR LF and the start of a
// line is still found right after that run's line that ends as the name begins.
TEST_F(GlobalReplaceFiles, AReportCutShortInALinesEndGetsOnlyTheRestOfIt) {
    OpenDataFolder data;
    const QStringList crafted{"a.html", "x\r\n 1   y"};
    const CutReportCase cases[] = {
        {"cut right before the last line's CR LF", {"a.html", "b.html"}, nullptr, 2},
        {"cut between CR and LF", {"a.html", "b.html"}, nullptr, 1},
        {"a name holding CR LF and a line start, cut before its CR LF", crafted, nullptr, 2},
        {"another run's line before it", crafted, "x", 0},
        {"another run's line before it, cut between CR and LF", crafted, "x", 1},
    };
    for (const CutReportCase &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir caseDir;
        folder = caseDir.path() + QStringLiteral("/");
        QStringList pages;
        QString whole = globalReplaceReportHeader("old", "new", when);
        for (const QString &name : c.names) {
            pages << write(name, "old");
            whole += " 1   " + pages.last() + "\r\n";
        }
        pages << write(QStringLiteral("last.html"), "old");
        killedRun(job("old", "new", pages), pages.last(), QString(), QString(), pages[pages.size() - 2]);
        ASSERT_EQ(report(), whole);
        if (c.other) {
            const QString lastLine = " 1   " + pages[pages.size() - 2] + "\r\n";
            whole = whole.chopped(lastLine.size()) + globalReplaceReportHeader("z", "w", when.addSecs(1)) + " 1   " +
                    folder + c.other + "\r\n" + lastLine;
            overwrite(globalReplaceReportPath(folder), whole.toLatin1());
        }
        ASSERT_TRUE(QFile::resize(globalReplaceReportPath(folder), whole.size() - c.lost));
        runElsewhere();
        EXPECT_EQ(report(), whole);
    }
}

}  // namespace

#include "site/GlobalReplaceEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/TemporaryFiles.h"
#include "support/QStringPrinting.h"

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

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

#include "SiteFixture.h"
#include "site/SiteCrawl.h"

namespace {

// A downloaded site may hold a link where Check Site writes its reports: the report takes the
// link's place, and the file the link led to stays as it was.
TEST(SiteReportLinks, CheckSiteReplacesALinkAtAReportsNameAndNeverWritesThroughIt) {
    SiteFixture site;
    const QString profile = site.outside() + QStringLiteral(".profile");
    const QString notes = site.outside() + QStringLiteral("notes.txt");
    for (const QString &target : {profile, notes}) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own file\n");
    }
    ASSERT_TRUE(QFile::link(profile, site.page(QStringLiteral("LinkReport.txt"))));
    ASSERT_TRUE(QFile::link(notes, site.page(QStringLiteral("BrokenLinks.txt"))));
    SiteCrawl crawl;
    ASSERT_TRUE(crawl.run(site.page(QStringLiteral("index.html"))).loaded);
    for (const QString &target : {profile, notes})
        EXPECT_EQ(fileBytes(target), "the user's own file\n") << target.toStdString();
    const QByteArray firstLine = site.page(QStringLiteral("index.html")).toUtf8() + "\r\n";
    for (const char *name : {"LinkReport.txt", "BrokenLinks.txt"}) {
        const QString report = site.page(QString::fromLatin1(name));
        EXPECT_FALSE(QFileInfo(report).isSymLink()) << name;
        EXPECT_TRUE(fileBytes(report).startsWith(firstLine)) << name;
    }
}

// A report name that is a hard link to a file outside the site (another name of that very file)
// gets a report of its own; the outside file keeps its bytes.
TEST(SiteReportLinks, CheckSiteNeverWritesIntoAFileTheReportsNameIsAHardLinkTo) {
    SiteFixture site;
    const QString notes = site.outside() + QStringLiteral("notes.txt");
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own file\n");
    }
    for (const char *name : {"LinkReport.txt", "BrokenLinks.txt"}) {
        QFile::remove(site.page(QString::fromLatin1(name)));
        ASSERT_EQ(::link(QFile::encodeName(notes).constData(), QFile::encodeName(site.page(QString::fromLatin1(name))).constData()), 0);
    }
    SiteCrawl crawl;
    ASSERT_TRUE(crawl.run(site.page(QStringLiteral("index.html"))).loaded);
    EXPECT_EQ(fileBytes(notes), "the user's own file\n");
    const QByteArray firstLine = site.page(QStringLiteral("index.html")).toUtf8() + "\r\n";
    for (const char *name : {"LinkReport.txt", "BrokenLinks.txt"})
        EXPECT_TRUE(fileBytes(site.page(QString::fromLatin1(name))).startsWith(firstLine)) << name;
}

}  // namespace

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "site/SiteCrawl.h"
#include "support/QStringPrinting.h"

namespace {

// The golden report with the fixture's folder in place of @SITE@. On a mismatch the report is
// written beside the golden file as NAME.new, so a diff shows what moved.
void expectGoldenReport(const QString &name, const QString &site, const QByteArray &actual) {
    const QString golden = QStringLiteral(PELORIN_TEST_DATA "/site-reports/") + name;
    QByteArray expected = fileBytes(golden);
    expected.replace("@SITE@", site.toUtf8());
    if (actual == expected)
        return;
    QByteArray back = actual;
    back.replace(site.toUtf8(), "@SITE@");
    QFile out(golden + QStringLiteral(".new"));
    if (out.open(QIODevice::WriteOnly))
        out.write(back);
    ADD_FAILURE() << name.toStdString() << " differs from its golden file; see " << out.fileName().toStdString();
}

class SiteCrawlTest : public ::testing::Test {
protected:
    SiteFixture site;
    QStringList messages;
    CrawlResult crawl(const QString &page) {
        SiteCrawl c;
        c.message = [this](const QString &text) { messages << text; };
        return c.run(site.page(page));
    }
};

TEST_F(SiteCrawlTest, ReportsEveryProblemOfTheSiteOnce) {
    const CrawlResult result = crawl(QStringLiteral("index.html"));
    ASSERT_TRUE(result.loaded);
    const QString home = site.page(QStringLiteral("index.html"));
    const QString page2 = site.page(QStringLiteral("page2.html"));
    const QString sub = site.page(QStringLiteral("sub/index.html"));
    const QString deep = site.page(QStringLiteral("sub/deep.html"));
    const QStringList expected{
        "#nowhere | Broken Anchor | " + home + " |  | icon 2",
        "page2.html#gone | Broken Anchor | " + home + " |  | icon 2",
        "missing.html#part | Broken Anchor | " + home + " |  | icon 2",
        "missing.html | Broken Link | " + home + " |  | icon 2",
        " | Broken Link | " + home + " |  | icon 2",
        "gone.cgi | Broken CGI link | " + home + " |  | icon 7",
        "my.plan.html | Broken CGI link | " + home + " |  | icon 7",
        "../nothing.html | Broken Link | " + home + " |  | icon 2",  // outside the site, looked up
        "lost.zip | Broken Link | " + home + " |  | icon 4",
        "images/missing.jpg | Missing Image | " + home + " |  | icon 4",
        "Missing Title | Web page is missing title | " + page2 + " |  | icon 7",
        "Missing Title | Web page is missing title | " + sub + " |  | icon 7",
        "../page2.html\r\n | Broken Link | " + sub + " |  | icon 2",
        "photo.JPG | Missing Image | " + sub + " |  | icon 4",
        "frame.html | Broken Link | " + deep + " |  | icon 2",
    };
    EXPECT_EQ(describeRows(result.rows), expected);
    EXPECT_EQ(result.errors, expected.size());
    // Breadth first, each page once; nothing outside the site is queued.
    EXPECT_EQ(result.pages, (QStringList{home, page2, sub, deep}));
    EXPECT_EQ(result.title, QStringLiteral("Fixture home"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SiteCrawlTest, WritesBothReportsByteForByteAndTheSameOnASecondRun) {
    for (int run = 0; run < 2; ++run) {
        crawl(QStringLiteral("index.html"));
        expectGoldenReport(QStringLiteral("LinkReport.txt"), site.site(), fileBytes(site.page(QStringLiteral("LinkReport.txt"))));
        expectGoldenReport(QStringLiteral("BrokenLinks.txt"), site.site(), fileBytes(site.page(QStringLiteral("BrokenLinks.txt"))));
    }
}

TEST_F(SiteCrawlTest, AMainPageWithoutLinksGivesOnePageAndReportsOfOneLine) {
    QFile f(site.page(QStringLiteral("plain.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<P>No links here</P>\r\n");
    f.close();
    const CrawlResult result = crawl(QStringLiteral("plain.html"));
    EXPECT_EQ(result.pages.size(), 1);
    EXPECT_EQ(result.errors, 0);
    const QByteArray first = site.page(QStringLiteral("plain.html")).toUtf8() + "\r\n";
    EXPECT_EQ(fileBytes(site.page(QStringLiteral("LinkReport.txt"))), first);
    EXPECT_EQ(fileBytes(site.page(QStringLiteral("BrokenLinks.txt"))), first);
}

TEST_F(SiteCrawlTest, AMainPageThatCannotBeReadCrawlsNothing) {
    const CrawlResult result = crawl(QStringLiteral("gone.html"));
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(result.pages.isEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Can't open file: ") + site.page(QStringLiteral("gone.html"))});
    EXPECT_FALSE(QFile::exists(site.page(QStringLiteral("LinkReport.txt"))));
}

TEST_F(SiteCrawlTest, ACancelledCrawlStopsAtItsNextStep) {
    SiteCrawl c;
    int steps = 0;
    c.step = [&](const CrawlProgress &) { return ++steps < 5; };
    const CrawlResult result = c.run(site.page(QStringLiteral("index.html")));
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(steps, 5);
}

TEST_F(SiteCrawlTest, ALargeSiteIsCrawledWhole) {
    // More pages than a 16-bit list could hold, each linking to the next.
    const QString folder = site.dir.path() + QStringLiteral("/large/");
    QDir().mkpath(folder);
    const int pages = 33000;
    for (int i = 0; i < pages; ++i) {
        QFile f(folder + QStringLiteral("p%1.htm").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<TITLE>P</TITLE><A HREF=\"p%1.htm\">").arg(i + 1 < pages ? i + 1 : 0).toLatin1());
    }
    SiteCrawl c;
    const CrawlResult result = c.run(folder + QStringLiteral("p0.htm"));
    EXPECT_EQ(result.pages.size(), pages);
    EXPECT_EQ(result.errors, 0);
}

}  // namespace

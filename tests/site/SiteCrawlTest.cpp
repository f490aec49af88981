#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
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

TEST_F(SiteCrawlTest, AModernSiteGivesRowsOnlyForWhatIsReallyBroken) {
    // Anchors marked with ID, files with a version query, script and telephone links, file: URLs.
    const QString folder = site.dir.path() + QStringLiteral("/modern/");
    writeModernSite(folder);
    SiteCrawl c;
    c.message = [this](const QString &text) { messages << text; };
    const CrawlResult result = c.run(folder + QStringLiteral("index.html"));
    const QString home = folder + QStringLiteral("index.html");
    const QString guide = folder + QStringLiteral("guide.html");
    const QStringList expected{
        "gone.css?2022.1 | Broken Link | " + home + " |  | icon 2",
        "#to | Broken Anchor | " + home + " |  | icon 2",  // an anchor is matched whole: "top" is no "to"
        "guide.html#intr | Broken Anchor | " + home + " |  | icon 2",
        "gone.html?x=1 | Broken Link | " + home + " |  | icon 2",
        "file://" + folder + "nowhere.html | Broken Link | " + home + " |  | icon 2",
        "lost.gif?v=2 | Missing Image | " + home + " |  | icon 4",
        "index.html#topi | Broken Anchor | " + guide + " |  | icon 2",  // NAME=TOPIC defines no "topi"
    };
    EXPECT_EQ(describeRows(result.rows), expected);
    EXPECT_EQ(result.errors, expected.size());
    // The style sheet is queued by its file; guide.html once, whether named with a query or a file: URL.
    EXPECT_EQ(result.pages, (QStringList{home, folder + QStringLiteral("style.css"), guide}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Every value is still logged, the script links too.
    EXPECT_TRUE(fileBytes(folder + QStringLiteral("LinkReport.txt")).contains("          javascript:void(0)\r\n"));
}

TEST_F(SiteCrawlTest, TheCrawlRemembersTheLastTitleItMet) {
    // The window shows it as the page title until the next check.
    EXPECT_EQ(crawl(QStringLiteral("index.html")).lastTitle, QStringLiteral("Deep"));
    const QString folder = site.dir.path() + QStringLiteral("/titles/");
    writeFile(folder + QStringLiteral("a.html"), "<TITLE>A</TITLE><A HREF=\"b.html\">");
    writeFile(folder + QStringLiteral("b.html"), "<TITLE>B</TITLE><TITLE> </TITLE>");
    writeFile(folder + QStringLiteral("c.html"), "<P>No title</P>");
    SiteCrawl c;
    EXPECT_EQ(c.run(folder + QStringLiteral("a.html")).lastTitle, QStringLiteral("None"));
    EXPECT_TRUE(c.run(folder + QStringLiteral("c.html")).lastTitle.isNull());
}

// A site holding symbolic links: the crawl stays in the site's real folder and reads each file once.
class SiteCrawlLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(site + QStringLiteral("index.html"),
                  "<TITLE>Home</TITLE><A HREF=\"a/page.html\"><A HREF=\"b/page.html\"><A HREF=\"a/b/a/index.html\">"
                  "<A HREF=\"ext/secret.html\"><A HREF=\"ext/secret.html#x\"><A HREF=\"ext/secret.html#y\">");
        writeFile(site + QStringLiteral("page.html"), "<TITLE>Page</TITLE><A HREF=\"a/page.html\"><A HREF=\"b/index.html\">");
        writeFile(outside + QStringLiteral("secret.html"),
                  "<TITLE>Secret</TITLE><A NAME=\"x\"></A><A HREF=\"missing-outside.html\">");
        // Two links to the site's own folder give every page endless paths; one leads outside.
        ASSERT_TRUE(QFile::link(QStringLiteral("."), site + QStringLiteral("a")));
        ASSERT_TRUE(QFile::link(QStringLiteral("."), site + QStringLiteral("b")));
        ASSERT_TRUE(QFile::link(outside, site + QStringLiteral("ext")));
    }
    CrawlResult crawl(const QString &mainPage) {
        SiteCrawl c;
        int steps = 0;
        // A crawl that never ends is stopped, so the test fails instead of hanging.
        c.step = [&](const CrawlProgress &) { return ++steps < 100000; };
        c.message = [this](const QString &text) { messages << text; };
        return c.run(mainPage);
    }
    QTemporaryDir dir;
    QString site = dir.path() + QStringLiteral("/site/");
    QString outside = dir.path() + QStringLiteral("/outside/");
    QStringList messages;
};

TEST_F(SiteCrawlLinksTest, EachFileIsCrawledOnceWhateverPathReachesIt) {
    const CrawlResult result = crawl(site + QStringLiteral("index.html"));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.pages, (QStringList{site + QStringLiteral("index.html"), site + QStringLiteral("a/page.html")}));
    // The one row is the anchor missing from the page outside.
    EXPECT_EQ(describeRows(result.rows), QStringList{"ext/secret.html#y | Broken Anchor | " + site + "index.html |  | icon 2"});
}

TEST_F(SiteCrawlLinksTest, APageWhoseRealPathLiesOutsideIsReadForItsAnchorsNeverCrawled) {
    // Its missing link stays unseen; "#x" is found there and "#y" is not.
    const CrawlResult result = crawl(site + QStringLiteral("index.html"));
    EXPECT_FALSE(result.pages.contains(site + QStringLiteral("ext/secret.html")));
    EXPECT_EQ(describeRows(result.rows).filter(QStringLiteral("secret")),
              QStringList{"ext/secret.html#y | Broken Anchor | " + site + "index.html |  | icon 2"});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SiteCrawlLinksTest, ASiteReachedThroughALinkIsCrawledWhole) {
    ASSERT_TRUE(QFile::link(site, dir.path() + QStringLiteral("/alias")));
    const CrawlResult result = crawl(dir.path() + QStringLiteral("/alias/index.html"));
    EXPECT_EQ(result.pages, (QStringList{dir.path() + QStringLiteral("/alias/index.html"),
                                         dir.path() + QStringLiteral("/alias/a/page.html")}));
}

// What a crawl gives, reports included, for comparing two crawls of one site.
struct CrawlOutcome {
    CrawlResult result;
    QStringList messages;
    QByteArray linkReport, brokenLinks;
};

CrawlOutcome crawlReadingAhead(const QString &mainPage, int readAheadPages) {
    CrawlOutcome out;
    SiteCrawl c;
    c.readAheadPages = readAheadPages;
    c.message = [&](const QString &text) { out.messages << text; };
    out.result = c.run(mainPage);
    out.linkReport = fileBytes(folderOfPage(mainPage) + QStringLiteral("LinkReport.txt"));
    out.brokenLinks = fileBytes(folderOfPage(mainPage) + QStringLiteral("BrokenLinks.txt"));
    return out;
}

TEST(SiteCrawlReadAheadTest, ReadingPagesAheadChangesNothingTheCrawlFinds) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/site/");
    // A page too large to be read ahead sits among the others.
    writeGeneratedSite(folder, 400, true);
    const QString mainPage = folder + QStringLiteral("index.html");
    const CrawlOutcome inTurn = crawlReadingAhead(mainPage, 0);
    ASSERT_EQ(inTurn.result.pages.size(), 401);
    ASSERT_GT(inTurn.result.rows.size(), 400);
    ASSERT_FALSE(inTurn.linkReport.isEmpty());
    for (int ahead : {1, 3, 32, 1024}) {
        const CrawlOutcome read = crawlReadingAhead(mainPage, ahead);
        EXPECT_EQ(describeRows(read.result.rows), describeRows(inTurn.result.rows)) << ahead;
        EXPECT_EQ(read.result.pages, inTurn.result.pages) << ahead;
        EXPECT_EQ(read.result.errors, inTurn.result.errors) << ahead;
        EXPECT_EQ(read.result.title, inTurn.result.title) << ahead;
        EXPECT_EQ(read.result.lastTitle, inTurn.result.lastTitle) << ahead;
        EXPECT_EQ(read.messages, inTurn.messages) << ahead;
        EXPECT_TRUE(read.linkReport == inTurn.linkReport) << ahead;
        EXPECT_TRUE(read.brokenLinks == inTurn.brokenLinks) << ahead;
    }
}

TEST(SiteCrawlReadAheadTest, ACrawlCancelledWhilePagesAreReadAheadStopsAtItsNextStep) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/site/");
    writeGeneratedSite(folder, 400);
    const QString mainPage = folder + QStringLiteral("index.html");
    // Stopped at the main page, early among the pages and late among them.
    for (int stopAt : {3, 700, 5000}) {
        SiteCrawl c;
        int steps = 0;
        c.step = [&](const CrawlProgress &) { return ++steps < stopAt; };
        const CrawlResult result = c.run(mainPage);
        EXPECT_TRUE(result.cancelled) << stopAt;
        EXPECT_EQ(steps, stopAt);
        // The same crawl object then runs whole.
        c.step = nullptr;
        const CrawlResult whole = c.run(mainPage);
        EXPECT_FALSE(whole.cancelled);
        EXPECT_EQ(whole.pages.size(), 401);
    }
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

#include <QFile>
#include <QTemporaryDir>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "platform/RichTextBox.h"
#include "site/GlobalReplaceEngine.h"
#include "site/PageCheck.h"
#include "site/PageReferences.h"
#include "site/SiteCrawl.h"
#include "support/GrowthCheckProof.h"
#include "support/ReaderGrowth.h"

namespace {

// Tells when a file is read, by anyone: inotify's word, not a guess from time.
class FileReads {
public:
    explicit FileReads(const QString &path)
        : Fd(inotify_init1(IN_CLOEXEC)), Watch(inotify_add_watch(Fd, QFile::encodeName(path).constData(), IN_ACCESS)) {}
    ~FileReads() { close(Fd); }
    // Waits until the file is read; false if it is not within a minute, which no reading asked for
    // takes even on a loaded machine.
    bool waitForOne() const {
        pollfd p{Fd, POLLIN, 0};
        if (Watch < 0 || poll(&p, 1, 60000) != 1)
            return false;
        alignas(inotify_event) char events[4096];
        return read(Fd, events, sizeof events) > 0;
    }

private:
    const int Fd;
    const int Watch;
};

// The page as index.html of a site folder of its own.
struct SiteOfOnePage {
    explicit SiteOfOnePage(const QString &page) { writeFile(path, page.toUtf8()); }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("index.html"));
};

const PageReader kReaders[] = {
    {"the page check",
     [](const QString &page, const MeasuredPart &measured) {
         const SiteOfOnePage site(page);
         measured([&] {
             PageCheck check(site.dir.path());
             check.message = [](const QString &) {};
             EXPECT_TRUE(check.check(site.path).loaded);
         });
     }},
    {"the site crawl",
     [](const QString &page, const MeasuredPart &measured) {
         const SiteOfOnePage site(page);
         measured([&] {
             SiteCrawl crawl;
             crawl.message = [](const QString &) {};
             EXPECT_TRUE(crawl.run(site.path).loaded);
         });
     }},
    // The page linked from the start page, read by the crawl's read-ahead thread: the crawl
    // waits on the start page until that thread has begun to read it, then takes it from the
    // thread. No larger than what that thread holds, at every size.
    {"the site crawl's linked page",
     [](const QString &page, const MeasuredPart &measured) {
         QTemporaryDir dir;
         const QString start = dir.filePath(QStringLiteral("index.html")), linked = dir.filePath(QStringLiteral("page.htm"));
         writeFile(start, "<html><body><a href=\"page.htm\">page</a></body></html>");
         writeFile(linked, page.toUtf8());
         const FileReads reads(linked);
         measured([&] {
             SiteCrawl crawl;
             crawl.message = [](const QString &) {};
             bool waited = false;
             crawl.step = [&](const CrawlProgress &p) {
                 if (p.mainPage && p.pages >= 2 && !waited)
                     waited = reads.waitForOne();
                 return true;
             };
             const CrawlResult result = crawl.run(start);
             EXPECT_TRUE(waited) << "the read-ahead thread never read the linked page";
             EXPECT_EQ(result.checked, 2);
         });
     },
     25000},
    // A find run of Global Find and Replace: the page read, its occurrences counted as a replace
    // replaces them, nothing written.
    {"global replace",
     [](const QString &page, const MeasuredPart &measured) {
         const SiteOfOnePage site(page);
         GlobalReplaceJob job;
         job.findText = QStringLiteral("<A");
         job.replaceText = QStringLiteral("&lt;a");
         job.folder = site.dir.path() + QLatin1Char('/');
         job.files = {site.path};
         measured([&] { EXPECT_EQ(runGlobalReplace(job, QDateTime::currentDateTime()).failures(), 0); });
     }},
    // Tidy's own reading is the library's; the page's text is ours.
    {"the text Tidy is given",
     [](const QString &page, const MeasuredPart &measured) {
         RichTextBox editor;
         editor.setText(page);
         measured([&] { editor.Text(); });
     }},
};

// A reader that compares each link or declaration with every one before it, or goes back over
// the page at each, spends most of its work on that already over the usual small page of a
// thousand links or ten thousand declarations: the middle page then comes out just over the
// bound, and the large page takes over ten minutes to say more. The page check reads the pages
// again from a small page of some sixty links or some hundreds of declarations, where the large
// page tells such a reader within seconds. Not the crawl: over so small a page it would be
// measured against what it costs whatever the page holds, and it reads pages through the same
// readers of tags and links.
constexpr int kFewPiecesChars = 2500;
const PageReader kPageCheckOfFewPieces{"the page check, smaller pages", kReaders[0].read, kFewPiecesChars};

// The page check's look into pages outside the site, reached through "..": each read for its
// anchors alone. Small pages, as in the rows of few pieces above, so that a reader that compares
// each anchor with those before it fails by the bound within seconds.
constexpr int kOutsideChars = 12500;

// A site in site/ of a folder of its own, whose page `checked` the page check reads in the
// measured part.
struct SiteInAFolder {
    QTemporaryDir dir;
    const QString checked = dir.filePath(QStringLiteral("site/index.html"));
    PageCheckResult check() const {
        PageCheck check(dir.filePath(QStringLiteral("site")));
        check.message = [](const QString &) {};
        return check.check(checked);
    }
};

const PageReader kOutsideReaders[] = {
    // The page lies outside the site, and a page of the site links to an anchor in it.
    {"the page check's look into a page outside the site",
     [](const QString &page, const MeasuredPart &measured) {
         const SiteInAFolder site;
         writeFile(site.checked, "<html><body><a href=\"../outside.htm#a\">a</a></body></html>");
         writeFile(site.dir.filePath(QStringLiteral("outside.htm")), page.toUtf8());
         measured([&] { EXPECT_EQ(site.check().rows.size(), 1); });
     },
     kOutsideChars},
    // The page is checked in the site and lies outside it as well, where its links lead.
    {"the page check, links into a copy outside the site",
     [](const QString &page, const MeasuredPart &measured) {
         const SiteInAFolder site;
         writeFile(site.checked, page.toUtf8());
         writeFile(site.dir.filePath(QStringLiteral("index.html")), page.toUtf8());
         measured([&] { EXPECT_TRUE(site.check().loaded); });
     },
     kOutsideChars},
};

// Links through ".." to anchors of the copy outside the site: each a distinct anchor the copy
// defines, reached by distinct links (a query makes each link its own) to the one page.
const HostileShape kOutsideLinks[] = {
    {"many links to anchors outside the site",
     [](int n) { return hostilePages::headAnd(hostilePages::filled("<a href=\"../index.html#n%1\" name=\"n%1\">x</a>\r\n", n)); }},
    {"many links of their own to anchors outside the site",
     [](int n) { return hostilePages::headAnd(hostilePages::filled("<a href=\"../index.html?%1#n%1\" id=\"n%1\">x</a>\r\n", n)); }},
};

// The reader of links and anchors that every check and crawl goes through, alone. In the page
// check each distinct link also costs a look at the disk, which hid a reader that looked for each
// link among those before it: under the bound on the smaller pages, and past ctest's timeout on
// the large page of the usual size. Alone on small pages, such a reader fails within seconds.
const PageReader kLinkReader{"the link reader",
                             [](const QString &page, const MeasuredPart &measured) { measured([&] { (void)readPageReferences(page); }); },
                             kOutsideChars};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

// The rows of small pages run first, in each share of the program as ctest runs it: a reader
// they fail would keep the usual rows' large pages reading for minutes, past the share's timeout.
INSTANTIATE_TEST_SUITE_P(OutsidePages, PageReadersGrowth,
                         ::testing::Combine(::testing::Values(kOutsideReaders[0], kLinkReader), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

INSTANTIATE_TEST_SUITE_P(LinksOutside, PageReadersGrowth,
                         ::testing::Combine(::testing::ValuesIn(kOutsideReaders), ::testing::ValuesIn(kOutsideLinks)),
                         growthCaseName);

INSTANTIATE_TEST_SUITE_P(Site, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

INSTANTIATE_TEST_SUITE_P(SiteSmallerPages, PageReadersGrowth,
                         ::testing::Combine(::testing::Values(kPageCheckOfFewPieces), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace

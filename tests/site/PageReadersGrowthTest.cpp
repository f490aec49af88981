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

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Site, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

INSTANTIATE_TEST_SUITE_P(SiteSmallerPages, PageReadersGrowth,
                         ::testing::Combine(::testing::Values(kPageCheckOfFewPieces), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace

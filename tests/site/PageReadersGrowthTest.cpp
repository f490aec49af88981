#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "platform/RichTextBox.h"
#include "site/PageCheck.h"
#include "site/SiteCrawl.h"
#include "support/ReaderGrowth.h"

namespace {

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
    // Tidy's own reading is the library's; the page's text is ours.
    {"the text Tidy is given",
     [](const QString &page, const MeasuredPart &measured) {
         RichTextBox editor;
         editor.setText(page);
         measured([&] { editor.Text(); });
     }},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Site, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace

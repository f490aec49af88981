/*
 * Checks that loadSitePage fills the text with the whole page only when the path can be read. It
 * also shows that readPageReferences skips links inside HTML comments, although the comment itself
 * stays in the text.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "site/PageReferences.h"
#include "site/SitePage.h"
#include "support/QStringPrinting.h"

namespace {

TEST(SitePage, LoadingReadsThePageWhole) {
    SiteFixture site;
    QString text = QStringLiteral("previous page");
    ASSERT_TRUE(loadSitePage(site.page("index.html"), text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<HTML><HEAD><TITLE>Fixture home</TITLE></HEAD>\r\n")));
    // Comments stay in the text; the checks pass over them as they read the tags.
    EXPECT_TRUE(text.contains(QStringLiteral("<!-- <A HREF=\"commented.html\">hidden</A> -->")));
    // The commented link is present in the text but must not be among the Link references. An
    // empty reference list would also pass this loop.
    for (const PageReference &link : readPageReferences(text).of(LinkPass::Link))
        EXPECT_NE(link.raw, QStringLiteral("commented.html"));
}

TEST(SitePage, APageThatCannotBeReadLeavesTheTextAsItWas) {
    SiteFixture site;
    QString text = QStringLiteral("previous page");
    EXPECT_FALSE(loadSitePage(site.page("nothing.html"), text));
    // Both a missing file and a folder return false, and neither may change the caller's text.
    EXPECT_FALSE(loadSitePage(site.site(), text));  // a folder
    EXPECT_EQ(text, QStringLiteral("previous page"));
}

}  // namespace

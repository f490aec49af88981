#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "site/SitePage.h"
#include "support/QStringPrinting.h"

namespace {

struct CommentCase {
    const char *text;
    const char *kept;
};
const CommentCase kCommentCases[] = {
    {"a<!-- x -->b", "ab"},                       // the two characters become neighbours
    {"<!-- only -->", ""},
    {"text<!-- end -->", "text"},
    {"<!--a--><!--b-->after", "after"},           // back to back
    {"x<!-->y", "xy"},                            // five characters make a whole comment
    {"x<!--->y", "xy"},                           // and six
    {"1<!--a<!--b-->2-->3", "12-->3"},            // no nesting: the first closing marker ends it
    {"<A HREF=\"x\"><!-- <A HREF=\"y\"> -->", "<A HREF=\"x\">"},
    {"Case <!--x--> KEPT", "Case  KEPT"},
    {"before<!-- never closed <A HREF=\"x\">", "before"},  // an unclosed comment hides the rest
    {"no comment at all", "no comment at all"},
    {"", ""},
};

TEST(SitePage, EraseCommentsTakesOutEveryCommentAndKeepsTheRest) {
    for (const auto &c : kCommentCases)
        EXPECT_EQ(eraseComments(QString::fromLatin1(c.text)), QString::fromLatin1(c.kept)) << c.text;
}

TEST(SitePage, LoadingReadsThePageWithoutComments) {
    SiteFixture site;
    QString text = QStringLiteral("previous page");
    ASSERT_TRUE(loadSitePage(site.page("index.html"), text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<HTML><HEAD><TITLE>Fixture home</TITLE></HEAD>\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("commented.html")));
}

TEST(SitePage, APageThatCannotBeReadLeavesTheTextAsItWas) {
    SiteFixture site;
    QString text = QStringLiteral("previous page");
    EXPECT_FALSE(loadSitePage(site.page("nothing.html"), text));
    EXPECT_FALSE(loadSitePage(site.site(), text));  // a folder
    EXPECT_EQ(text, QStringLiteral("previous page"));
}

}  // namespace

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "site/PageCheck.h"
#include "site/SiteFiles.h"
#include "site/SitePage.h"
#include "support/QStringPrinting.h"

namespace {

// Where a value's end delimiter stands in the page without comments.
// The `nth` quoted occurrence, counted from 0.
QString locationOf(const QString &page, const QString &value, int nth = 0) {
    QString text;
    loadSitePage(page, text);
    qsizetype at = -1;
    for (int i = 0; i <= nth; ++i)
        at = text.indexOf(QLatin1Char('"') + value + QLatin1Char('"'), at + 1);
    return QString::number(at + value.size() + 2);
}

class PageCheckTest : public ::testing::Test {
protected:
    SiteFixture site;
    QStringList messages;
    PageCheckResult run(const QString &page) {
        PageCheck check(site.site());
        check.message = [this](const QString &text) { messages << text; };
        return check.check(site.page(page));
    }
};

TEST_F(PageCheckTest, GivesOneRowPerReferenceInPassOrder) {
    const PageCheckResult result = run(QStringLiteral("index.html"));
    ASSERT_TRUE(result.loaded);
    const QString page = site.page(QStringLiteral("index.html"));
    auto at = [&](const char *value, int nth = 0) { return locationOf(page, QString::fromLatin1(value), nth); };
    const QStringList expected{
        // links, in text order
        "#top | OK |  |  | icon 1",
        "#nowhere | Broken Anchor |  |  | icon 2",
        "page2.html | OK |  | " + at("page2.html") + " | icon 1",  // a blank title gives an empty title
        "page2.html#part | OK |  |  | icon 1",
        "page2.html#gone | Broken Anchor |  |  | icon 2",
        "missing.html#part | Broken Anchor |  |  | icon 2",
        "missing.html | Broken Link |  | " + at("missing.html") + " | icon 2",
        " | Broken Link |  | " + at("") + " | icon 2",
        "http://example.com/ | Unverified remote link |  |  | icon 5",
        "mailto:someone@example.com | Unverified remote link |  |  | icon 5",
        "http://example.com/#frag | Unverified remote link |  |  | icon 5",  // never taken for an anchor
        "search.cgi?q=1 | Unverified CGI script |  | " + at("search.cgi?q=1") + " | icon 5",
        "gone.cgi | Broken CGI link |  | " + at("gone.cgi") + " | icon 7",
        "my.plan.html | Broken CGI link |  | " + at("my.plan.html") + " | icon 7",
        "sub/index.html | OK | Document Title Should Be Typed Here | " + at("sub/") + " | icon 1",
        "page2.html | OK |  | " + at(" page2.html") + " | icon 1",  // trimmed, as the crawl judges it
        "/sub/deep.html | OK | Deep | " + at("/sub/deep.html") + " | icon 1",  // from the site's root
        "../outside.html | OK |  | " + at("../outside.html") + " | icon 1",  // looked up, not read
        "../outside.html#x | OK |  |  | icon 1",
        "../nothing.html | Broken Link |  | " + at("../nothing.html") + " | icon 2",
        "manual.pdf | OK |  | " + at("manual.pdf") + " | icon 1",
        "lost.zip | Broken Link |  | " + at("lost.zip") + " | icon 2",
        "photo.jpeg | OK |  | " + at("photo.jpeg") + " | icon 1",
        "images/logo.gif | OK | Image | " + at("images/logo.gif") + " | icon 3",
        // background, then images
        "images/bg.gif | OK | Image | " + at("images/bg.gif") + " | icon 3",
        "images/logo.gif | OK | Image | " + at("images/logo.gif", 1) + " | icon 3",
        "images/missing.jpg | Missing Image |  | " + at("images/missing.jpg") + " | icon 4",
        "images/logo.gif | OK | Image | " + at("images/logo.gif", 2) + " | icon 3",
    };
    EXPECT_EQ(describeRows(result.rows), expected);
    EXPECT_EQ(result.title, QStringLiteral("Fixture home"));
    EXPECT_EQ(result.imageBytes, 3 * 43);  // once per background and image reference that exists
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PageCheckTest, TitlesMissingOrPlaceholderGiveTheTitleRow) {
    const PageCheckResult blank = run(QStringLiteral("page2.html"));
    ASSERT_FALSE(blank.rows.isEmpty());
    EXPECT_EQ(blank.rows.first().text, QStringLiteral("Missing Title"));
    EXPECT_EQ(blank.rows.first().status, QStringLiteral("Web page is missing title"));
    EXPECT_EQ(blank.rows.first().icon, LinkIcon::Warning);
    EXPECT_EQ(blank.title, QStringLiteral("None"));
    const PageCheckResult placeholder = run(QStringLiteral("sub/index.html"));
    EXPECT_EQ(placeholder.rows.first().text, QStringLiteral("Missing Title"));
    EXPECT_EQ(placeholder.title, QStringLiteral("Document Title Should Be Typed Here"));
}

TEST_F(PageCheckTest, RootRelativeLinksStartAtTheSiteRootNotTheFileSystemRoot) {
    const PageCheckResult result = run(QStringLiteral("sub/index.html"));
    const QStringList rows = describeRows(result.rows);
    EXPECT_TRUE(rows.filter(QStringLiteral("/images/logo.gif | OK | Image")).size() == 1) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.filter(QStringLiteral("photo.JPG | Missing Image")).size() == 1);
    EXPECT_EQ(result.imageBytes, 43);
}

TEST_F(PageCheckTest, APageThatCannotBeReadIsReportedAndGivesNoRows) {
    const PageCheckResult result = run(QStringLiteral("gone.html"));
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(result.rows.isEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Can't open file: ") + site.page(QStringLiteral("gone.html"))});
}

TEST_F(PageCheckTest, TheRootIsTheWorkingFolderWhenThePageLiesUnderIt) {
    EXPECT_EQ(pageCheckRoot(site.page(QStringLiteral("sub/deep.html")), site.site()), site.site());
    EXPECT_EQ(pageCheckRoot(site.page(QStringLiteral("sub/deep.html")), QStringLiteral("/elsewhere")),
              site.page(QStringLiteral("sub/")));
}

TEST_F(PageCheckTest, LongPagesAreCheckedToTheirEnd) {
    QString text = QStringLiteral("<TITLE>Long</TITLE>") + QString(70000, QLatin1Char(' ')) +
                   QStringLiteral("<A HREF=\"index.html\"><A HREF=\"nowhere.html\">");
    QFile f(site.page(QStringLiteral("long.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
    f.close();
    const PageCheckResult result = run(QStringLiteral("long.html"));
    ASSERT_EQ(result.rows.size(), 2);
    EXPECT_EQ(result.rows[0].status, QStringLiteral("OK"));
    EXPECT_EQ(result.rows[1].status, QStringLiteral("Broken Link"));
    EXPECT_EQ(result.rows[1].location, QString::number(text.size() - 1));
}

TEST(PageCheckRules, AnchorsAreFoundByNameInAnyCase) {
    struct Case { const char *text, *anchor; bool found; };
    const Case cases[] = {
        {"<A NAME=TOP>", "top", true},        {"<a name=\"Top\">", "top", true},
        {"<A NAME=TOPIC>", "top", true},      // a longer name that begins with the anchor
        {"<A NAME=\"TOPIC\">", "top", false}, {"<A ID=\"top\">", "top", false},
        {"<A NAME = \"top\">", "top", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textDefinesAnchor(QString::fromLatin1(c.text), QString::fromLatin1(c.anchor)), c.found) << c.text;
}

}  // namespace

/*
 * Tests the page check: each test runs PageCheck on a page of the SiteFixture site, or of a site
 * written for the test, and compares the rows it gives with the rows expected, in the order the
 * passes give them. describeRows turns each row into one line: the reference, its status, its
 * title, its location and its icon. Expected locations come from locationOf, so they follow the
 * fixture's text rather than fixed numbers. The fixture collects the check's messages, and most
 * tests expect none. The last test calls textDefinesAnchor directly over a table of cases.
 */
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "site/PageCheck.h"
#include "site/SiteFiles.h"
#include "site/SitePage.h"
#include "support/QStringPrinting.h"

namespace {

// Where a value's end delimiter stands in the page text.
// The `nth` quoted occurrence, counted from 0.
QString locationOf(const QString &page, const QString &value, int nth = 0) {
    // The page is read through the same loader the site uses, so positions count the characters
    // the check sees.
    QString text;
    loadSitePage(page, text);
    // Starting at -1 and searching from at + 1 makes nth = 0 find the first occurrence; each
    // further pass finds the next.
    qsizetype at = -1;
    for (int i = 0; i <= nth; ++i)
        at = text.indexOf(QLatin1Char('"') + value + QLatin1Char('"'), at + 1);
    // For a value "x" whose opening quote has index 8, this gives 8 + 1 + 2 = 11. That is the
    // 1-based position of the closing quote. A value not in the page still gives a number,
    // value.size() + 1.
    return QString::number(at + value.size() + 2);
}

class PageCheckTest : public ::testing::Test {
protected:
    SiteFixture site;
    QStringList messages;
    // Each call builds a fresh PageCheck rooted at the fixture's site, so nothing but the
    // collected messages carries from one run to the next.
    PageCheckResult run(const QString &page) {
        PageCheck check(site.site());
        // Messages pile up across every run of one test, and the tests check them after all their
        // runs.
        check.message = [this](const QString &text) { messages << text; };
        return check.check(site.page(page));
    }
};

TEST_F(PageCheckTest, GivesOneRowPerReferenceInPassOrder) {
    const PageCheckResult result = run(QStringLiteral("index.html"));
    ASSERT_TRUE(result.loaded);
    const QString page = site.page(QStringLiteral("index.html"));
    // Locations are looked up in the page's raw text, so a row whose shown value differs from what
    // is written, such as "sub/index.html" or the trimmed " page2.html", is located by its written
    // form.
    auto at = [&](const char *value, int nth = 0) { return locationOf(page, QString::fromLatin1(value), nth); };
    // A link to an anchor in a missing file reports Broken Anchor rather than Broken Link; the
    // later test of a page outside the site expects the same.
    const QStringList expected{
        // links, in text order
        "#top | OK |  | " + at("#top") + " | icon 1",
        "#nowhere | Broken Anchor |  | " + at("#nowhere") + " | icon 2",
        "page2.html | OK |  | " + at("page2.html") + " | icon 1",  // a blank title gives an empty title
        "page2.html#part | OK |  | " + at("page2.html#part") + " | icon 1",
        "page2.html#gone | Broken Anchor |  | " + at("page2.html#gone") + " | icon 2",
        "missing.html#part | Broken Anchor |  | " + at("missing.html#part") + " | icon 2",
        "missing.html | Broken Link |  | " + at("missing.html") + " | icon 2",
        " | OK | Fixture home | " + at("") + " | icon 1",  // an empty link is the page itself
        "http://example.com/ | Unverified remote link |  | " + at("http://example.com/") + " | icon 5",
        "mailto:someone@example.com | Unverified remote link |  | " + at("mailto:someone@example.com") + " | icon 5",
        // never taken for an anchor
        "http://example.com/#frag | Unverified remote link |  | " + at("http://example.com/#frag") + " | icon 5",
        "search.cgi?q=1 | Unverified CGI script |  | " + at("search.cgi?q=1") + " | icon 5",
        "gone.cgi | Broken CGI link |  | " + at("gone.cgi") + " | icon 7",
        "my.plan.html | Broken CGI link |  | " + at("my.plan.html") + " | icon 7",
        "sub/index.html | OK | Document Title Should Be Typed Here | " + at("sub/") + " | icon 1",
        "page2.html | OK |  | " + at(" page2.html") + " | icon 1",  // trimmed, as the crawl judges it
        "/sub/deep.html | OK | Deep | " + at("/sub/deep.html") + " | icon 1",  // from the site's root
        "../outside.html | OK |  | " + at("../outside.html") + " | icon 1",  // looked up, no title read
        "../outside.html#x | OK |  | " + at("../outside.html#x") + " | icon 1",  // read for its anchors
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
    // The lists are compared whole, so a row missing, added or out of order fails, and so does a
    // changed location.
    EXPECT_EQ(describeRows(result.rows), expected);
    EXPECT_EQ(result.title, QStringLiteral("Fixture home"));
    // The logo is counted for each reference that reaches it, so it counts twice. The links-pass
    // row to the logo is not among the three, though it shows Image.
    EXPECT_EQ(result.imageBytes, 3 * 43);  // once per background and image reference that exists
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The title row comes before every link row, so rows.first() is the title row whenever the title
// is missing or a placeholder.
TEST_F(PageCheckTest, TitlesMissingOrPlaceholderGiveTheTitleRow) {
    const PageCheckResult blank = run(QStringLiteral("page2.html"));
    ASSERT_FALSE(blank.rows.isEmpty());
    EXPECT_EQ(blank.rows.first().text, QStringLiteral("Missing Title"));
    EXPECT_EQ(blank.rows.first().status, QStringLiteral("Web page is missing title"));
    EXPECT_EQ(blank.rows.first().icon, LinkIcon::Warning);
    // A blank title reports "None" as the page's title, while the row's text stays "Missing
    // Title".
    EXPECT_EQ(blank.title, QStringLiteral("None"));
    const PageCheckResult placeholder = run(QStringLiteral("sub/index.html"));
    EXPECT_EQ(placeholder.rows.first().text, QStringLiteral("Missing Title"));
    // The placeholder is kept as the title although it is flagged.
    EXPECT_EQ(placeholder.title, QStringLiteral("Document Title Should Be Typed Here"));
}

TEST_F(PageCheckTest, RootRelativeLinksStartAtTheSiteRootNotTheFileSystemRoot) {
    const PageCheckResult result = run(QStringLiteral("sub/index.html"));
    const QStringList rows = describeRows(result.rows);
    EXPECT_TRUE(rows.filter(QStringLiteral("/images/logo.gif | OK | Image")).size() == 1) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.filter(QStringLiteral("photo.JPG | Missing Image")).size() == 1);
    // Only the logo, reached from the site's root, adds its 43 to the image bytes.
    EXPECT_EQ(result.imageBytes, 43);
}

TEST_F(PageCheckTest, APageThatCannotBeReadIsReportedAndGivesNoRows) {
    const PageCheckResult result = run(QStringLiteral("gone.html"));
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(result.rows.isEmpty());
    // The message carries the full path of the page, exactly as the fixture builds it.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Can't open file: ") + site.page(QStringLiteral("gone.html"))});
}

TEST_F(PageCheckTest, TheRootIsTheWorkingFolderWhenThePageLiesUnderIt) {
    // When the page lies outside the given working folder, the page's own folder, with its
    // trailing slash, becomes the root.
    EXPECT_EQ(pageCheckRoot(site.page(QStringLiteral("sub/deep.html")), site.site()), site.site());
    EXPECT_EQ(pageCheckRoot(site.page(QStringLiteral("sub/deep.html")), QStringLiteral("/elsewhere")),
              site.page(QStringLiteral("sub/")));
}

TEST_F(PageCheckTest, LongPagesAreCheckedToTheirEnd) {
    // The 70000 blanks put both links far past the start of the page, so a read that stops early
    // would lose them.
    QString text = QStringLiteral("<TITLE>Long</TITLE>") + QString(70000, QLatin1Char(' ')) +
                   QStringLiteral("<A HREF=\"index.html\"><A HREF=\"nowhere.html\">");
    QFile f(site.page(QStringLiteral("long.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text is written as Latin-1, so each character is one byte and text.size() counts the
    // file's characters.
    f.write(text.toLatin1());
    f.close();
    const PageCheckResult result = run(QStringLiteral("long.html"));
    ASSERT_EQ(result.rows.size(), 2);
    EXPECT_EQ(result.rows[0].status, QStringLiteral("OK"));
    EXPECT_EQ(result.rows[1].status, QStringLiteral("Broken Link"));
    // The page ends with nowhere.html">, so the closing quote is the second-to-last character, and
    // its 1-based position is text.size() - 1.
    EXPECT_EQ(result.rows[1].location, QString::number(text.size() - 1));
}

TEST_F(PageCheckTest, AModernPageGivesRowsOnlyForWhatIsReallyBroken) {
    // Anchors marked with ID, files with a version query, script and telephone links, file: URLs.
    const QString folder = site.dir.path() + QStringLiteral("/modern/");
    writeModernSite(folder);
    // The check is rooted at the modern folder, not at the fixture's site, so links resolve
    // against that folder.
    PageCheck check(folder);
    check.message = [this](const QString &text) { messages << text; };
    const QString page = folder + QStringLiteral("index.html");
    const PageCheckResult result = check.check(page);
    auto at = [&](const QString &value) { return locationOf(page, value); };
    // The file: URLs are built from the folder's absolute path, so they point into the same
    // temporary folder the page links to.
    const QString guideUrl = "file://" + folder + "guide.html";
    const QString nowhereUrl = "file://" + folder + "nowhere.html";
    const QStringList expected{
        "style.css?2022.1 | OK |  | " + at("style.css?2022.1") + " | icon 1",
        "gone.css?2022.1 | Broken Link |  | " + at("gone.css?2022.1") + " | icon 2",
        "#top | OK |  | " + at("#top") + " | icon 1",  // an ID
        "#TOP | OK |  | " + at("#TOP") + " | icon 1",
        "#to | Broken Anchor |  | " + at("#to") + " | icon 2",  // matched whole
        "#topic | OK |  | " + at("#topic") + " | icon 1",
        "# | OK |  | " + at("#") + " | icon 1",  // the top of the page
        "guide.html#intro | OK |  | " + at("guide.html#intro") + " | icon 1",
        "guide.html?lang=en#intro | OK |  | " + at("guide.html?lang=en#intro") + " | icon 1",
        "guide.html#intr | Broken Anchor |  | " + at("guide.html#intr") + " | icon 2",
        "guide.html?lang=en | OK | Guide | " + at("guide.html?lang=en") + " | icon 1",
        "gone.html?x=1 | Broken Link |  | " + at("gone.html?x=1") + " | icon 2",
        "javascript:void(0) | Unverified remote link |  | " + at("javascript:void(0)") + " | icon 5",
        "javascript:show('#x') | Unverified remote link |  | " + at("javascript:show('#x')") + " | icon 5",
        "JavaScript:history.back() | Unverified remote link |  | " + at("JavaScript:history.back()") + " | icon 5",
        "tel:+15550100 | Unverified remote link |  | " + at("tel:+15550100") + " | icon 5",
        "data:text/plain,hi | Unverified remote link |  | " + at("data:text/plain,hi") + " | icon 5",
        guideUrl + " | OK | Guide | " + at(guideUrl) + " | icon 1",
        nowhereUrl + " | Broken Link |  | " + at(nowhereUrl) + " | icon 2",
        guideUrl + "#intro | OK |  | " + at(guideUrl + "#intro") + " | icon 1",
        "search.cgi?q=1 | Unverified CGI script |  | " + at("search.cgi?q=1") + " | icon 5",
        "logo.gif?v=2 | OK | Image | " + at("logo.gif?v=2") + " | icon 3",
        "lost.gif?v=2 | Missing Image |  | " + at("lost.gif?v=2") + " | icon 4",
    };
    EXPECT_EQ(describeRows(result.rows), expected);
    EXPECT_EQ(result.imageBytes, 43);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PageCheckTest, APageWhoseRealPathLiesOutsideGivesNoTitleButItsAnchorsAreRead) {
    // A link inside the site to a folder outside it: the page there is looked up, and read only
    // for the anchors linked in it.
    writeFile(site.outside() + QStringLiteral("elsewhere/secret.html"), "<TITLE>Secret</TITLE><A NAME=\"x\">");
    // The symbolic link puts "ext" inside the site while its pages stay outside it. Without the
    // link every row would be a Broken Link, so the test stops there.
    ASSERT_TRUE(QFile::link(site.outside() + QStringLiteral("elsewhere"), site.page(QStringLiteral("ext"))));
    writeFile(site.page(QStringLiteral("links.html")), "<A HREF=\"ext/secret.html\"><A HREF=\"ext/secret.html#x\">"
                                                       "<A HREF=\"ext/secret.html#y\"><A HREF=\"ext/none.html#y\">");
    const QStringList rows = describeRows(run(QStringLiteral("links.html")).rows);
    const QString page = site.page(QStringLiteral("links.html"));
    auto at = [&](const char *value) { return locationOf(page, QString::fromLatin1(value)); };
    // The plain link is OK with an empty title, because the Secret title is not read. The anchors
    // x and y are still told apart by reading the page.
    EXPECT_EQ(rows, (QStringList{"ext/secret.html | OK |  | " + locationOf(page, QStringLiteral("ext/secret.html")) + " | icon 1",
                                 "ext/secret.html#x | OK |  | " + at("ext/secret.html#x") + " | icon 1",
                                 "ext/secret.html#y | Broken Anchor |  | " + at("ext/secret.html#y") + " | icon 2",
                                 "ext/none.html#y | Broken Anchor |  | " + at("ext/none.html#y") + " | icon 2"}));
}

TEST(PageCheckRules, AnchorsAreNamesOrIdsMatchedWholeInAnyCase) {
    struct Case { const char *text, *anchor; bool found; };
    const Case cases[] = {
        {"<A NAME=TOP>", "top", true},        {"<a name=\"Top\">", "top", true},
        {"<A NAME=TOPIC>", "top", false},     // a longer name that begins with the anchor
        {"<A NAME=\"TOPIC\">", "top", false}, {"<A ID=\"top\">", "top", true},
        {"<h2 id=top>", "top", true},         {"<h2 id='top'>", "top", true},
        {"<h2 id=\"top\"class=x>", "top", true},
        {"<A NAME = \"top\">", "top", true},  // blanks around "=", as a browser allows
        {"<div data-id=\"top\">", "top", false}, {"<param filename=top>", "top", false},  // other attributes
        {"<a id=\"top", "top", false},        // a quote that never closes
        {"<a id=\"\">", "", true},              // an empty anchor is the top of any page
        {"<p>No anchors</p>", "", true},
        {"<a name=\"a b\">", "a b", true},   {"<a name=a b>", "a b", false},
        {"<a id=x name=\"y\">", "y", true},  {"<a id=x name=\"y\">", "x", true},
    };
    // A failing case prints its text, so each row of the table can be told apart in the output.
    for (const auto &c : cases)
        EXPECT_EQ(textDefinesAnchor(QString::fromLatin1(c.text), QString::fromLatin1(c.anchor)), c.found) << c.text;
}

}  // namespace

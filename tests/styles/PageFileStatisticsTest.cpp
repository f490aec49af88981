/*
 * Tests the page facts shown for a file. eraseHtmlComments strips comments, including ones left
 * open. pageFileFacts gives labelled lines for type, name, title, size, size with images and
 * download time for a page written to a temporary folder. scanPageTitleAndImages must finish on
 * tags and quotes that never end. The expected times fit 3600 bytes a second, rounded to even.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestDocument.h"
#include "styles/PageFileStatistics.h"

namespace {

// A failed ASSERT here returns only from this helper, but it still marks the test as failed.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A page of exactly `size` bytes: `html` padded with blanks.
void writePage(const QString &path, const QByteArray &html, int size) {
    QByteArray bytes = html;
    ASSERT_LE(bytes.size(), size);
    // Padding to an exact size makes the size and download-time lines exact; the ASSERT_LE above
    // keeps the pad count from going negative.
    bytes.append(QByteArray(size - bytes.size(), ' '));
    writeBytes(path, bytes);
}

struct CommentCase {
    const char *text, *expected;
};
// A comment left open removes the rest of the text, "--!>" closes one as "-->" does, and "<!-->"
// and "<!--->" already count as complete.
const CommentCase kCommentCases[] = {
    {"a<!-- x -->b", "ab"},
    {"a<!---->b", "ab"},
    {"a<!-->b", "ab"},                 // the shortest complete comment
    {"a<!--x--><!--y-->b", "ab"},      // two that touch
    {"a<!-- <img src=\"x\"> -->b<!-- never ends", "ab"},
    {"a<!-- x --!><img src=\"x.gif\">", "a<img src=\"x.gif\">"},  // "--!>" ends it as "-->" does
    {"a<!--->b", "ab"},
    {"no comment", "no comment"},
    {"", ""},
};

TEST(PageFileStatistics, CommentsAreRemoved) {
    for (const auto &c : kCommentCases)
        EXPECT_EQ(eraseHtmlComments(c.text), c.expected) << c.text;
}

// The temporary folder is made per test and removed with the fixture, so pages and images never
// carry over between tests.
class PageFileFactsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + "/" + name; }
};

struct FactsCase {
    const char *what, *name, *html;
    int size;
    const char *type, *title, *total, *time;
};

// Image sizes used below: bg.gif 1800 bytes, a.gif 100 and img/b.gif 50.
TEST_F(PageFileFactsTest, SizeTitleImagesAndDownloadTime) {
    writeBytes(path("bg.gif"), QByteArray(1800, 'x'));
    writeBytes(path("a.gif"), QByteArray(100, 'x'));
    QDir(dir.path()).mkdir("img");
    writeBytes(path("img/b.gif"), QByteArray(50, 'x'));
    // Worked totals: site.html is 3600 + 1800 for the background = 5400, since the missing and
    // commented images add nothing, and 5400 / 3600 = 1.5 s rounds to 2. twice.htm is 3700 + 100 +
    // 100 + 50 = 3950, so the rooted and http addresses add nothing. For blanks.htm only the name
    // with HTML blanks trimmed counts, giving 3800. broken.htm adds a.gif but not the
    // unquoted-to-the-end background, giving 600. A .php page gets an unknown type, with empty
    // title and total lines.
    const FactsCase cases[] = {
        {"no images", "plain.htm", "<html><title>Plain</title></html>", 5000, "File Type:     HTML Document",
         "Web Page Title:     Plain", "File size including all images contained within it:     5000 bytes",
         "Time to download using a 28.8 modem:    0m 1s"},
        {"a background, a missing image and a commented image", "site.html",
         "<HTML><TITLE> Site </TITLE><BODY BACKGROUND=\"bg.gif\"><IMG SRC=\"gone.gif\"><!-- <IMG SRC=\"a.gif\"> --></BODY>", 3600,
         "File Type:     HTML Document", "Web Page Title:     Site",
         "File size including all images contained within it:     5400 bytes", "Time to download using a 28.8 modem:    0m 2s"},
        {"an image used twice counts twice, in a folder too", "twice.htm",
         "<img src=\"a.gif\"><IMG SRC=\"a.gif\"><img src=\"img/b.gif\"><img src=\"/a.gif\"><img src=\"http://x/a.gif\">", 3700,
         "File Type:     HTML Document", "Web Page Title:     ",
         "File size including all images contained within it:     3950 bytes", "Time to download using a 28.8 modem:    0m 1s"},
        {"an ASP page", "page.asp", "<title>A</title>", 1799, "File Type:     ASP Document", "Web Page Title:     A",
         "File size including all images contained within it:     1799 bytes", "Time to download using a 28.8 modem:    0m 0s"},
        {"server-parsed pages are HTML", "x.shtml", "<title>S</title>", 100, "File Type:     HTML Document",
         "Web Page Title:     S", "File size including all images contained within it:     100 bytes",
         "Time to download using a 28.8 modem:    0m 0s"},
        {"anything else is unknown", "x.php", "<title>P</title><img src=\"a.gif\">", 200, "File Type:     Unknown", "", "",
         "Time to download using a 28.8 modem:    0m 0s"},
        // Only the HTML blanks go: a no-break space is part of the title and of the address,
        // which then names no file beside the page.
        {"blanks around the title and an image's name", "blanks.htm",
         "<title>\xa0Site\xa0\t</title><img src=\" a.gif\t\"><img src=\"\xa0" "a.gif\"><img src=\"a.gif\xa0\">", 3700,
         "File Type:     HTML Document", "Web Page Title:     \u00a0Site\u00a0",
         "File size including all images contained within it:     3800 bytes", "Time to download using a 28.8 modem:    0m 1s"},
        {"scans that find no end still end", "broken.htm", "<title>Open<img src=\"a.gif\"><body background=\"bg.gif", 500,
         "File Type:     HTML Document", "Web Page Title:     ",
         "File size including all images contained within it:     600 bytes", "Time to download using a 28.8 modem:    0m 0s"},
    };
    // The name line carries the full path, and a readable page leaves unreadablePath empty.
    for (const auto &c : cases) {
        writePage(path(c.name), c.html, c.size);
        const PageFileFacts f = pageFileFacts(path(c.name));
        EXPECT_EQ(f.type, c.type) << c.what;
        EXPECT_EQ(f.name, "File name:     " + path(c.name)) << c.what;
        EXPECT_EQ(f.title, c.title) << c.what;
        EXPECT_EQ(f.size, QString("File Size:     %1 bytes").arg(c.size)) << c.what;
        EXPECT_EQ(f.total, c.total) << c.what;
        EXPECT_EQ(f.downloadTime, c.time) << c.what;
        EXPECT_TRUE(f.modified.startsWith("Last Modified:     ")) << c.what;
        EXPECT_TRUE(f.unreadablePath.isEmpty()) << c.what;
    }
}

TEST_F(PageFileFactsTest, UntitledAndUnreadablePages) {
    // "Untitled:3" stands for a page with no file: the name drops the ":3", the size has no number
    // and the icon is shown.
    const PageFileFacts untitled = pageFileFacts("Untitled:3");
    EXPECT_TRUE(untitled.iconVisible);
    EXPECT_EQ(untitled.type, "File Type:     HTML Document");
    EXPECT_EQ(untitled.name, "File name:     Untitled");
    EXPECT_EQ(untitled.size, "File Size:");
    EXPECT_EQ(untitled.downloadTime, "Time to download using a 28.8 modem:    0m 0s");

    // A missing file keeps its path in unreadablePath, shows size -1 and leaves the modified and
    // title labels without values.
    const PageFileFacts gone = pageFileFacts(path("gone.htm"));
    EXPECT_EQ(gone.unreadablePath, path("gone.htm"));
    EXPECT_EQ(gone.size, "File Size:    -1 bytes");
    EXPECT_EQ(gone.modified, "Last Modified:");
    EXPECT_EQ(gone.title, "Web Page Title:     ");
}

// 60 MB is over 32,767 half seconds: the time is still counted, not wrapped or left stale.
TEST_F(PageFileFactsTest, ALargeFileStillGetsItsDownloadTime) {
    // resize gives a 60,000,000-byte file without writing data; as a .php page it adds no images,
    // so the time rests on the size alone.
    QFile big(path("big.php"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(60000000));
    big.close();
    const PageFileFacts f = pageFileFacts(path("big.php"));
    EXPECT_EQ(f.size, "File Size:     60000000 bytes");
    EXPECT_EQ(f.downloadTime, "Time to download using a 28.8 modem:    277m 46s");  // 16,666.5 s to the even 16,666
}

TEST(PageFileStatistics, EveryPassEndsOnAnyText) {
    // Each input opens a title, a background or an image, or has quotes with no partner, and none
    // finds an end. With "/nowhere/" as the folder, each scan must return and count no image
    // bytes.
    for (const char *text : {"<TITLE>", "BACKGROUND=\"", "IMG SRC=\"", "IMG SRC=\"IMG SRC=\"", "\"\"\"", ""}) {
        PageScan scan = pageScanOf(text, "/nowhere/");
        scanPageTitleAndImages(scan);
        EXPECT_EQ(scan.imageBytesTotal, 0) << text;
    }
}

}  // namespace

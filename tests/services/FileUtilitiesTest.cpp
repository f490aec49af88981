/*
 * Tests the file helpers one by one: probing whether a file exists and how big it is, reading and
 * removing tag attributes, reading the title of a linked page, splitting a count of half seconds
 * into minutes and seconds, resolving site-relative links, and turning pipe-separated filter pairs
 * into a Qt file dialog filter. Each case is driven from a table and checks the exact string or
 * number returned; prompts shown to the user are captured through ScriptedPrompts.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "services/FileUtilities.h"
#include "support/ScriptedPrompts.h"

namespace {
// An ASSERT failure here only returns from this helper; the QFile destructor closes and flushes
// the file.
void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

// An empty file exists and has size 0; folders, an empty path and a path through a file do not
// exist, and a missing file or a folder gives size -1.
TEST(FileProbes, ExistsAndSize) {
    QTemporaryDir dir;
    const QString file = dir.filePath("page.htm");
    writeFile(file, "12345");
    writeFile(dir.filePath("empty.htm"), "");
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir.filePath("empty.htm")));
    EXPECT_FALSE(FileExists(dir.filePath("missing.htm")));
    EXPECT_FALSE(FileExists(dir.path()));  // a folder is not a file
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(file + "/below"));  // a path through a file
    EXPECT_EQ(GetFileSize(file), 5);
    EXPECT_EQ(GetFileSize(dir.filePath("empty.htm")), 0);
    EXPECT_EQ(GetFileSize(dir.filePath("missing.htm")), -1);
    EXPECT_EQ(GetFileSize(dir.path()), -1);
}

// rest is the tag text left once the attribute's name and value have been taken out.
struct AttributeCase {
    const char *tag, *name, *value, *rest;
};

// The name is matched without regard to case at its first occurrence, even inside a longer name:
// "LINK=" in " vlink=\"red\"" takes out "link=\"red\"" and leaves " v" in front of the rest.
// Putting a blank before the name avoids this.
TEST(Attributes, ReadAndTakeOut) {
    const AttributeCase cases[] = {
        {" bgcolor=\"#FFFFFF\" text=\"#000000\"", "BGCOLOR=", "#FFFFFF", "  text=\"#000000\""},
        {" bgcolor=\"#FFFFFF\" text=\"#000000\"", "TEXT=", "#000000", " bgcolor=\"#FFFFFF\" "},
        {" vlink=\"red\" link=\"blue\"", "LINK=", "red", " v link=\"blue\""},  // found inside VLINK
        {" vlink=\"red\" link=\"blue\"", " LINK=", "blue", " vlink=\"red\""},
        {" text= \"#000000\"", "TEXT=", "", " \"#000000\""},  // a blank after "=" is an empty value
        {" text=\"#000000", "TEXT=", "#000000", " "},          // an unclosed quote runs to the end
        {" text='#FF0000' x", "TEXT=", "#FF0000", "  x"},
        {" width=100>", "WIDTH=", "100>", " "},                // unquoted: to the next blank
        {" width=100 height=5", "WIDTH=", "100", " height=5"},
        {" width=100", "HEIGHT=", "", " width=100"},           // absent: the text stays whole
        {" alt=\"&amp; x \"", "ALT=", "&amp; x ", " "},        // no trimming, no decoding
        {"", "ALT=", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetAttributeValue(c.tag, c.name), QString(c.value)) << c.tag << " / " << c.name;
        // rest starts out holding other text, which shows that TakeAttributeValue always
        // overwrites it, even when the attribute is absent.
        QString rest = "unchanged";
        EXPECT_EQ(TakeAttributeValue(c.tag, c.name, &rest), QString(c.value)) << c.tag;
        EXPECT_EQ(rest, QString(c.rest)) << c.tag << " / " << c.name;
    }
}

TEST(LinkedPageTitle, ReadsTheTitleOfHtmAndHtmlLinks) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    writeFile(folder + "a.htm", "<html><head><title>  Two  Spaces  </title></head></html>");
    writeFile(folder + "b.html", "<HTML><TITLE>\tTabbed\r\n</TITLE>");
    writeFile(folder + "c.shtml", "<title>Server</title>");
    writeFile(folder + "d.htm", "<title>Never closed");
    writeFile(folder + "E.HTM", "<title>Capitals</title>");
    writeFile(folder + "f.htm", "no title at all");
    // Blanks around the title are trimmed but tabs and line breaks are kept. Only lowercase
    // .htm/.html endings (which .shtml also has) are read, an unclosed title or a link with a
    // fragment gives an empty string, and none of these show a prompt.
    const struct { const char *link, *title; } cases[] = {
        {"a.htm", "Two  Spaces"},    {"b.html", "\tTabbed\r\n"}, {"c.shtml", "Server"}, {"d.htm", ""},
        {"E.HTM", ""},               {"f.htm", ""},              {"a.htm#top", ""},
    };
    ScriptedPrompts prompts;
    for (const auto &c : cases)
        EXPECT_EQ(GetLinkedPageTitle(folder, c.link), QString(c.title)) << c.link;
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(LinkedPageTitle, ReportsAPageThatCannotBeRead) {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    const QString folder = dir.path() + "/";
    // A missing .htm file gives an empty title and one "Can't open file" prompt that holds the
    // full path.
    EXPECT_EQ(GetLinkedPageTitle(folder, "gone.htm"), QString());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0], "Can't open file: " + folder + "gone.htm");
}

TEST(DownloadTime, RoundsHalvesToEven) {
    // Half seconds are halved with ties going to the even second: 3 gives 1.5 and so 2, 5 gives
    // 2.5 and so 2, 119 gives 59.5 and so 60, which is 1:00, and 7201 gives 3600.
    const struct { qint64 halves; int minutes, seconds; } cases[] = {
        {0, 0, 0}, {1, 0, 0}, {3, 0, 2}, {5, 0, 2}, {55, 0, 28}, {119, 1, 0}, {120, 1, 0}, {7201, 60, 0},
    };
    for (const auto &c : cases) {
        const DownloadTime t = SplitDownloadTime(c.halves);
        EXPECT_EQ(t.minutes, c.minutes) << c.halves;
        EXPECT_EQ(t.seconds, c.seconds) << c.halves;
    }
}

TEST(SiteLinks, ResolveAgainstThePageFolder) {
    // Each leading ".." climbs one folder and stops at "/". A leading "/" resolves against the
    // root "/main/", a bare "/" gives folder "/main" with the link kept, and backslashes become
    // forward slashes.
    const struct { const char *link, *folder, *expFolder, *expLink; } cases[] = {
        {"../images/a.gif", "/site/sub/", "/site/", "images/a.gif"},
        {"..\\images\\a.gif", "/site/sub/", "/site/", "images/a.gif"},
        {"/img/b.gif", "/site/sub/", "/main/", "img/b.gif"},
        {"/", "/site/sub/", "/main", "/"},
        {"../../x.htm", "/site/", "/", "x.htm"},  // never above the root
        {"../../x.htm", "/site/a/b/", "/site/", "x.htm"},
        {"pages/p.htm", "/site/", "/site/", "pages/p.htm"},
        {"pages\\p.htm", "/site/", "/site/", "pages/p.htm"},
    };
    for (const auto &c : cases) {
        const SiteLink r = ResolveSiteLink(c.link, c.folder, "/main/");
        EXPECT_EQ(r.folder, QString(c.expFolder)) << c.link;
        EXPECT_EQ(r.link, QString(c.expLink)) << c.link;
    }
}

TEST(DialogFilter, TurnsPairsIntoTheDialogsForm) {
    // "*.*" becomes "*", commas in a description are dropped, ";" between patterns becomes a
    // blank, and a description without a bracket gets "(pattern)" appended.
    EXPECT_EQ(dialogFilter("All Files (*.*)|*.*|HTML Files (*.htm, *.html)|*.htm;*.html"),
              QString("All Files (*);;HTML Files (*.htm *.html)"));
    EXPECT_EQ(dialogFilter("Text|*.txt"), QString("Text (*.txt)"));
}

#include <QDir>
#include <QFile>
#include <QTreeView>
#include <QtTest/QTest>
#include <vector>

#include "mainwindow/ProgramWiring.h"
#include "platform/FileWriteCalls.h"
#include "platform/LongWork.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteMngr.h"
#include "services/Settings.h"
#include "support/MenuWindowFixture.h"
#include "support/NonRegularFiles.h"

// The site manager reached the way a user reaches it: Check Links on a saved page, and Tools >
// Site Manager, in the whole program.
class SiteManagerMenusTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        connectProgramFeatures(frame);
    }
    void TearDown() override {
        SiteMngr::setYieldEveryStepForTest(false);
        if (SiteMngr *w = SiteMngr::openWindow())
            delete w;
        siteManagerHooks() = SiteManagerHooks();
        MenuWindowTest::TearDown();
    }
    QString writePage(const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    struct LinkCase {
        const char *link, *status;  // no status: no row
    };
    // Check Links from the menu of site/page.html, a saved page that links to each case's link:
    // the check shows a row of the link and its status for each case that has a status.
    void checkLinks(const std::vector<LinkCase> &cases) {
        QByteArray links;
        QStringList expected;
        for (const LinkCase &c : cases) {
            links += QByteArray("<A HREF=\"") + c.link + "\">";
            if (c.status)
                expected << QString::fromLatin1(c.link) + " " + c.status;
        }
        writePage("site/page.html", "<TITLE>Here</TITLE>" + links);
        Form2 *page = savedPage("site/page.html");
        QStringList rows;
        whenDialogShows([&](QDialog &d) {
            auto *list = d.findChild<QTreeView *>("ListView1");
            ASSERT_TRUE(list);
            for (int i = 0; i < list->model()->rowCount(); ++i)
                rows << list->model()->index(i, 0).data().toString() + " " + list->model()->index(i, 1).data().toString();
            d.close();
        });
        item(page, "mnuVerifyLinks")->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !LongWork::any(); }, 60000));
        EXPECT_EQ(rows, expected);
    }
};

TEST_F(SiteManagerMenusTest, CheckLinksShowsTheSavedPagesLinksOverTheMainWindow) {
    writePage("there.html", "<TITLE>There</TITLE>");
    const QString path = writePage("page.html", "<TITLE>Here</TITLE><A HREF=\"there.html\"><A HREF=\"gone.html\">");
    Form2 *page = savedPage("page.html", "<A HREF=\"unsaved.html\">");
    // A long check lets the windows repaint as it goes, before its own window has shown.
    for (const bool turnsTheEventLoop : {false, true}) {
        SiteMngr::setYieldEveryStepForTest(turnsTheEventLoop);
        shown.clear();
        QStringList rows;
        QWidget *owner = nullptr;
        whenDialogShows([&](QDialog &d) {
            owner = d.parentWidget();
            auto *list = d.findChild<QTreeView *>("ListView1");
            ASSERT_TRUE(list);
            const QAbstractItemModel *shown = list->model();
            for (int i = 0; i < shown->rowCount(); ++i)
                rows << shown->index(i, 0).data().toString() + " " + shown->index(i, 1).data().toString() + " " +
                            shown->index(i, 2).data().toString();
            d.close();
        });
        // The check starts once the menu item has returned.
        item(page, "mnuVerifyLinks")->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !LongWork::any(); }, 60000));
        EXPECT_EQ(shown, QStringList{"SiteMngr"}) << turnsTheEventLoop;
        EXPECT_EQ(owner, frame) << turnsTheEventLoop;
        // The page as saved, not the editor's text.
        EXPECT_EQ(rows, (QStringList{"there.html OK There", "gone.html Broken Link "})) << turnsTheEventLoop;
        EXPECT_EQ(path, page->windowTitle()) << turnsTheEventLoop;
    }
}

// "//host/page" names another server's page, as a browser reads it, not a file of the site.
TEST_F(SiteManagerMenusTest, CheckLinksTakesAnAddressWithTwoSlashesForARemoteOne) {
    QDir(dir.path()).mkpath("site");
    checkLinks({{"//example.com/x.html", "Unverified remote link"},
                {"//example.com/x.html#part", "Unverified remote link"},  // never looked up as an anchor
                {"/x.html", "Broken Link"}});
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

// A page outside the site is read for the anchors linked in it, once, and never checked itself:
// its anchors are found or missing as inside the site, and what is no readable page defines none.
TEST_F(SiteManagerMenusTest, CheckLinksLooksForAnchorsInPagesOutsideTheSite) {
    QDir(dir.path()).mkpath("site");
    QDir(dir.path()).mkpath("mysite/folder.html");
    settings().WorkingDirectory = dir.filePath("site");
    writePage("mysite/index.html", "<TITLE>Theirs</TITLE><A NAME=\"here\"></A><A HREF=\"gone.html\">"
                                   "<!-- <A NAME=\"hidden\"> -->");
    writePage("mysite/about.html", "<H2 id=\"part\">About</H2>");
    PipeTrap pipe(dir.filePath("mysite/pipe.html"));
    ASSERT_TRUE(pipe.ok());
    // A plain file that exists and is readable by its permissions, but whose read fails (EIO).
    ASSERT_TRUE(QFile::link("/proc/self/mem", dir.filePath("mysite/unreadable.html")));
    const std::vector<LinkCase> cases = {
        {"../mysite/index.html#here", "OK"},              // a NAME
        {"../mysite/about.html#PART", "OK"},              // an ID, in any case
        {"../mysite/index.html#x0", "Broken Anchor"},
        {"../mysite/about.html#zz", "Broken Anchor"},
        {"../mysite/about.html#par", "Broken Anchor"},    // matched whole
        {"../mysite/index.html#hidden", "Broken Anchor"}, // inside a comment
        {"../mysite/pipe.html#a", "Broken Anchor"},       // a named pipe is no page
        {"../mysite/folder.html#a", "Broken Anchor"},     // a folder with no index.html
        {"../mysite/gone.html#a", "Broken Anchor"},
        {"../mysite/unreadable.html#a", nullptr},         // told once, however many links
        {"../mysite/unreadable.html#b", nullptr},
        {"../mysite/index.html", "OK"},                   // looked up, its own links never checked
    };
    checkLinks(cases);
    EXPECT_EQ(pipe.opened(), 0);
    EXPECT_EQ(messages.shown, QStringList{"Can't open file: " + dir.filePath("mysite/unreadable.html")});
}

// A page outside the site whose reading would never end (a file of /proc that says it is empty
// but reads on for 256 GiB) or that is larger than the most Pelorin reads is not read on: the
// check ends at once, and the user is told once of each, with why; its anchors are neither found
// nor missing. A large page within that limit is read for its anchors, wherever they stand in it.
TEST_F(SiteManagerMenusTest, CheckLinksReadsNoOutsidePagePastItsSizeOrTheLimit) {
    QDir(dir.path()).mkpath("site");
    QDir(dir.path()).mkpath("mysite");
    settings().WorkingDirectory = dir.filePath("site");
    ASSERT_TRUE(QFile::link(endlessFile(), dir.filePath("mysite/endless.html")));
    ASSERT_TRUE(QFile::link(sizelessFile(), dir.filePath("mysite/status.html")));
    ASSERT_TRUE(makeSparseFile(dir.filePath("mysite/large.html"), kLargestFileRead + 1));
    // Some megabytes of markup, anchors at its start, its middle and its end.
    QByteArray filler;
    for (int i = 0; filler.size() < 3 << 20; ++i)
        filler += "<P CLASS=\"row\">Row " + QByteArray::number(i) + " &amp; caf\xc3\xa9</P><!-- a <A NAME=\"no\"> -->\r\n";
    writePage("mysite/big.html", "<A NAME=\"first\">" + filler + "<H2 ID=\"caf\xc3\xa9\">" + filler + "<A NAME=\"last\">");
    const std::vector<LinkCase> cases = {
        {"../mysite/endless.html#a", nullptr},
        {"../mysite/status.html#a", nullptr},
        {"../mysite/large.html#a", nullptr},
        {"../mysite/big.html#first", "OK"},
        {"../mysite/big.html#caf%C3%A9", "OK"},
        {"../mysite/big.html#last", "OK"},
        {"../mysite/big.html#no", "Broken Anchor"},  // in a comment
    };
    checkLinks(cases);
    EXPECT_EQ(messages.shown,
              (QStringList{"Can't open file: " + dir.filePath("mysite/endless.html") + "\r\nIt holds more than its size says.",
                           "Can't open file: " + dir.filePath("mysite/status.html") + "\r\nIt holds more than its size says.",
                           "Can't open file: " + dir.filePath("mysite/large.html") + "\r\nIt is larger than 256 MB."}));
}

TEST_F(SiteManagerMenusTest, SiteManagerOpensModelessAndOpensPagesInTheEditor) {
    const QString path = writePage("page.html", "<P>page</P>");
    Form2 *page = newPage();
    item(page, "mnuSiteTarvish")->trigger();
    SiteMngr *w = SiteMngr::openWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    services().SelectedFilePath = path;
    w->mnuOpenEditor_Click();
    ASSERT_TRUE(activeForm2());
    EXPECT_EQ(activeForm2()->windowTitle(), path);
    // A second time it says so instead of opening another window.
    w->mnuOpenEditor_Click();
    EXPECT_EQ(messages.shown, QStringList{"Document is already open in Pelorin."});
}

// The site window's Edit > Global Replace opens the one global find and replace window, modal over
// the site window.
TEST_F(SiteManagerMenusTest, GlobalReplaceFromTheSiteWindowOpensModalOverIt) {
    Form2 *page = newPage();
    item(page, "mnuSiteTarvish")->trigger();
    SiteMngr *w = SiteMngr::openWindow();
    ASSERT_TRUE(w);
    QWidget *owner = nullptr;
    bool modal = false;
    whenDialogShows([&](QDialog &d) {
        owner = d.parentWidget();
        modal = d.isModal();
        d.close();
    });
    w->findChild<QAction *>("mnuGlobalReplace")->trigger();
    EXPECT_EQ(shown, QStringList{"GlobalReplace"});
    EXPECT_EQ(owner, w);
    EXPECT_TRUE(modal);
}

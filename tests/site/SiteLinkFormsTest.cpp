// The site window's checks over pages written the ways real pages write links: escaped examples,
// scripts, comments, queries that look like anchors, blanks around "=", empty links, character
// references and %XX escapes, and folders named without their "/".
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "platform/Prompts.h"
#include "site/SiteMngr.h"
#include "site/SitePage.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedPrompts.h"

namespace {

// The main page, with every form once; the pages it reaches; and what a browser makes of each.
void writeLinkFormsSite(const QString &folder) {
    // The tests below find each link by the first place its written text occurs in this page, so a
    // written form they quote must not appear earlier on the page.
    writeFile(folder + QStringLiteral("index.html"),
              "<HTML><HEAD><TITLE>Forms &#8212; home</TITLE>\r\n"
              "<style>a[href=\"styled.html\"] { color: red }</style></HEAD><BODY>\r\n"
              "<P>Write &lt;a href=\"/maps/imagemap1.map\"&gt; to link a map.</P>\r\n"
              "<a href=list.asp?name=intro>List</a> <A HREF=\"#intro\">Intro</A>\r\n"
              "<script>var id='menu'; document.write('<a href=\"ghost.html\">');</script><A HREF=\"#menu\">Menu</A>\r\n"
              "<!-- <a name=\"hidden\"></a> --><A HREF=\"#hidden\">1</A><A HREF=\"other.html#hidden\">2</A>\r\n"
              "<a name = \"spaced\"></a><A HREF=\"#spaced\">Spaced</A>\r\n"
              "<A TITLE=self HREF=\"\">Self</A><A HREF=\"?x=1\">Query</A>\r\n"
              "<A HREF=\"other.html&#35;sec\">Section</A><A HREF=\"my%20folder/a%20b.html\">Folder</A>\r\n"
              "<h2 id=\"caf\xc3\xa9\">Caf\xc3\xa9</h2><A HREF=\"#caf%C3%A9\">Cafe</A><A HREF=\"sub\">Sub</A>\r\n"
              "<A HREF=\"gone.html\">Gone</A><A HREF='single.html'>Single</A><A HREF=\"other.html\">Other</A>\r\n"
              "<IMG ALT=\"lost\" SRC=\"lost.gif\">\r\n"
              "</BODY></HTML>\r\n");
    // This page gives "sec" by ID and names "hidden" only inside a comment. As a result,
    // other.html#hidden is broken, while other.html&#35;sec resolves once its reference is
    // decoded.
    writeFile(folder + QStringLiteral("other.html"),
              "<HTML><HEAD><TITLE>Other &#8212; page</TITLE></HEAD><BODY>\r\n"
              "<!-- <a name=\"hidden\"></a> -->\r\n<h2 id=\"sec\">Section</h2>\r\n</BODY></HTML>\r\n");
    // The only way to reach this page is through %20 escapes in index.html, because its folder and
    // file names hold real blanks.
    writeFile(folder + QStringLiteral("my folder/a b.html"),
              "<HTML><HEAD><TITLE>Spaced out</TITLE></HEAD><BODY>\r\n"
              "<A HREF=\"../index.html#caf&eacute;\">Back</A>\r\n</BODY></HTML>\r\n");
    // This page answers the "sub" link, which is written without its "/", and the crawl lists it
    // by its file's full path.
    writeFile(folder + QStringLiteral("sub/index.html"),
              "<HTML><HEAD><TITLE>Sub</TITLE></HEAD><BODY><A HREF=\"../index.html#spaced\">Back</A></BODY></HTML>\r\n");
    // The link to this file carries a query, "?name=intro", and the crawl lists the file without
    // it.
    writeFile(folder + QStringLiteral("list.asp"), "<HTML><HEAD><TITLE>List</TITLE></HEAD></HTML>\r\n");
}

// Each test gets a fresh temporary folder holding the forms site and a reset program state.
class SiteLinkFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing "/" matters because page names are joined straight onto this folder here
        // and in at().
        folder = dir.path() + QStringLiteral("/forms/");
        writeLinkFormsSite(folder);
        // The state is reset after the site is written, so the window's working folder is the new
        // site.
        resetSiteWindowState(folder);
    }
    void TearDown() override {
        // A test that turned per-step yielding on must not leave it on for the next test.
        SiteMngr::setYieldEveryStepForTest(false);
        // The window is guarded by a QPointer, which is null once the window has been deleted, so
        // only a live window is closed here.
        if (window)
            closeAndDelete(window);
    }
    // The window for a whole site with `page` picked in its file list.
    SiteMngr *siteWindow(const QString &pane, const QString &page) {
        SiteMngr::showForSite(nullptr);
        window = SiteMngr::openWindow();
        window->setPaneFolder(pane);
        const auto items = window->File1->findItems(page, Qt::MatchExactly);
        // EXPECT rather than ASSERT is used because gtest's ASSERT macros only work in functions
        // returning void. A missing page therefore fails the test but leaves nothing picked.
        EXPECT_EQ(items.size(), 1) << page.toStdString();
        if (!items.isEmpty())
            window->File1->setCurrentItem(items.first());
        return window;
    }
    static void closeAndDelete(QWidget *w) {
        w->close();
        // Running the posted deferred deletions now means anything the close scheduled with
        // deleteLater is gone before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The rows the result list shows, as describeRow() writes them.
    static QStringList shownRows(const SiteMngr &w) {
        // The model is read directly rather than through describeRow, so the test sees exactly
        // what the list shows.
        const QAbstractItemModel *m = w.ListView1->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << QStringLiteral("%1 | %2 | %3 | %4 | icon %5")
                       .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                            m->index(r, 2).data().toString(), m->index(r, 3).data().toString())
                       .arg(m->index(r, 0).data(Qt::UserRole).toInt());
        return out;
    }
    // The text location of a value: `written` is the page's text up to and including the
    // character that ends the value.
    QString at(const QString &written, const QString &page = QStringLiteral("index.html")) const {
        // The page is read the way the program reads it, so the offset counts characters of the
        // loaded text rather than bytes.
        QString text;
        loadSitePage(folder + page, text);
        // indexOf takes the first match. For example, written "<HTML>" at the page's start gives
        // found 0 and the result "6".
        const qsizetype found = text.indexOf(written);
        // When the text is missing, found is -1 and the test fails here, though a number is still
        // returned.
        EXPECT_GE(found, 0) << written.toStdString();
        return QString::number(found + written.size());
    }

    QTemporaryDir dir;
    QString folder;
    QPointer<SiteMngr> window;
};

// Command2 runs Check Site from the picked page. In this mode the list holds only the failures,
// each naming the page it is on and leaving the location blank.
TEST_F(SiteLinkFormsTest, CheckSiteReportsWhatABrowserWouldFindBroken) {
    ScriptedPrompts messages;
    SiteMngr *w = siteWindow(folder, QStringLiteral("index.html"));
    w->Command2->click();
    const QString home = folder + QStringLiteral("index.html");
    const QStringList expected{
        "#intro | Broken Anchor | " + home + " |  | icon 2",             // "name=intro" is the link's query
        "#menu | Broken Anchor | " + home + " |  | icon 2",              // "id='menu'" is script text
        "#hidden | Broken Anchor | " + home + " |  | icon 2",            // commented out here
        "other.html#hidden | Broken Anchor | " + home + " |  | icon 2",  // and there alike
        "gone.html | Broken Link | " + home + " |  | icon 2",
        "single.html | Broken Link | " + home + " |  | icon 2",          // single quotes are read too
        "lost.gif | Missing Image | " + home + " |  | icon 4",            // SRC after another attribute
    };
    EXPECT_EQ(shownRows(*w), expected);
    // The folder and the %XX-escaped page are crawled, once each, by their files' real names.
    EXPECT_EQ(w->pagesInSite(), (QStringList{home, folder + "list.asp", folder + "my folder/a b.html", folder + "sub/index.html",
                                             folder + "other.html"}));
    // The error count equals the seven rows above.
    EXPECT_EQ(w->Label4->text(), QStringLiteral(" 7 Errors in Site"));
    // The page count equals the five entries in pagesInSite.
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Number of page in site:  5"));
    // Nothing the page only shows as text or keeps in a script or style is logged either.
    const QByteArray report = fileBytes(folder + QStringLiteral("LinkReport.txt"));
    for (const char *never : {"imagemap1.map", "ghost.html", "styled.html", "commented"})
        EXPECT_FALSE(report.contains(never)) << never;
    // The report indents each link by ten blanks and ends the line with CR LF.
    EXPECT_TRUE(report.contains("          other.html&#35;sec\r\n"));  // logged as written
    // The scripted prompts record every message box; the completion notice must be the only one.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Web site analysis is complete.")));
    // The next check names the last page's title as a reader sees it.
    w->Command2->click();
    // The title's &#8212; reference is shown decoded as the character it names.
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Site Tarvish - Other \u2014 page"));
}

// A page analysis lists every link on the page, including those that are OK, and gives each one
// its text location. The title column is filled only for some targets, as the expected rows show.
TEST_F(SiteLinkFormsTest, ClickingThePageAnalysesItsLinksAsABrowserReadsThem) {
    ScriptedPrompts messages;
    SiteMngr *w = siteWindow(folder, QStringLiteral("index.html"));
    w->File1_Click();
    const QString home = QString::fromUtf8("Forms \u2014 home");
    const QStringList expected{
        "list.asp?name=intro | OK |  | " + at("href=list.asp?name=intro>") + " | icon 1",
        "#intro | Broken Anchor |  | " + at("HREF=\"#intro\"") + " | icon 2",
        "#menu | Broken Anchor |  | " + at("HREF=\"#menu\"") + " | icon 2",
        "#hidden | Broken Anchor |  | " + at("HREF=\"#hidden\"") + " | icon 2",
        "other.html#hidden | Broken Anchor |  | " + at("HREF=\"other.html#hidden\"") + " | icon 2",
        "#spaced | OK |  | " + at("HREF=\"#spaced\"") + " | icon 1",
        " | OK | " + home + " | " + at("self HREF=\"\"") + " | icon 1",  // the page itself
        "?x=1 | OK | " + home + " | " + at("HREF=\"?x=1\"") + " | icon 1",
        "other.html&#35;sec | OK |  | " + at("HREF=\"other.html&#35;sec\"") + " | icon 1",
        "my%20folder/a%20b.html | OK | Spaced out | " + at("HREF=\"my%20folder/a%20b.html\"") + " | icon 1",
        "#caf%C3%A9 | OK |  | " + at("HREF=\"#caf%C3%A9\"") + " | icon 1",
        "sub | OK |  | " + at("HREF=\"sub\"") + " | icon 1",
        "gone.html | Broken Link |  | " + at("HREF=\"gone.html\"") + " | icon 2",
        "single.html | Broken Link |  | " + at("HREF='single.html'") + " | icon 2",
        "other.html | OK | " + QString::fromUtf8("Other \u2014 page") + " | " + at("HREF=\"other.html\"") + " | icon 1",
        "lost.gif | Missing Image |  | " + at("SRC=\"lost.gif\"") + " | icon 4",
    };
    EXPECT_EQ(shownRows(*w), expected);
    // In a page analysis, Label4 holds the page's decoded title instead of an error count.
    EXPECT_EQ(w->Label4->text(), home);
    // A page analysis shows no message box.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(SiteLinkFormsTest, ThePageCheckEndsCommentsAndScriptsWhereABrowserEndsThem) {
    writeFile(folder + QStringLiteral("edges.html"),
              "<HTML><HEAD><TITLE>Edges</TITLE></HEAD><BODY>\r\n"
              "<!-- an old note --!><A HREF=\"after-comment.html\">1</A>\r\n"
              "<script><!--\r\ndocument.write('<script src=\"x.js\"></script><a href=\"scripted.html\">');\r\n"
              "//--></script><A HREF=\"after-script.html\">2</A>\r\n"
              "<script>x</\xc5\xbf" "cript><a href=\"in-script.html\"></script>\r\n"
              "<image src=\"pic.gif\">\r\n"
              "</BODY></HTML>\r\n");
    ScriptedPrompts messages;
    SiteMngr *w = siteWindow(folder, QStringLiteral("edges.html"));
    w->File1_Click();
    const QStringList expected{
        "after-comment.html | Broken Link |  | " + at("HREF=\"after-comment.html\"", "edges.html") + " | icon 2",
        "after-script.html | Broken Link |  | " + at("HREF=\"after-script.html\"", "edges.html") + " | icon 2",
        "pic.gif | Missing Image |  | " + at("src=\"pic.gif\"", "edges.html") + " | icon 4",
    };
    EXPECT_EQ(shownRows(*w), expected);
}

// "//host/page" is another server's page, as in a browser: checked as remote, never crawled.
TEST_F(SiteLinkFormsTest, AnAddressThatStartsWithTwoSlashesIsRemote) {
    // The first four forms all reach another server: two slashes, two backslashes,
    // slash-backslash, and a reference that decodes to "/". The fifth link starts from the site's
    // root.
    writeFile(folder + QStringLiteral("remote.html"),
              "<HTML><HEAD><TITLE>Remote</TITLE></HEAD><BODY>\r\n"
              "<A HREF=\"//example.com/x.html\">1</A><A HREF=\"\\\\example.com\\x.html\">2</A>\r\n"
              "<A HREF=\"/\\example.com/x.html\">3</A><A HREF=\"&#47;/example.com/x.html\">4</A>\r\n"
              "<A HREF=\"/x.html\">5</A>\r\n</BODY></HTML>\r\n");
    ScriptedPrompts messages;
    SiteMngr *w = siteWindow(folder, QStringLiteral("remote.html"));
    w->File1_Click();
    const QStringList checked{
        "//example.com/x.html | Unverified remote link |  | " + at("HREF=\"//example.com/x.html\"", "remote.html") +
            " | icon 5",
        "\\\\example.com\\x.html | Unverified remote link |  | " +
            at("HREF=\"\\\\example.com\\x.html\"", "remote.html") + " | icon 5",
        "/\\example.com/x.html | Unverified remote link |  | " + at("HREF=\"/\\example.com/x.html\"", "remote.html") +
            " | icon 5",
        "&#47;/example.com/x.html | Unverified remote link |  | " +
            at("HREF=\"&#47;/example.com/x.html\"", "remote.html") + " | icon 5",
        "/x.html | Broken Link |  | " + at("HREF=\"/x.html\"", "remote.html") + " | icon 2",  // from the site's root
    };
    EXPECT_EQ(shownRows(*w), checked);
    // Check Site gives remote links no row, so only the broken root link remains.
    w->Command2->click();
    const QString remote = folder + QStringLiteral("remote.html");
    EXPECT_EQ(shownRows(*w), QStringList{"/x.html | Broken Link | " + remote + " |  | icon 2"});
    // remote.html is the only page crawled, because none of its links reaches another page in the
    // site.
    EXPECT_EQ(w->pagesInSite(), QStringList{remote});
}

// Answers each real message box as it opens, noting its text and the window it stands over.
class BoxWatcher : public QObject {
public:
    // Each Box records a message box's text and the widget it was shown over. The QPointer reads
    // null if that widget is deleted.
    struct Box {
        QString text;
        QPointer<QWidget> over;
    };
    // The prompts in use are kept so the destructor can restore them. Passing null makes the
    // program show real QMessageBoxes.
    BoxWatcher() : previous(&prompts()) {
        setPrompts(nullptr);  // the real boxes
        // A modal box runs its own event loop, and that loop still delivers this timer's ticks.
        // This is how boxes shown from inside a click() call get seen and answered.
        connect(&timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxes << Box{box->text(), box->parentWidget()};
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(10);
    }
    ~BoxWatcher() override { setPrompts(previous); }
    QList<Box> boxes;

private:
    Prompts *previous;
    QTimer timer;
};

// The main window is made the prompts' parent, so a box that ignores the site window would show up
// over it.
TEST_F(SiteLinkFormsTest, TheSiteWindowsMessageBoxesStandOverItNotOverTheMainWindow) {
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("mainWindow"));
    mainWindow.show();
    setPromptsParent(&mainWindow);
    SiteMngr *w = siteWindow(folder, QStringLiteral("index.html"));
    w->show();
    {
        BoxWatcher watcher;
        w->Command2->click();
        // A broken row names no file: viewing it says so.
        w->ListView1->setCurrentIndex(w->ListView1->model()->index(0, 0));
        w->ListView1_DblClick();
        // The two boxes are the completion notice and the viewer's refusal.
        ASSERT_EQ(watcher.boxes.size(), 2);
        EXPECT_TRUE(watcher.boxes[0].text.startsWith(QStringLiteral("Web site analysis is complete.")));
        EXPECT_EQ(watcher.boxes[1].text, QStringLiteral("File does not exist."));
        for (const BoxWatcher::Box &box : watcher.boxes)
            EXPECT_EQ(box.over.data(), static_cast<QWidget *>(w)) << box.text.toStdString();
    }
    // The parent is cleared before the local main window is destroyed, so later tests do not reach
    // a dead widget.
    setPromptsParent(nullptr);
}

TEST_F(SiteLinkFormsTest, CancelTellsHowManyPagesWereCheckedAndNotThatTheCheckIsDone) {
    ScriptedPrompts messages;
    const QString generated = dir.path() + QStringLiteral("/generated/");
    writeGeneratedSite(generated, 60);
    // With per-step yielding on, checkStepped fires at each step of the crawl, and the connection
    // below reacts to it.
    SiteMngr::setYieldEveryStepForTest(true);
    SiteMngr *w = siteWindow(generated, QStringLiteral("index.html"));
    // Cancel as the third page after the main page begins: the main page and two more are checked.
    QStringList pagesBegun;
    QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
        const QString page = w->Label3->text();
        // Label3 names the page being checked over many steps. Each page is counted once, and
        // empty text or paths outside the generated site are ignored.
        if (page.isEmpty() || !page.startsWith(generated) || pagesBegun.contains(page))
            return;
        pagesBegun << page;
        if (pagesBegun.size() == 3)
            w->cmdCancelCheck->click();
    });
    w->Command2->click();
    EXPECT_EQ(pagesBegun.size(), 3);
    // pagesInSite counts pages as they are queued, not as they are checked.
    EXPECT_GT(w->pagesInSite().size(), 3);  // queued, most of them never reached
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Number of pages checked before Cancel:  3"));
    EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("Check Site cancelled."));
    // A cancelled check shows no completion message box.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

}  // namespace

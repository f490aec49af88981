#include <QFile>
#include <QTreeView>
#include <QtTest/QTest>

#include "mainwindow/ProgramWiring.h"
#include "platform/LongWork.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteMngr.h"
#include "support/MenuWindowFixture.h"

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

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "document/RecentListsMenus.h"
#include "mainwindow/DirList.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/FileList.h"
#include "platform/LongWork.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/Settings.h"
#include "support/UserKeys.h"
#include "support/WaitingPagesFixture.h"

// Requests asked for while page A loads keep what the user chose as they asked: the file-list
// entries, the recent file. An open changes no page: it waits its turn and then runs, whichever
// page is in front by then, even once Esc has stopped the load it waited for.
namespace {

class WaitedRequests : public WaitingCommands {
protected:
    void SetUp() override {
        WaitingCommands::SetUp();
        settings().ColorTagsOn = 0;
        settings().RecentFileCount = 4;
        for (const char *name : {"c.htm", "d.htm", "e.htm"})
            writeFile(dir.filePath(QLatin1String(name)), "<html><body>" + QByteArray(name) + "</body></html>\n");
        frame->TabStrip1->setCurrentIndex(0);
    }

public:
    static QListWidgetItem *entry(const char *name) {
        const QList<QListWidgetItem *> found = fileBrowser()->File1->findItems(QLatin1String(name), Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A click on the entry, which makes it the one selected.
    static void click(const char *name) {
        QListWidgetItem *item = entry(name);
        ASSERT_NE(item, nullptr) << name;
        QListWidget *list = item->listWidget();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static void doubleClick(const char *name) {
        click(name);
        QListWidgetItem *item = entry(name);
        QListWidget *list = item->listWidget();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // The entry clicked, then "Open file(s)..." chosen from the menu a right click on it pops up.
    static void openByMenu(const char *name) {
        click(name);
        QListWidgetItem *item = entry(name);
        QListWidget *list = item->listWidget();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(item).center());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == QLatin1String("mnuRightFileMenu")) << "no file-list menu";
        clickMenuItem(menu, "mnuRightFileOpen");
        EXPECT_FALSE(menu->isVisible());
    }
    // The pages opened from the folder's one-letter files, in the Window list's order.
    static QStringList opened() {
        QStringList names;
        for (Form2 *page : openDocumentWindows()) {
            const QString name = QFileInfo(page->Caption()).fileName();
            if (name.size() == 5)
                names << name;
        }
        return names;
    }
    // Something in the status bar says a command or request was not run.
    bool toldNotRun() const { return frame->statusMessage().contains(QLatin1String("not run")); }
    // The folder's files `names` as the recent files, shown in every window's File menu.
    QStringList storeRecentFiles(const QList<const char *> &names) const {
        QStringList paths;
        for (const char *name : names) {
            paths << dir.filePath(QLatin1String(name));
            SettingsStore::save(Section::Startup, Key::RecentFile(int(paths.size())), paths.last());
        }
        LoadRecentFileMenus();
        return paths;
    }
    // The first `count` recent files `window`'s File menu lists ("-" for an item not shown).
    static QStringList recentFilesIn(QWidget *window, int count) {
        QStringList shown;
        for (int n = 1; n <= count; ++n) {
            QAction *item = windowMenuItem(window, QStringLiteral("mnuRecentFile"), n);
            shown << (item && item->isVisible() ? recentItemPath(item) : QStringLiteral("-"));
        }
        return shown;
    }
    // A opened with Ctrl+O typed into B as the window system hands keys over: A goes in while the
    // key is handled, as it does for the user. `during` runs at the first turn of the event loop
    // while A goes in, handed A's window. Returns once all is over.
    void openByKeys(const std::function<void(Form2 *)> &during) {
        dialogs.openAnswers << QStringList{path};
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, frame, [&] {
            Form2 *a = pageOf(path);
            if (!a || !a->RichTextBox1->isHidden())
                return;
            turn.stop();
            ++duringRan;
            during(a);
        });
        turn.start();
        queueKey(Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return duringRan > 0; }, 10000)) << "A never went in";
        settle();
        turn.stop();
    }
    // Page B, typed into, with the file list showing the test's folder.
    Form2 *smallPageBesideTheFiles() {
        freshFiles();
        Form2 *b = typedIntoSmallPage();
        fileBrowser()->Dir1->setPath(dir.path());
        return b;
    }
};

// The page going in has a File menu like every other page's: its recent files are there from the
// start.
TEST_F(WaitedRequests, TheLoadingPagesFileMenuListsTheRecentFiles) {
    Form2 *b = smallPageBesideTheFiles();
    ASSERT_NE(b, nullptr);
    const QStringList recent = storeRecentFiles({"d.htm", "e.htm"});
    ASSERT_EQ(recentFilesIn(b, 2), recent);
    QStringList listedWhileLoading;
    duringRan = 0;
    open(path, b, [&](Form2 *a) { listedWhileLoading = recentFilesIn(a, 2); });
    settle();
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(listedWhileLoading, recent);
}

// The side panel's "Open file(s)..." opens the entries selected at the click: a click on another
// entry afterwards changes nothing, two different requests each open their file, in order, and
// the same one asked again opens it once.
TEST_F(WaitedRequests, TheFileListsOpenKeepsTheEntriesSelectedAtTheClick) {
    const struct {
        const char *name;
        std::function<void()> during;
        QStringList opened;
    } cases[] = {
        {"C by the menu, then a click on E", [] { openByMenu("c.htm"); click("e.htm"); }, {"c.htm"}},
        {"C, then D, each by the menu", [] { openByMenu("c.htm"); openByMenu("d.htm"); }, {"c.htm", "d.htm"}},
        {"C by the menu twice", [] { openByMenu("c.htm"); openByMenu("c.htm"); }, {"c.htm"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form2 *b = smallPageBesideTheFiles();
        ASSERT_NE(b, nullptr);
        duringRan = 0;
        open(path, b, [&](Form2 *) { c.during(); });
        settle();
        EXPECT_EQ(duringRan, 1);
        EXPECT_EQ(opened(), c.opened);
        EXPECT_FALSE(toldNotRun()) << frame->statusMessage().toStdString();
        expectSmallPageUntouched(b);
    }
}

// A recent file chosen while A loads is the file the item named then, though A's own open, over
// before it runs, puts A first in the list.
TEST_F(WaitedRequests, ARecentFileChosenDuringALoadOpensTheFileItNamed) {
    Form2 *b = smallPageBesideTheFiles();
    ASSERT_NE(b, nullptr);
    storeRecentFiles({"d.htm", "e.htm"});
    duringRan = 0;
    open(path, b, [&](Form2 *) {
        QMenu *file = openWithMouse(frame, "FileMenu");
        ASSERT_NE(file, nullptr);
        clickMenuItem(file, "mnuRecentFile(1)");
    });
    settle();
    EXPECT_EQ(duringRan, 1);
    EXPECT_EQ(opened(), QStringList{QStringLiteral("d.htm")});
    ASSERT_NE(pageOf(path), nullptr);
    EXPECT_FALSE(toldNotRun()) << frame->statusMessage().toStdString();
    expectSmallPageUntouched(b);
}

// Esc stops A's load, and A goes: an open asked for meanwhile, which never depended on A, still
// runs, and nothing says it was not.
TEST_F(WaitedRequests, AnOpenAskedDuringALoadRunsOnceEscHasStoppedIt) {
    const QString c = dir.filePath(QStringLiteral("c.htm"));
    const struct {
        const char *name;
        std::function<void()> ask;
    } cases[] = {
        {"C double-clicked in the file list", [] { doubleClick("c.htm"); }},
        {"C opened by the file list's menu", [] { openByMenu("c.htm"); }},
        {"Ctrl+O", [this, c] {
             dialogs.openAnswers << QStringList{c};
             ASSERT_TRUE(typeKey(Qt::Key_O, Qt::ControlModifier));
         }},
        {"File > Recent 1", [this] {
             storeRecentFiles({"c.htm"});
             QMenu *file = openWithMouse(frame, "FileMenu");
             ASSERT_NE(file, nullptr);
             clickMenuItem(file, "mnuRecentFile(1)");
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        Form2 *b = smallPageBesideTheFiles();
        ASSERT_NE(b, nullptr);
        frame->setStatusMessage(QString());
        duringRan = 0;
        openByKeys([&](Form2 *) {
            k.ask();
            ASSERT_TRUE(typeKey(Qt::Key_Escape));
        });
        EXPECT_EQ(duringRan, 1);
        EXPECT_EQ(pageOf(path), nullptr) << "A stayed open";
        EXPECT_EQ(opened(), QStringList{QStringLiteral("c.htm")});
        EXPECT_TRUE(dialogs.openAnswers.isEmpty()) << "no Open dialog came";
        dialogs.openAnswers.clear();
        EXPECT_FALSE(toldNotRun()) << frame->statusMessage().toStdString();
        expectSmallPageUntouched(b);
    }
}

// The toolbar's Open is an open as File > Open is: asked for during A's load, with B brought to
// the front by Ctrl+Tab meanwhile (the wait one the user saw), its dialog still comes once A is whole.
TEST_F(WaitedRequests, TheToolbarsOpenRunsWhicheverPageIsInFront) {
    const QString c = dir.filePath(QStringLiteral("c.htm"));
    const auto toolbarButton = [this] {
        QAction *open = frame->findChild<QAction *>(QStringLiteral("tbrFile_Open"));
        ASSERT_NE(open, nullptr);
        QWidget *button = nullptr;
        for (QToolBar *bar : frame->findChildren<QToolBar *>())
            if (QWidget *w = bar->widgetForAction(open))
                button = w;
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const struct {
        const char *name;
        std::function<void()> ask;
    } cases[] = {
        {"the toolbar's Open", toolbarButton},
        {"Ctrl+O", [] { ASSERT_TRUE(typeKey(Qt::Key_O, Qt::ControlModifier)); }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        Form2 *b = smallPageBesideTheFiles();
        ASSERT_NE(b, nullptr);
        frame->setStatusMessage(QString());
        duringRan = 0;
        open(path, b, [&](Form2 *) {
            dialogs.openAnswers << QStringList{c};
            k.ask();
            noteWaitSeen();
            queueKey(Qt::Key_Tab, Qt::ControlModifier);
        });
        settle();
        EXPECT_EQ(duringRan, 1);
        EXPECT_TRUE(dialogs.openAnswers.isEmpty()) << "no Open dialog came";
        dialogs.openAnswers.clear();
        EXPECT_EQ(opened(), QStringList{QStringLiteral("c.htm")});
        EXPECT_EQ(activeForm2(), pageOf(c));
        EXPECT_FALSE(toldNotRun()) << frame->statusMessage().toStdString();
        expectSmallPageUntouched(b);
    }
}

}  // namespace

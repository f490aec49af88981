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

}  // namespace

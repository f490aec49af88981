#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QHeaderView>
#include <QScrollBar>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "SiteFixture.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "platform/RichTextBox.h"
#include "site/QuickView.h"
#include "site/SiteCrawl.h"
#include "site/SiteFiles.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteManagerState.h"
#include "site/SiteMngr.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedPrompts.h"

namespace {

class SiteMngrTest : public ::testing::Test {
protected:
    void SetUp() override { resetSiteWindowState(site.site()); }
    void TearDown() override {
        SiteMngr::setYieldEveryStepForTest(false);
        siteManagerHooks() = SiteManagerHooks();
    }
    // The window for a whole site, its pane in the fixture's folder.
    SiteMngr *siteWindow() {
        SiteMngr::showForSite(nullptr);
        SiteMngr *w = SiteMngr::openWindow();
        w->setPaneFolder(site.site());
        return w;
    }
    static void pick(SiteMngr *w, const QString &name) {
        const auto items = w->File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        w->File1->setCurrentItem(items.first());
    }
    // Writes a page into the site and views it with Quick View's command, closing the view at once.
    void quickViewPage(const QString &name, const QByteArray &bytes) {
        QFile f(site.page(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        SiteMngr *w = siteWindow();
        services().SelectedFilePath = site.page(name);
        QTimer::singleShot(0, [] {
            if (QWidget *view = QApplication::activeModalWidget())
                view->close();
        });
        w->mnuQuickView_Click();
        closeAndDelete(w);
    }
    static void closeAndDelete(QWidget *w) {
        QPointer<QWidget> p(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(p.isNull());
    }
    // What the result list shows in a row's column.
    static QVariant cell(const SiteMngr &w, int row, int column, int role = Qt::DisplayRole) {
        return w.ListView1->model()->index(row, column).data(role);
    }
    static int rowCount(const SiteMngr &w) { return w.ListView1->model()->rowCount(); }
    static QString header(const SiteMngr &w, int column) {
        return w.ListView1->model()->headerData(column, Qt::Horizontal).toString();
    }
    // A shown row as describeRow() writes one.
    static QString shownRow(const SiteMngr &w, int i) {
        return QStringLiteral("%1 | %2 | %3 | %4 | icon %5")
            .arg(cell(w, i, 0).toString(), cell(w, i, 1).toString(), cell(w, i, 2).toString(), cell(w, i, 3).toString())
            .arg(cell(w, i, 0, Qt::UserRole).toInt());
    }
    static QStringList rowTexts(const SiteMngr &w) {
        QStringList out;
        for (int i = 0; i < rowCount(w); ++i)
            out << cell(w, i, 0).toString() + QStringLiteral(" | ") + cell(w, i, 1).toString();
        return out;
    }
    SiteFixture site;
    ScriptedPrompts messages;
};

TEST_F(SiteMngrTest, PageModeOpensWithThePageAnalysedAndNoPane) {
    siteManagerState().SiteMode = 0;
    siteManagerState().SkipPageAnalysis = 0;
    services().SelectedFilePath = site.page("index.html");
    services().SelectedFolder = site.site();
    SiteMngr w;
    EXPECT_TRUE(w.Picture3->isHidden());
    EXPECT_TRUE(w.Picture2->isHidden());
    EXPECT_FALSE(w.mnuFunctions->menuAction()->isVisible());
    EXPECT_EQ(w.width(), twipsToPixelsX(7415));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Site Tarvish"));
    const QStringList rows = rowTexts(w);
    ASSERT_EQ(rows.size(), 28);
    EXPECT_EQ(rows.first(), QStringLiteral("#top | OK"));
    EXPECT_EQ(rows.last(), QStringLiteral("images/logo.gif | OK"));
    EXPECT_EQ(header(w, 2), QStringLiteral("Title"));
    EXPECT_EQ(w.Label3->text(), site.page("index.html"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Fixture home"));
    const qint64 size = QFileInfo(site.page("index.html")).size();
    EXPECT_EQ(w.Label9->text(), signedNumberText(size) + QStringLiteral(" bytes"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("Document weight (file size including images, etc.):  ") +
                                    QString::number(size + 3 * 43) + QStringLiteral(" bytes"));
    EXPECT_EQ(w.Label12->text(), QStringLiteral(" 0 minutes  0 seconds"));
    EXPECT_EQ(w.StatusBar1->currentMessage(), QString());
    EXPECT_FALSE(w.checkInProgress());
    EXPECT_EQ(w.lastCheckKind(), QString());
    EXPECT_EQ(siteManagerState().ParsedPageTitle, QStringLiteral("Fixture home"));
    w.close();
    // Page mode neither reads nor writes the site window's layout.
    EXPECT_FALSE(SettingsStore::contains(Section::SiteTarvish, Key::LeftXCoord));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

// The page analysed as the window opens shows its titles across the list's width, as a later
// analysis does (or wider, where a value needs more room); the text location lies beyond.
TEST_F(SiteMngrTest, TheTitleColumnFillsTheShownListFromTheStart) {
    siteManagerState().SiteMode = 0;
    siteManagerState().SkipPageAnalysis = 0;
    services().SelectedFilePath = site.page("index.html");
    services().SelectedFolder = site.site();
    SiteMngr w;
    w.show();
    QCoreApplication::processEvents();
    const QTreeView *list = w.ListView1;
    EXPECT_GE(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), list->viewport()->width());
    EXPECT_GE(list->columnWidth(2), list->viewport()->width() - list->columnWidth(0) - list->columnWidth(1));
    w.close();
}

TEST_F(SiteMngrTest, SiteModeStartsAtThreeQuartersOfTheScreenAndKeepsItsLayout) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    SiteMngr *w = siteWindow();
    EXPECT_FALSE(w->Picture3->isHidden());
    EXPECT_TRUE(w->mnuFunctions->menuAction()->isVisible());
    EXPECT_EQ(w->width(), int(screen.width() * 0.75));
    EXPECT_EQ(w->height(), int(screen.height() * 0.75));
    w->move(screen.left() + twipsToPixelsX(1155), screen.top());
    closeAndDelete(w);
    const QString left = SettingsStore::get(Section::SiteTarvish, Key::LeftXCoord);
    EXPECT_TRUE(left.startsWith(QLatin1Char(' '))) << left.toStdString();  // signed number text
    EXPECT_NEAR(leadingNumber(left), 1155, 15);
    for (const QString &key : {Key::LeftYCoord, Key::WindowXSize, Key::WindowYSize, Key::FileListWidth, Key::File1Top})
        EXPECT_TRUE(SettingsStore::contains(Section::SiteTarvish, key)) << key.toStdString();

    SettingsStore::save(Section::SiteTarvish, Key::WindowXSize, QStringLiteral("5001"));
    SettingsStore::save(Section::SiteTarvish, Key::WindowYSize, QStringLiteral("6000"));
    SettingsStore::save(Section::SiteTarvish, Key::FileListWidth, QStringLiteral(" 3000"));
    SettingsStore::save(Section::SiteTarvish, Key::File1Top, QStringLiteral(" 2500"));
    w = siteWindow();
    EXPECT_EQ(w->width(), twipsToPixelsX(5001));
    EXPECT_EQ(w->height(), twipsToPixelsY(6000));
    EXPECT_NEAR(w->Vsplitter->sizes().first(), twipsToPixelsX(3000), 2);
    EXPECT_NEAR(w->File1->mapTo(w->Picture3, QPoint(0, 0)).y(), twipsToPixelsY(2500), 2);
    closeAndDelete(w);
    // Read back as they were stored.
    EXPECT_NEAR(leadingNumber(SettingsStore::get(Section::SiteTarvish, Key::File1Top)), 2500, 30);
    EXPECT_NEAR(leadingNumber(SettingsStore::get(Section::SiteTarvish, Key::FileListWidth)), 3000, 30);
    EXPECT_NEAR(leadingNumber(SettingsStore::get(Section::SiteTarvish, Key::WindowXSize)), 5001, 30);
}

// The names of the folders the folder list shows under `parent`, in its order.
QStringList shownFolders(const QFileSystemModel &model, const QModelIndex &parent) {
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.fileName(model.index(row, 0, parent));
    return names;
}

// Waits until the folder list has read in the folders on the way to the pane folder: each folder
// from the root down to the pane folder's parent shows every folder it holds on disk (by the
// list's own filter) that was there as the wait began and is there still, in the list's order
// (names compared as numbers where they hold digits, letters in either case alike). Folders that
// other programs add or remove meanwhile neither hold the wait up nor end it. Returns what the
// list still lacks when it does not get there (the bound only guards against a hang).
QStringList waitForFolders(SiteMngr *w) {
    const QFileSystemModel &model = *w->findChild<QFileSystemModel *>();
    QStringList way;  // from the root down
    for (QDir up(w->paneFolder()); up.cdUp();)
        way.prepend(up.path());
    const auto onDisk = [&](const QString &folder) {
        const QStringList names = QDir(folder).entryList(model.filter(), QDir::NoSort);
        return QSet<QString>(names.begin(), names.end());
    };
    QHash<QString, QSet<QString>> atStart;
    for (const QString &folder : way)
        atStart[folder] = onDisk(folder);
    QCollator order;
    order.setNumericMode(true);
    order.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList lacking;
    const auto settled = [&] {
        lacking.clear();
        for (const QString &folder : way) {
            const QStringList shown = shownFolders(model, model.index(folder));
            QStringList missing = ((atStart[folder] & onDisk(folder)) - QSet<QString>(shown.begin(), shown.end())).values();
            missing.sort();
            if (!missing.isEmpty())
                lacking << folder + QStringLiteral(" without ") + missing.join(QStringLiteral(", "));
            for (int i = 1; i < shown.size(); ++i)
                if (order.compare(shown[i - 1], shown[i]) > 0) {
                    lacking << folder + QStringLiteral(" unsorted at ") + shown[i];
                    break;
                }
        }
        return lacking.isEmpty();
    };
    (void)QTest::qWaitFor(settled, 60000);
    return lacking;
}

// True when the icon and name of the folder list's current folder lie wholly in sight.
testing::AssertionResult currentFolderNameInSight(QTreeView *tree) {
    const QRect row = tree->visualRect(tree->currentIndex());
    const QRect name(row.topLeft(), QSize(tree->sizeHintForIndex(tree->currentIndex()).width(), row.height()));
    if (tree->viewport()->rect().contains(name))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "name at " << name.x() << ".." << name.right() << ", " << name.y()
                                       << " in a view " << tree->viewport()->width() << " wide";
}

// The folder list opens on the working folder and keeps it in sight while the folders above it
// are still being read in: its icon and name (the row runs on as wide as the widest folder name).
TEST_F(SiteMngrTest, TheFolderListShowsTheWorkingFolder) {
    SiteMngr *w = siteWindow();
    w->show();
    const QModelIndex current = w->Dir1->currentIndex();
    ASSERT_TRUE(current.isValid());
    ASSERT_EQ(waitForFolders(w), QStringList());
    EXPECT_TRUE(currentFolderNameInSight(w->Dir1));
    closeAndDelete(w);
}

// A folder many levels deep is brought into sight sideways too: its name, not only the column's
// left edge, which lies far to the left of its row.
TEST_F(SiteMngrTest, TheFolderListShowsADeepFolder) {
    QString folder = site.site();
    for (int level = 0; level < 30; ++level)
        folder += QStringLiteral("level%1/").arg(level);
    ASSERT_TRUE(QDir().mkpath(folder));
    SiteMngr *w = siteWindow();
    w->show();
    w->setPaneFolder(folder);
    ASSERT_EQ(waitForFolders(w), QStringList());
    EXPECT_TRUE(currentFolderNameInSight(w->Dir1));
    closeAndDelete(w);
}

// Without a stored layout the folder list shares the pane with the file list alike, rather than
// showing five folders or so.
TEST_F(SiteMngrTest, TheFolderListTakesHalfThePaneAtFirst) {
    SiteMngr *w = siteWindow();
    w->show();
    const int dir = w->Dir1->height(), files = w->File1->height();
    EXPECT_GE(dir, (dir + files) * 45 / 100) << dir << " " << files;
    EXPECT_GE(w->Dir1->viewport()->height() / w->Dir1->sizeHintForRow(0), 8);
    closeAndDelete(w);
}

// A folder's name shows whole in the folder list, however long it is: its row is as wide as its
// icon and name ask, and the list scrolls sideways to it.
TEST_F(SiteMngrTest, TheFolderListShowsALongFolderNameWhole) {
    const QString name = QStringLiteral("A folder whose name runs well past the edge of the folder list");
    const QString folder = site.site() + name;
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    SiteMngr *w = siteWindow();
    w->show();
    w->setPaneFolder(folder + QStringLiteral("/inside"));
    ASSERT_EQ(waitForFolders(w), QStringList());
    QTreeView *tree = w->Dir1;
    const QModelIndex index = w->findChild<QFileSystemModel *>()->index(folder);
    ASSERT_TRUE(index.isValid());
    const QRect rect = tree->visualRect(index);
    EXPECT_GE(rect.width(), tree->sizeHintForIndex(index).width());
    EXPECT_GE(rect.width(), tree->fontMetrics().horizontalAdvance(name));
    EXPECT_GT(rect.right(), tree->viewport()->width()) << "the pane is narrower than the name";
    EXPECT_GE(tree->horizontalScrollBar()->maximum(), rect.right() - tree->viewport()->width());
    closeAndDelete(w);
}

// Waits until each timer `view` runs that waits out a second click has fired: a view makes sure
// of a clicked row once no second click can follow. False when it runs none such, or when they
// do not fire (the bound only guards against a hang).
bool waitUntilNoSecondClickCanFollow(QAbstractItemView *view) {
    QSet<int> waiting;
    for (const QAbstractEventDispatcher::TimerInfo &timer : QAbstractEventDispatcher::instance()->registeredTimers(view))
        if (timer.interval >= QApplication::doubleClickInterval())
            waiting << timer.timerId;
    if (waiting.isEmpty())
        return false;
    struct Fired : QObject {
        QSet<int> *waiting;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Timer)
                waiting->remove(static_cast<QTimerEvent *>(event)->timerId());
            return false;
        }
    } fired;
    fired.waiting = &waiting;
    view->installEventFilter(&fired);
    const bool done = QTest::qWaitFor([&] { return waiting.isEmpty(); }, 60000);
    view->removeEventFilter(&fired);
    return done;
}

// A click picks the folder under the pointer and leaves the list where it stands, so a second
// click lands where the user aims, also on a folder only half in sight. (Folders that arrive from
// their folder's first reading in the meantime may still push the rows down; they do not scroll it.)
TEST_F(SiteMngrTest, ClickingAFolderLeavesTheFolderListWhereItStands) {
    const QString root = site.outside() + QStringLiteral("many/");
    for (int i = 0; i < 60; ++i)
        QDir().mkpath(root + QStringLiteral("folder%1/with a name long enough to pass the edge of the list").arg(i, 2, 10, QLatin1Char('0')));
    SiteMngr *w = siteWindow();
    w->show();
    w->setPaneFolder(root + QStringLiteral("folder00"));
    ASSERT_EQ(waitForFolders(w), QStringList());
    const QFileSystemModel *model = w->findChild<QFileSystemModel *>();
    QTreeView *tree = w->Dir1;
    // A row cut by the list's bottom edge, one of the folders made here.
    const int rowHeight = tree->sizeHintForRow(0);
    tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->value() + rowHeight / 2);
    const QPoint bottom(tree->viewport()->width() / 3, tree->viewport()->height() - 2);
    const QModelIndex half = tree->indexAt(bottom);
    ASSERT_TRUE(half.isValid());
    ASSERT_EQ(model->filePath(half.parent()), QDir::cleanPath(root));
    ASSERT_LT(tree->visualRect(half).bottom(), tree->viewport()->height() + rowHeight);
    ASSERT_GT(tree->visualRect(half).bottom(), tree->viewport()->height() - 1);
    const int vertical = tree->verticalScrollBar()->value();
    const int horizontal = tree->horizontalScrollBar()->value();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, bottom);
    ASSERT_TRUE(waitUntilNoSecondClickCanFollow(tree));
    EXPECT_EQ(tree->currentIndex(), half);
    EXPECT_EQ(w->paneFolder(), withTrailingSlash(model->filePath(half)));
    EXPECT_EQ(tree->verticalScrollBar()->value(), vertical);
    EXPECT_EQ(tree->horizontalScrollBar()->value(), horizontal);
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, ClickingAPageAnalysesIt) {
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    w->File1_Click();
    EXPECT_EQ(w->lastCheckKind(), QStringLiteral("Page"));
    EXPECT_EQ(rowTexts(*w).size(), 28);
    EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("Done!"));
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_EQ(services().SelectedFilePath, site.page("index.html"));
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, ClickingAPictureShowsItAndKeepsTheRows) {
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    w->File1_Click();
    w->setPaneFolder(site.page("images"));
    pick(w, "logo.gif");
    w->File1_Click();
    EXPECT_FALSE(w->Picture1->isHidden());
    EXPECT_TRUE(w->ListView1->isHidden());
    EXPECT_FALSE(w->Picture1->pixmap().isNull());
    EXPECT_EQ(w->Label9->text(), QStringLiteral(" 43 bytes"));
    EXPECT_EQ(w->Label12->text(), QStringLiteral(" 0 minutes  0 seconds"));
    EXPECT_EQ(rowTexts(*w).size(), 28);
    EXPECT_FALSE(w->checkInProgress());
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, CheckSiteCrawlsTheSiteAndSaysWhereTheReportsAre) {
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    w->Command2->click();
    EXPECT_EQ(w->lastCheckKind(), QStringLiteral("Site"));
    EXPECT_EQ(rowCount(*w), 14);  // an empty link names the page itself, which exists
    EXPECT_EQ(header(*w, 2), QStringLiteral("Web page containing the error"));
    EXPECT_EQ(cell(*w, 0, 2).toString(), site.page("index.html"));
    EXPECT_EQ(cell(*w, 0, 0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(w->Label4->text(), QStringLiteral(" 14 Errors in Site"));
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Number of page in site:  4"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Results:"));
    EXPECT_TRUE(w->Label9->isHidden());
    EXPECT_EQ(w->pagesInSite().size(), 4);
    EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("Done!"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral(
                                  "Web site analysis is complete.  Refer to the following files\r\n"
                                  " in the Web site's main folder (") +
                              site.site() +
                              QStringLiteral(")\r\nfor more information:\r\n\r\n-   BrokenLinks.txt\r\n-   LinkReport.txt")});
    EXPECT_TRUE(QFile::exists(site.page("LinkReport.txt")));
    EXPECT_TRUE(QFile::exists(site.page("BrokenLinks.txt")));
    closeAndDelete(w);
}

// The folders this process has asked the system to tell it of changes in (inotify), each as its
// device and inode, read from what the system shows of the process's open descriptors.
QSet<QPair<quint64, quint64>> foldersWatched() {
    QSet<QPair<quint64, quint64>> watched;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files)) {
        char target[64] = {};
        if (readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1) < 0 ||
            qstrcmp(target, "anon_inode:inotify") != 0)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        // "inotify wd:1 ino:6286d sdev:800001 mask:..." with the device as the kernel numbers it.
        static const QRegularExpression watch(QStringLiteral("^inotify wd:\\S+ ino:([0-9a-f]+) sdev:([0-9a-f]+)"),
                                              QRegularExpression::MultilineOption);
        for (auto m = watch.globalMatch(QString::fromLatin1(info.readAll())); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            watched.insert({found.captured(2).toULongLong(nullptr, 16), found.captured(1).toULongLong(nullptr, 16)});
        }
    }
    return watched;
}

// A folder's device and inode as foldersWatched() gives them.
QPair<quint64, quint64> folderIdentity(const QString &folder) {
    struct stat st {};
    if (stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    return {(quint64(major(st.st_dev)) << 20) | minor(st.st_dev), quint64(st.st_ino)};
}

// The folder list reads the folders on the site's path as it comes to them and never again for a
// change there: a site kept in a busy folder such as /tmp had the window read that folder, every
// file in it, at each file another program made or removed, for as long as the window stayed
// open after its check.
TEST_F(SiteMngrTest, AfterCheckSiteNoChangeInTheFoldersAroundTheSiteMakesTheWindowWork) {
    SiteMngr *w = siteWindow();
    w->show();
    pick(w, "index.html");
    w->Command2->click();
    ASSERT_FALSE(w->checkInProgress());
    ASSERT_EQ(waitForFolders(w), QStringList());
    const QSet<QPair<quint64, quint64>> watched = foldersWatched();
    for (QDir folder(w->paneFolder());; ) {
        EXPECT_FALSE(watched.contains(folderIdentity(folder.path()))) << folder.path().toStdString();
        if (!folder.cdUp())
            break;
    }
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, CheckSiteLeavesTheLastTitleItMetForTheNextCheck) {
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    w->Command2->click();
    EXPECT_EQ(siteManagerState().ParsedPageTitle, QStringLiteral("Deep"));
    w->Command2->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Site Tarvish - Deep"));
    closeAndDelete(w);
}

// A page's title shows on one line, as a browser shows it: references decoded, the blanks, tabs and
// line breaks at its ends gone and each run of them inside made one space. So it shows as the file
// title of the page analysed, in the title column of a page linked from it, and in the window's
// caption as the site is checked; a title of blanks alone, or the new page's stand-in broken over
// two lines, is a missing title.
TEST_F(SiteMngrTest, APagesTitleShowsOnOneLineAsABrowserShowsIt) {
    const struct {
        const char *name;
        const char *title;   // the text of both pages' TITLE
        const char *shown;   // the file title and the caption's
        const char *linked;  // the title column of the row of the link
        bool missing;
    } cases[] = {
        {"line breaks of CR LF", "\r\n  Our\r\nhome page\r\n", "Our home page", "Our home page", false},
        {"line breaks of LF, and tabs", "\tOur\n\thome\tpage\n", "Our home page", "Our home page", false},
        {"runs of blanks", "  Our   home  page ", "Our home page", "Our home page", false},
        {"a form feed and a CR alone", "Our\fhome\rpage", "Our home page", "Our home page", false},
        {"references to a line break and a tab", "Our&#10;home&#x9;page", "Our home page", "Our home page", false},
        {"a no-break space, which is no blank", "Our&nbsp; home", "Our\u00a0 home", "Our\u00a0 home", false},
        {"line breaks alone", "\r\n\t\r\n", "None", "", true},
        {"the stand-in over two lines", "Document Title should be\r\ntyped here", "Document Title should be typed here",
         "Document Title should be typed here", true},
    };
    const QString folder = site.page(QStringLiteral("titles/"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray head = QByteArray("<HTML><HEAD><TITLE>") + c.title + "</TITLE></HEAD>";
        writeFile(folder + QStringLiteral("index.html"), head + "<BODY><A HREF=\"next.html\">Next</A></BODY></HTML>\r\n");
        writeFile(folder + QStringLiteral("next.html"), head + "<BODY></BODY></HTML>\r\n");
        const QString shown = QString::fromUtf8(c.shown);
        SiteMngr *w = siteWindow();
        w->setPaneFolder(folder);
        pick(w, QStringLiteral("index.html"));
        w->File1_Click();
        EXPECT_EQ(w->Label4->text(), shown);
        QString linked = QStringLiteral("(no row)");
        for (int i = 0; i < rowCount(*w); ++i)
            if (cell(*w, i, 0).toString() == QLatin1String("next.html"))
                linked = cell(*w, i, 2).toString();
        EXPECT_EQ(linked, QString::fromUtf8(c.linked));
        EXPECT_EQ(rowTexts(*w).contains(QStringLiteral("Missing Title | Web page is missing title")), c.missing);
        w->Command2->click();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Site Tarvish - ") + shown);
        closeAndDelete(w);
    }
}

TEST_F(SiteMngrTest, ClosingTheWindowWhileItCrawlsStopsTheCrawlAndThenCloses) {
    SiteMngr::setYieldEveryStepForTest(true);
    QPointer<SiteMngr> w = siteWindow();
    pick(w, "index.html");
    int steps = 0;
    bool busyAtClose = false;
    QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
        if (++steps == 3) {
            busyAtClose = w->checkInProgress();
            w->close();
            // The window stays while the crawl unwinds.
            EXPECT_FALSE(w.isNull());
        }
    });
    w->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(busyAtClose);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_TRUE(SettingsStore::contains(Section::SiteTarvish, Key::WindowXSize));
}

TEST_F(SiteMngrTest, ClosingTheWindowWhilePagesAreReadAheadStopsTheCrawlAndThenCloses) {
    const QString folder = site.dir.path() + QStringLiteral("/generated/");
    writeGeneratedSite(folder, 300);
    SiteMngr::setYieldEveryStepForTest(true);
    SiteMngr::showForSite(nullptr);
    QPointer<SiteMngr> w = SiteMngr::openWindow();
    w->setPaneFolder(folder);
    pick(w, "index.html");
    int steps = 0;
    QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
        // Well into the pages, while the next ones are being read.
        if (++steps == 500)
            w->close();
    });
    w->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(steps, 500);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(SiteMngrTest, TheProgramEndingStopsACrawlAndClosesTheWindow) {
    SiteMngr::setYieldEveryStepForTest(true);
    QPointer<SiteMngr> w = siteWindow();
    pick(w, "index.html");
    QObject::connect(w, &SiteMngr::checkStepped, w, [] { emit qApp->lastWindowClosed(); });
    w->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(SiteMngrTest, CancelStopsACrawlAndKeepsTheWindow) {
    SiteMngr::setYieldEveryStepForTest(true);
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    bool cancelShown = false;
    const QMetaObject::Connection pressCancel = QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
        cancelShown = w->cmdCancelCheck->isVisible();
        w->cmdCancelCheck->click();
    });
    w->Command2->click();
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(w->cmdCancelCheck->isVisible());
    EXPECT_FALSE(w->checkInProgress());
    EXPECT_TRUE(w->isVisible());
    EXPECT_LT(w->pagesInSite().size(), 4);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    // The next check, nobody pressing Cancel, runs whole.
    QObject::disconnect(pressCancel);
    w->Command2->click();
    EXPECT_EQ(w->pagesInSite().size(), 4);
    closeAndDelete(w);
}

// A check cut short, by Cancel or by closing the window while it scans a page after the main one,
// leaves the reports of the last whole check byte for byte; a whole check still replaces them.
TEST_F(SiteMngrTest, ACheckCutShortLeavesTheLastWholeReportsAsTheyWere) {
    const QString links = site.page("LinkReport.txt");
    const QString broken = site.page("BrokenLinks.txt");
    const auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(missing)");
    };
    const QString earlierLinks = QStringLiteral("earlier link report\r\n");
    const QString earlierBroken = QStringLiteral("earlier broken links\r\n");
    writeFile(links, earlierLinks.toUtf8());
    writeFile(broken, earlierBroken.toUtf8());
    SiteMngr::setYieldEveryStepForTest(true);
    for (const bool closeWindow : {false, true}) {
        QPointer<SiteMngr> w = siteWindow();
        pick(w, "index.html");
        bool cut = false;
        QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
            // The first step in a page after the main one: its heading is all the report has of it.
            if (cut || w->Label3->text().isEmpty())
                return;
            cut = true;
            if (closeWindow)
                w->close();
            else
                w->cmdCancelCheck->click();
        });
        w->Command2->click();
        EXPECT_TRUE(cut) << closeWindow;
        EXPECT_EQ(bytes(links), earlierLinks) << closeWindow;
        EXPECT_EQ(bytes(broken), earlierBroken) << closeWindow;
        if (!closeWindow) {
            EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("Check Site cancelled."));
            closeAndDelete(w);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();

    SiteMngr::setYieldEveryStepForTest(false);
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    w->Command2->click();
    EXPECT_TRUE(bytes(links).startsWith(site.page("index.html") + "\r\n"));
    EXPECT_TRUE(bytes(broken).startsWith(site.page("index.html") + "\r\n"));
    EXPECT_NE(bytes(links), earlierLinks);
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, ACheckRepaintsAndTakesInputWhileItRuns) {
    SiteMngr::setYieldEveryStepForTest(true);
    SiteMngr *w = siteWindow();
    pick(w, "index.html");
    QStringList labels;
    QObject::connect(w, &SiteMngr::checkStepped, w, [&] { labels << w->Label5->text(); });
    w->Command2->click();
    EXPECT_GT(labels.size(), 10);
    EXPECT_TRUE(labels.contains(QStringLiteral("Number of pages in site:  4")));
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, HintsShowOnTheListsAndTheRightClickMenuWantsAFile) {
    SiteMngr *w = siteWindow();
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->File1->viewport(), &move);
    EXPECT_EQ(w->StatusBar1->currentMessage(),
              QStringLiteral("Click on an HTML file to analyze or to view an image.  Right-click to view/edit."));
    QApplication::sendEvent(w->ListView1->viewport(), &move);
    EXPECT_EQ(w->StatusBar1->currentMessage(),
              QStringLiteral("Double-click on an HTML file to edit an error.  Right-click for more options."));
    QApplication::sendEvent(w->Frame1, &move);
    EXPECT_EQ(w->StatusBar1->currentMessage(), QString());
    // With nothing selected the menu shows first, then the message.
    w->File1->setCurrentItem(nullptr);
    QStringList menus;
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menus << popup->objectName();
            popup->close();
        }
    });
    emit w->File1->customContextMenuRequested(QPoint(2, w->File1->height() - 2));
    EXPECT_EQ(menus, QStringList{"mnuFunctions"});
    EXPECT_EQ(messages.shown, QStringList{"Select a file in order to view it with browser."});
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, EditAndViewMenusHandOverToGlobalReplaceAndPreferences) {
    QStringList asked;
    siteManagerHooks().globalReplace = [&](QWidget *owner) { asked << "replace over " + owner->objectName(); };
    siteManagerHooks().preferences = [&] { asked << "preferences"; };
    SiteMngr *w = siteWindow();
    w->findChild<QAction *>("mnuGlobalReplace")->trigger();
    w->Command4->click();
    w->findChild<QAction *>("mnuPreferences")->trigger();
    EXPECT_EQ(asked, (QStringList{"replace over SiteMngr", "replace over SiteMngr", "preferences"}));
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, DoubleClickingARowOfAPageAnalysisViewsTheAnalysedPage) {
    QStringList opened;
    siteManagerState().SiteMode = 0;
    siteManagerState().SkipPageAnalysis = 0;
    services().SelectedFilePath = site.page("sub/deep.html");
    services().SelectedFolder = site.page("sub/");
    SiteMngr w;
    QTimer::singleShot(0, [&] {
        QWidget *view = QApplication::activeModalWidget();
        ASSERT_TRUE(view);
        opened << view->objectName() << view->windowTitle();
        view->close();
    });
    w.ListView1->setCurrentIndex(w.ListView1->model()->index(0, 0));
    w.ListView1_DblClick();
    EXPECT_EQ(opened, (QStringList{"QuickView", "Quick View  - " + site.page("sub/deep.html")}));
    EXPECT_TRUE(siteManagerState().QuickViewText.startsWith(QStringLiteral("<HTML><HEAD><TITLE>Deep")));
}

TEST_F(SiteMngrTest, QuickViewTellsOfMixedLineEndsBeforeShowingTheFile) {
    quickViewPage("mixed.html", "one\r\ntwo\nthree\n");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().endsWith("Saving it will end every line with LF, as most of them end now."))
        << messages.shown.first().toStdString();
}

// Quick View tells of a page that does not fit its declared charset as File > Open does: where
// a spot a save could not keep comes before bytes that are no text, the bytes are no text, there.
TEST_F(SiteMngrTest, QuickViewTellsWhereAPageIsNoTextInItsDeclaredCharset) {
    quickViewPage("big5.html", "<meta charset=\"big5\">\r\n<p>\xA2\x7E</p>\r\n<p>\xF9\xFA</p>\r\n<p>\x80</p>\r\n");
    EXPECT_EQ(messages.shown, QStringList{site.page("big5.html") +
                                          "\r\nThis page declares the charset big5, but its bytes are not text in that "
                                          "charset (line 4, byte offset 48). It was opened as Windows-1252, and a save "
                                          "writes it as Windows-1252."});
}

// Quick View saves as the editor does: another program's change made while the file was shown
// is not written over unasked, and a page of ASCII bytes takes the encoding it declares.
TEST_F(SiteMngrTest, QuickViewAsksBeforeWritingOverAnotherProgramsChange) {
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    };
    const QString path = site.page("latin.html");
    const QByteArray page = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\r\n<P>\r\n";
    write(path, page);
    SiteMngr *w = siteWindow();
    services().SelectedFilePath = path;
    QTimer::singleShot(0, [&] {
        auto *view = qobject_cast<QuickView *>(QApplication::activeModalWidget());
        ASSERT_TRUE(view);
        write(path, "<P>theirs</P>\r\n");
        view->Text1->setText(view->Text1->Text() + QString::fromUtf8("caf\u00e9"));
        messages.answers = {Prompts::No};
        view->Command2->click();
        EXPECT_EQ(read(path), QByteArray("<P>theirs</P>\r\n"));
        messages.answers = {Prompts::Yes};
        view->Command2->click();
        EXPECT_EQ(read(path), page + "caf\xE9");
        view->close();
    });
    w->mnuQuickView_Click();
    const QString question = path + "\r\nAnother program has changed this file since it was opened or last saved here. "
                                    "Saving now replaces its changes with this text.\r\nSave over it all the same?";
    EXPECT_EQ(messages.shown, (QStringList{question, question}));
    closeAndDelete(w);
}

TEST_F(SiteMngrTest, OpenWithTheEditorRefusesPicturesAndOpenPages) {
    QStringList opened;
    siteManagerHooks().openDocumentFile = [&](const QString &path) { opened << path; return true; };
    siteManagerHooks().isDocumentOpen = [&](const QString &path, bool) { return path.endsWith("page2.html"); };
    SiteMngr *w = siteWindow();
    for (const char *name : {"index.html", "page2.html", "photo.jpeg", "nothing.html"}) {
        services().SelectedFilePath = site.page(name);
        w->mnuOpenEditor_Click();
    }
    EXPECT_EQ(opened, QStringList{site.page("index.html")});
    EXPECT_EQ(messages.shown, (QStringList{"Document is already open in Pelorin.", "File does not exist."}));
    closeAndDelete(w);
}

// A site of `pages` pages, each linking the next and `broken` pages that do not exist; the crawl
// gives one row for each broken link.
QString writeBrokenSite(const QString &root, int pages, int broken) {
    QDir().mkpath(root);
    for (int p = 0; p < pages; ++p) {
        QByteArray page = "<HTML><HEAD><TITLE>Page " + QByteArray::number(p) + "</TITLE></HEAD><BODY>\r\n";
        if (p + 1 < pages)
            page += "<A HREF=\"p" + QByteArray::number(p + 1) + ".html\">next</A>\r\n";
        for (int b = 0; b < broken; ++b)
            page += "<A HREF=\"gone/p" + QByteArray::number(p) + "-" + QByteArray::number(b) + ".html\">x</A>\r\n";
        QFile f(root + (p == 0 ? QStringLiteral("index.html") : QStringLiteral("p%1.html").arg(p)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page + "</BODY></HTML>\r\n");
    }
    return root + QStringLiteral("index.html");
}

// The list shows the rows a crawl finds while it runs, in the order found, and in the end exactly
// the crawl's rows; a click, a double-click and the right button work on the row under the pointer.
TEST_F(SiteMngrTest, TheResultListShowsACrawlsRowsAsTheyComeAndWorksOnThem) {
    const QString root = site.outside() + QStringLiteral("big/");
    const QString mainPage = writeBrokenSite(root, 30, 40);
    const QStringList expected = describeRows(SiteCrawl().run(mainPage).rows);
    ASSERT_EQ(expected.size(), 1200);

    SiteMngr::setYieldEveryStepForTest(true);
    SiteMngr *w = siteWindow();
    w->setPaneFolder(root);
    pick(w, "index.html");
    // Hidden while it crawls: repainting the whole window at every one of its steps is slow.
    w->hide();
    QList<int> shownAtSteps;
    QStringList shownDuring;  // each row as it first showed
    QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
        shownAtSteps << rowCount(*w);
        for (int i = int(shownDuring.size()); i < rowCount(*w); ++i)
            shownDuring << shownRow(*w, i);
    });
    w->Command2->click();
    EXPECT_EQ(shownDuring, expected.mid(0, shownDuring.size()));
    ASSERT_FALSE(shownAtSteps.isEmpty());
    EXPECT_GT(shownAtSteps[shownAtSteps.size() / 2], 0);
    EXPECT_LT(shownAtSteps[shownAtSteps.size() / 2], 1200);
    QStringList shown;
    for (int i = 0; i < rowCount(*w); ++i)
        shown << shownRow(*w, i);
    EXPECT_EQ(shown, expected);

    // A click on a row selects its link; a double-click views it (a broken link does not exist).
    w->show();
    QCoreApplication::processEvents();
    const QModelIndex row = w->ListView1->model()->index(2, 0);
    w->ListView1->scrollTo(row);
    const QPoint at = w->ListView1->visualRect(row).center();
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(services().SelectedFilePath, root + cell(*w, 2, 0).toString());
    EXPECT_EQ(w->ListView1->currentIndex().row(), 2);
    messages.shown.clear();
    QTest::mouseDClick(w->ListView1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(messages.shown, QStringList{"File does not exist."});
    QStringList menus;
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menus << popup->objectName();
            popup->close();
        }
    });
    emit w->ListView1->customContextMenuRequested(at);
    EXPECT_EQ(menus, QStringList{"mnuFunctions"});
    closeAndDelete(w);
}

// The busy bar, Cancel and the Check Site button each keep their own room in the pane while a
// crawl runs, also at the pane's narrowest.
TEST_F(SiteMngrTest, WhileACrawlRunsTheBusyBarCancelAndCheckSiteDoNotOverlap) {
    SiteMngr::setYieldEveryStepForTest(true);
    SiteMngr *w = siteWindow();
    w->show();
    w->Vsplitter->setSizes({w->Picture3->minimumWidth(), w->width()});
    QCoreApplication::processEvents();
    pick(w, "index.html");
    QList<QRect> places;
    QStringList tooSmall;
    QObject::connect(w, &SiteMngr::checkStepped, w, [&] {
        if (!places.isEmpty())
            return;
        for (QWidget *c : {static_cast<QWidget *>(w->Animation1), static_cast<QWidget *>(w->cmdCancelCheck),
                           static_cast<QWidget *>(w->Command2)}) {
            EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
            places << QRect(c->mapTo(w->Picture3, QPoint(0, 0)), c->size());
            // The buttons show their captions whole; the bar needs only to be seen.
            const int least = c == w->Animation1 ? 1 : c->minimumSizeHint().width();
            if (c->width() < least)
                tooSmall << c->objectName();
        }
    });
    w->Command2->click();
    ASSERT_EQ(places.size(), 3);
    EXPECT_FALSE(places[0].intersects(places[1])) << "bar and Cancel";
    EXPECT_FALSE(places[0].intersects(places[2])) << "bar and Check Site";
    EXPECT_FALSE(places[1].intersects(places[2])) << "Cancel and Check Site";
    for (const QRect &r : places)
        EXPECT_TRUE(w->Picture3->rect().contains(r));
    EXPECT_TRUE(tooSmall.isEmpty()) << tooSmall.join(' ').toStdString();
    closeAndDelete(w);
}

// The Links and Status columns are wide enough for every value they hold, after a crawl and after
// the page analysis a window opens with.
TEST_F(SiteMngrTest, TheLinksAndStatusColumnsShowTheirValuesWhole) {
    auto expectWhole = [](const SiteMngr &w, const char *when) {
        const QFontMetrics fm(w.ListView1->font());
        for (int i = 0; i < rowCount(w); ++i) {
            EXPECT_GE(w.ListView1->columnWidth(0), fm.horizontalAdvance(cell(w, i, 0).toString()) + 16)
                << when << ": " << cell(w, i, 0).toString().toStdString();
            EXPECT_GE(w.ListView1->columnWidth(1), fm.horizontalAdvance(cell(w, i, 1).toString()))
                << when << ": " << cell(w, i, 1).toString().toStdString();
        }
    };
    SiteMngr *w = siteWindow();
    w->show();
    pick(w, "index.html");
    w->Command2->click();
    ASSERT_GT(rowCount(*w), 0);
    expectWhole(*w, "crawl");
    closeAndDelete(w);

    siteManagerState().SiteMode = 0;
    siteManagerState().SkipPageAnalysis = 0;
    services().SelectedFilePath = site.page("index.html");
    services().SelectedFolder = site.site();
    SiteMngr page;
    page.show();
    QCoreApplication::processEvents();
    ASSERT_GT(rowCount(page), 0);
    expectWhole(page, "page");
    page.close();
}

// A press of any mouse button on the file list asks for a file when none is selected; a press on
// an entry selects it and makes it the file the commands work on.
TEST_F(SiteMngrTest, APressOfAnyButtonOnTheFileListWithNothingSelectedAsksForAFile) {
    struct PressCase {
        const char *what;
        Qt::MouseButton button;
        const char *entry;  // pressed on this entry, or below the entries when null
        QStringList messages;
        const char *selected;
    };
    const PressCase cases[] = {
        {"left, below the entries", Qt::LeftButton, nullptr, {"Select a file in order to view it with browser."}, nullptr},
        {"middle, below the entries", Qt::MiddleButton, nullptr, {"Select a file in order to view it with browser."}, nullptr},
        {"left, on an entry", Qt::LeftButton, "page2.html", {}, "page2.html"},
    };
    for (const PressCase &c : cases) {
        SiteMngr *w = siteWindow();
        w->show();
        QCoreApplication::processEvents();
        w->File1->setCurrentItem(nullptr);
        services().SelectedFilePath.clear();
        messages.shown.clear();
        QPoint at(4, w->File1->viewport()->height() - 4);
        if (c.entry) {
            const auto items = w->File1->findItems(QLatin1String(c.entry), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << c.what;
            at = w->File1->visualItemRect(items.first()).center();
        } else {
            ASSERT_FALSE(w->File1->itemAt(at)) << c.what;
        }
        QTest::mousePress(w->File1->viewport(), c.button, {}, at);
        EXPECT_EQ(messages.shown, c.messages) << c.what;
        EXPECT_EQ(services().SelectedFilePath, c.selected ? site.page(QLatin1String(c.selected)) : QString()) << c.what;
        QTest::mouseRelease(w->File1->viewport(), c.button, {}, at);
        closeAndDelete(w);
    }
}

}  // namespace

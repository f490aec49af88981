/*
 * Tests the recent-file and recent-project menus: how the list stored in the "Startup" settings is
 * shown in every window's menu, how AddToRecentFiles reorders and trims it, and what opening a
 * recent file or project does. The fixture writes paths as keys RecentFile1 onwards, reads them
 * back by number, and lists what a window's items 1 to 10 show, so a test compares a whole menu at
 * once.
 */
#include "document/DocumentFiles.h"
#include "document/RecentListsMenus.h"
#include "support/PageFilesFixture.h"

namespace {
class RecentMenus : public PageFilesFixture {
protected:
    static void storeRecent(const QStringList &paths) {
        // Keys are numbered from 1: paths[0] is stored as RecentFile1.
        for (int n = 1; n <= paths.size(); ++n)
            SettingsStore::save("Startup", QString("RecentFile%1").arg(n), paths[n - 1]);
    }
    static QStringList stored(int count) {
        QStringList l;
        for (int n = 1; n <= count; ++n)
            l << storedRecent(n);
        return l;
    }
    // What a window's items 1..10 show ("-" for a hidden item).
    static QStringList shown(QWidget *window) {
        QStringList l;
        for (int n = 1; n <= 10; ++n) {
            QAction *item = windowMenuItem(window, "mnuRecentFile", n);
            // A missing item counts as hidden.
            l << (item && item->isVisible() ? recentItemPath(item) : QString("-"));
        }
        return l;
    }
};
}

TEST_F(RecentMenus, EveryWindowShowsTheStoredFiles) {
    NewUntitledDocument();
    Form2 *page = active();
    // "Not Used" marks an empty slot, so item 2 is hidden while items 1 and 3 show.
    storeRecent({"/a.htm", "Not Used", "/c & d.htm"});
    LoadRecentFileMenus();
    const QStringList expected = {"/a.htm", "-", "/c & d.htm", "-", "-", "-", "-", "-", "-", "-"};
    EXPECT_EQ(shown(frame), expected);
    EXPECT_EQ(shown(page), expected);
    EXPECT_TRUE(windowMenuItem(frame, "mnuRecentFile", 0)->isVisible());
    // The "&" is doubled so the menu shows it as a character, not a shortcut marker.
    EXPECT_EQ(windowMenuItem(page, "mnuRecentFile", 3)->text(), "/c && d.htm");  // shows one "&"
    // Nothing is ever hidden: a lowered count leaves the items above it.
    settings().RecentFileCount = 1;
    SettingsStore::save("Startup", "RecentFile3", "Not Used");
    LoadRecentFileMenus();
    EXPECT_EQ(shown(frame), expected);
}

TEST_F(RecentMenus, AListedFileKeepsItsPlace) {
    settings().RecentFileCount = 6;
    const QStringList six = {"/A", "/B", "/C", "/D", "/E", "/F"};
    storeRecent(six);
    LoadRecentFileMenus();
    // A path already listed keeps its place: "/E" stays fifth.
    AddToRecentFiles("/E");
    EXPECT_EQ(stored(6), six);
    // A new path goes first and the rest move down one, dropping "/F" from the sixth slot.
    AddToRecentFiles("/G");
    EXPECT_EQ(stored(6), QStringList({"/G", "/A", "/B", "/C", "/D", "/E"}));
    EXPECT_EQ(shown(frame).mid(0, 6), stored(6));
}

TEST_F(RecentMenus, AFifthFileDropsTheOldest) {
    for (const char *p : {"/1", "/2", "/3", "/4", "/5"})
        AddToRecentFiles(p);
    EXPECT_EQ(stored(5), QStringList({"/5", "/4", "/3", "/2", ""}));  // RecentFile5 is never written
}

TEST_F(RecentMenus, ProjectsShowOneToFive) {
    // Projects are keyed "n_ProjectName"; slot 6 lies past the menu's five and is ignored.
    SettingsStore::save("Projects", "2_ProjectName", "Shop");
    SettingsStore::save("Projects", "6_ProjectName", "Beyond the menu");
    LoadRecentProjectMenus();
    EXPECT_TRUE(windowMenuItem(frame, "mnuProjectRecent", 0)->isVisible());
    // Slot 1 has no stored name, so its item is hidden.
    EXPECT_FALSE(windowMenuItem(frame, "mnuProjectRecent", 1)->isVisible());
    EXPECT_EQ(windowMenuItem(frame, "mnuProjectRecent", 2)->text(), "Shop");
    EXPECT_TRUE(windowMenuItem(frame, "mnuProjectRecent", 2)->isVisible());
}

TEST_F(RecentMenus, ARecentProjectSetsTheFolders) {
    SettingsStore::save("Projects", "3_ProjectFolder", "/site/");
    SettingsStore::save("Projects", "3_ImageFolder", "/site/img/");
    settings().WorkingDirectory = "/old/";
    settings().ImageDirectory = "/old/img/";
    OpenRecentProject(3);
    EXPECT_EQ(settings().WorkingDirectory, "/site/");
    EXPECT_EQ(settings().ImageDirectory, "/site/img/");
    // A slot with no stored folders clears both folders rather than keeping the old ones.
    OpenRecentProject(4);  // settings missing
    EXPECT_EQ(settings().WorkingDirectory, QString());
    EXPECT_EQ(settings().ImageDirectory, QString());
}

TEST_F(RecentMenus, ARecentFileReplacesOnlyTheUntouchedFirstPage) {
    writeBytes(path("a.htm"), "a");
    writeBytes(path("b.htm"), "b");
    NewUntitledDocument();
    // The first untitled page is untouched, so the file takes its place and no second window
    // opens.
    OpenRecentFile(path("a.htm"), true);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(activeCaption(), path("a.htm"));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(services().TargetFilePath, path("a.htm"));
    EXPECT_EQ(storedRecent(1), QString());  // the list does not change

    resetDocumentTableForTest();
    NewUntitledDocument();
    active()->RichTextBox1->setText("typed");
    // A page with typed text is kept and the file opens in a second window.
    OpenRecentFile(path("b.htm"), true);
    EXPECT_EQ(openCount(), 2);

    // A missing file is reported with a message and nothing opens.
    OpenRecentFile(path("gone.htm"), false);
    EXPECT_EQ(prompts.shown, QStringList({"Document doesn't exist"}));
}

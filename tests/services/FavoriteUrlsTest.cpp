/*
 * Tests the favourite URL list that is kept in the settings store under twenty numbered keys,
 * where places 1 to 15 behave as a most-recent list and places 16 to 20 stay fixed. It also tests
 * reading the URL out of Internet Shortcut text, and picking such a file through a scripted open
 * dialog. Each test starts from an empty store and default settings, writes keys directly, calls
 * one service function, then reads back both the stored keys and the in-memory settings.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/FavoriteUrls.h"
#include "services/RecentLists.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/ScriptedDialogs.h"

namespace {
class FavoriteUrls : public ::testing::Test {
protected:
    // Wipes the persistent store before resetting the in-memory settings, so no key from an
    // earlier test is seen by a later one.
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
    }
    static void store(int n, const QString &url) { SettingsStore::save(Section::FavoriteURLs, Key::URL(n), url); }
    // "<missing>" tells a key that was never written apart from one that holds an empty string.
    static QString stored(int n) { return SettingsStore::get(Section::FavoriteURLs, Key::URL(n), "<missing>"); }
    static void fillAll() {
        for (int n = 1; n <= 20; ++n)
            store(n, QString("u%1").arg(n));
    }
};
}

// With all twenty places full, u1..u14 move down one place, u15 is lost and the new URL takes
// place 1; the in-memory list is updated to match.
TEST_F(FavoriteUrls, ANewUrlGoesFirstAndTheFifteenthDrops) {
    fillAll();
    AddFavoriteUrl("new");
    EXPECT_EQ(stored(1), "new");
    for (int n = 2; n <= 15; ++n)
        EXPECT_EQ(stored(n), QString("u%1").arg(n - 1)) << n;
    for (int n = 16; n <= 20; ++n)
        EXPECT_EQ(stored(n), QString("u%1").arg(n)) << n;  // the fixed favourites stay
    EXPECT_EQ(settings().FavoriteURLs[1], "new");
    EXPECT_EQ(settings().FavoriteURLs[15], "u14");
}

TEST_F(FavoriteUrls, AListedUrlKeepsItsPlace) {
    fillAll();
    // Adding a URL that is already listed, recent or fixed, changes no place at all.
    AddFavoriteUrl("u7");   // a recent one
    AddFavoriteUrl("u18");  // a fixed one
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(stored(n), QString("u%1").arg(n)) << n;
    EXPECT_EQ(settings().FavoriteURLs[7], "u7");
}

// Only a byte-for-byte match counts: a change of case or a missing trailing slash is not a
// favourite.
TEST_F(FavoriteUrls, MatchingIsExact) {
    store(3, "http://a.example/");
    store(17, "http://fixed.example/");
    EXPECT_TRUE(IsFavoriteUrl("http://a.example/"));
    EXPECT_TRUE(IsFavoriteUrl("http://fixed.example/"));
    EXPECT_FALSE(IsFavoriteUrl("HTTP://A.EXAMPLE/"));
    EXPECT_FALSE(IsFavoriteUrl("http://a.example"));
}

TEST_F(FavoriteUrls, EmptyPlacesAreNotCopiedDown) {
    store(1, "a");
    store(3, "c");
    // With places 1 and 3 set, place 2 is empty, so place 3 is not overwritten from it while place
    // 4 still receives "c".
    PushFavoriteUrl("new");
    EXPECT_EQ(stored(1), "new");
    EXPECT_EQ(stored(2), "a");
    EXPECT_EQ(stored(3), "c");  // the empty second place was not copied over it
    EXPECT_EQ(stored(4), "c");
    EXPECT_EQ(stored(5), "<missing>");
}

// A stored empty string does not clear the in-memory entry, which keeps its earlier value.
TEST_F(FavoriteUrls, LoadingLeavesEntriesOfEmptySettings) {
    settings().FavoriteURLs[2] = "kept";
    store(1, "one");
    store(2, "");
    LoadFavoriteUrls();
    EXPECT_EQ(settings().FavoriteURLs[1], "one");
    EXPECT_EQ(settings().FavoriteURLs[2], "kept");
}

TEST(InternetShortcut, ReadsTheUrlLine) {
    // The URL comes only from the [InternetShortcut] section, with CRLF or LF breaks or none at
    // the end; a section without a URL line, or empty text, gives an empty string.
    const struct { const char *text, *url; } cases[] = {
        {"[InternetShortcut]\r\nURL=http://a.example/x\r\n", "http://a.example/x"},
        {"[InternetShortcut]\r\nURL=http://a.example/x", "http://a.example/x"},  // no final break
        {"[InternetShortcut]\nURL=http://unix.example/\n", "http://unix.example/"},
        {"[DEFAULT]\r\nBASEURL=http://b.example/\r\n[InternetShortcut]\r\nURL=http://c.example/\r\nIconIndex=0\r\n",
         "http://c.example/"},
        {"[InternetShortcut]\r\n", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(urlFromInternetShortcut(c.text), QString(c.url)) << c.text;
}

TEST(InternetShortcut, BrowsePicksAFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("site.url");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[InternetShortcut]\r\nURL=http://site.example/page.htm\r\n");
    f.close();
    ScriptedDialogs dialogs;
    // Only one answer is scripted, so the second call sees a cancelled dialog.
    dialogs.openAnswers << QStringList{path};
    EXPECT_EQ(BrowseFavoritesForUrl(), QString("http://site.example/page.htm"));
    EXPECT_EQ(BrowseFavoritesForUrl(), QString());  // cancelled
    EXPECT_EQ(dialogs.askedTitles.value(0), "Browse");
    EXPECT_EQ(dialogs.askedFilters.value(0), "All Files (*);;URL files (*.url)");
    // A successful pick records the chosen file's folder, with a trailing slash, as the next
    // browse start.
    EXPECT_EQ(services().LastBrowseDirectory, dir.path() + "/");
}

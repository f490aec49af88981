/*
 * Tests the recent-file list, kept in SettingsStore under the Startup section as RecentFile1..6,
 * and the recent project names kept under Projects. SetUp clears the store and the settings, store
 * writes a row of entries, and expectStored compares all six keys after PushRecentFile.
 */
#include <gtest/gtest.h>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/RecentLists.h"
#include "services/Settings.h"

namespace {
// A row of the recent-file table: what each of RecentFile1..6 holds ("" for a missing key).
using Row = std::array<const char *, 6>;

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::clearAll();
        resetSettingsForTest();
    }
    // An empty string in the row means no key is saved at all, not an empty value.
    static void store(const Row &row) {
        for (int n = 1; n <= 6; ++n)
            if (*row[n - 1])
                SettingsStore::save(Section::Startup, Key::RecentFile(n), row[n - 1]);
    }
    // A key that was never saved must read as an empty string, the same as QString("").
    static void expectStored(const Row &row, const char *what) {
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(SettingsStore::get(Section::Startup, Key::RecentFile(n)), QString(row[n - 1]))
                << what << ": RecentFile" << n;
    }
};
}

// PushRecentFile writes the path into RecentFile1 and shifts the older entries down, up to
// RecentFileCount places. An entry starting with "Not Used" is not copied down; the place it would
// fill keeps its old value. With a count of 4, {/a, Not Used, /c} becomes {/n, /a, /c, /c}. With a
// count of 1, only RecentFile1 changes.
TEST_F(RecentFiles, PushShiftsTheKeptEntries) {
    const struct {
        const char *what;
        int count;
        Row before;
        const char *path;
        Row after;
    } cases[] = {
        {"first file", 4, {"", "", "", "", "", ""}, "/a", {"/a", "", "", "", "", ""}},
        {"shift down", 4, {"/a", "/b", "", "", "", ""}, "/c", {"/c", "/a", "/b", "", "", ""}},
        {"the oldest drops", 4, {"/a", "/b", "/c", "/d", "", ""}, "/e", {"/e", "/a", "/b", "/c", "", ""}},
        {"a Not Used place is not copied", 4, {"/a", "Not Used", "/c", "", "", ""}, "/n",
         {"/n", "/a", "/c", "/c", "", ""}},
        {"any text starting with Not Used is a free place", 4, {"Not Used here", "/b", "", "", "", ""}, "/n",
         {"/n", "/b", "/b", "", "", ""}},
        {"a count of six", 6, {"/a", "/b", "/c", "/d", "/e", "/f"}, "/g", {"/g", "/a", "/b", "/c", "/d", "/e"}},
        {"a count of one", 1, {"/a", "/b", "", "", "", ""}, "/n", {"/n", "/b", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        // SetUp is called again for each case, so no earlier case's keys remain in the store.
        SetUp();
        settings().RecentFileCount = c.count;
        store(c.before);
        PushRecentFile(c.path);
        expectStored(c.after, c.what);
    }
}

TEST_F(RecentFiles, EntriesReadNotUsedWhenMissing) {
    // A missing key reads as "Not Used". Only text starting with exactly "Not Used", in that
    // letter case, counts as a free place.
    EXPECT_EQ(recentFileEntry(3), QString("Not Used"));
    EXPECT_TRUE(isUnusedRecentFile("Not Used"));
    EXPECT_TRUE(isUnusedRecentFile("Not Used at all"));
    EXPECT_FALSE(isUnusedRecentFile("not used"));
    EXPECT_FALSE(isUnusedRecentFile("Not Use"));
}

TEST_F(RecentFiles, ProjectNamesReadEmptyWhenMissing) {
    // Project names are stored under keys of the form "<n>_ProjectName", and a missing one reads
    // as a null QString.
    SettingsStore::save(Section::Projects, "2_ProjectName", "Shop");
    EXPECT_EQ(recentProjectName(2), QString("Shop"));
    EXPECT_EQ(recentProjectName(1), QString());
}

/*
 * Reads and rewrites the numbered recent-file and favourite-URL entries in the settings store,
 * shifting entries down to add one and up to remove one. Each change runs while a SettingsChange
 * object is alive.
 */
#include "services/RecentLists.h"

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/Settings.h"

// "Not Used" is exactly eight characters, so any value beginning with it also counts as unused.
bool isUnusedRecentFile(const QString &value) { return value.left(8) == kRecentFileNotUsed; }

QString recentFileEntry(int n) { return SettingsStore::get(Section::Startup, Key::RecentFile(n), kRecentFileNotUsed); }

void PushRecentFile(const QString &path) {
    SettingsChange change;
    // Walks from the end so each entry is copied before it is overwritten: with a count of 4,
    // entry 3 goes to 4, then 2 to 3, then 1 to 2, and then `path` becomes 1.
    for (int n = settings().RecentFileCount - 1; n >= 1; --n) {
        const QString value = recentFileEntry(n);
        if (!isUnusedRecentFile(value))
            SettingsStore::save(Section::Startup, Key::RecentFile(n + 1), value);
    }
    SettingsStore::save(Section::Startup, Key::RecentFile(1), path);
}

bool RemoveRecentFile(const QString &path) {
    const int count = settings().RecentFileCount;
    int at = 1;
    // Only the first exact, case-sensitive match is removed.
    while (at <= count && recentFileEntry(at) != path)
        ++at;
    if (at > count)
        return false;
    SettingsChange change;
    // With a count of 4 and `path` at 2: entry 3 moves to 2 and 4 moves to 3, and then 4 is marked
    // unused.
    for (; at < count; ++at)
        SettingsStore::save(Section::Startup, Key::RecentFile(at), recentFileEntry(at + 1));
    SettingsStore::save(Section::Startup, Key::RecentFile(count), kRecentFileNotUsed);
    return true;
}

QString recentProjectName(int n) { return SettingsStore::get(Section::Projects, Key::ProjectName(n)); }

void PushFavoriteUrl(const QString &url) {
    SettingsChange change;
    // Runs from 14 down to 1, so URL15 falls off and URL16 to URL20 are never written.
    for (int n = kRecentUrlCount - 1; n >= 1; --n) {
        const QString value = SettingsStore::get(Section::FavoriteURLs, Key::URL(n));
        if (!value.isEmpty())
            SettingsStore::save(Section::FavoriteURLs, Key::URL(n + 1), value);
    }
    SettingsStore::save(Section::FavoriteURLs, Key::URL(1), url);
}

void LoadFavoriteUrls() {
    // Indexes 1 to 20 match the array's used elements; element 0 stays untouched.
    for (int n = 1; n <= kFavoriteUrlCount; ++n) {
        const QString value = SettingsStore::get(Section::FavoriteURLs, Key::URL(n));
        if (!value.isEmpty())
            settings().FavoriteURLs[n] = value;
    }
}

#pragma once
#include <QString>

// The recent files, recent projects and recent URLs kept in the settings store, newest first.

// A stored recent file whose first eight characters are "Not Used" marks an empty place.
inline const QString kRecentFileNotUsed = QStringLiteral("Not Used");
bool isUnusedRecentFile(const QString &value);

// Startup/RecentFile<n>; "Not Used" when missing.
QString recentFileEntry(int n);
// Shifts the kept recent files (settings().RecentFileCount of them) down by one and stores
// `path` first; the last one drops out. A place marked "Not Used" is not copied down.
void PushRecentFile(const QString &path);
// Takes `path` out of the kept recent files: those after it move up, and the last place is
// marked "Not Used". False when it was not there.
bool RemoveRecentFile(const QString &path);

// Projects/<n>_ProjectName, empty when missing; the menus show projects 1 to 5.
QString recentProjectName(int n);
constexpr int kRecentProjectCount = 5;

// Shifts the recent URLs 1..15 down by one and stores `url` as URL1; the fixed favourites
// 16..20 are never touched. An empty place is not copied down.
void PushFavoriteUrl(const QString &url);
// Copies every non-empty URL1..URL20 into settings().FavoriteURLs; empty ones leave theirs.
void LoadFavoriteUrls();
constexpr int kRecentUrlCount = 15;
constexpr int kFavoriteUrlCount = 20;

#pragma once
#include <QString>

// The recently used URLs offered again in the URL boxes of the link and image dialogs.

// Lets the user pick an Internet-shortcut file (.url) and returns the address of its URL= line;
// empty on Cancel or for a file that cannot be read or has no such line.
QString BrowseFavoritesForUrl();
// The address of the URL= line of an Internet-shortcut text, empty without one.
QString urlFromInternetShortcut(const QString &text);
// True when one of the stored URL1..URL20 equals `url` exactly.
bool IsFavoriteUrl(const QString &url);
// Puts `url` first among the recent URLs unless it is stored already, then reloads the list.
void AddFavoriteUrl(const QString &url);

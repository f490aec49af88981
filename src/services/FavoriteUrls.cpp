/*
 * Feeds the recent-URL list from an Internet-shortcut file or a given address. A picked .url file
 * is read as text and the rest of its first URL= line is taken. A new address is pushed to the
 * front of the stored list, which is then reloaded.
 */
#include "services/FavoriteUrls.h"

#include <QDir>
#include <QStringList>

#include "platform/FileText.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/CFile.h"
#include "services/FileUtilities.h"
#include "services/RecentLists.h"

QString urlFromInternetShortcut(const QString &text) {
    // The address is the value of the first URL= line, to the end of that line.
    const QStringList lines = toCrLf(text).split(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("URL="), Qt::CaseInsensitive))
            return line.mid(4);
    return QString();
}

QString BrowseFavoritesForUrl() {
    CFile browser;
    browser.setFilter(dialogFilter(QStringLiteral("All Files (*.*)|*.*|URL files (*.url)|*.url")));
    browser.setInitDir(QDir::homePath());
    const QString path = browser.BrowseForFile(CFile::OwnFilter);
    QString text;
    TextFileFormat format;
    if (path.isEmpty() || !readTextFile(path, text, format))
        return QString();
    return urlFromInternetShortcut(text);
}

bool IsFavoriteUrl(const QString &url) {
    for (int n = 1; n <= kFavoriteUrlCount; ++n)
        if (SettingsStore::get(Section::FavoriteURLs, Key::URL(n)) == url)
            return true;
    return false;
}

void AddFavoriteUrl(const QString &url) {
    if (!IsFavoriteUrl(url))
        PushFavoriteUrl(url);
    // The list is reloaded even when the address was already stored.
    LoadFavoriteUrls();
}

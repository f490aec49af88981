#include "site/SiteFiles.h"

#include <QDir>
#include <QFileInfo>

QString folderOfPage(const QString &path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString withTrailingSlash(const QString &folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool isPictureName(const QString &name) {
    return name.right(3).compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0 ||
           name.right(3).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           name.right(4).compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

bool isRemoteAddress(const QString &value) {
    for (const char *scheme : {"mailto:", "ftp://", "http://", "https://"})
        if (value.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

SiteScope::SiteScope(const QString &rootFolder) : Root(withTrailingSlash(QDir::cleanPath(rootFolder))) {}

QString SiteScope::resolve(const QString &linkIn, const QString &pageFolder) const {
    QString link = linkIn;
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (link.endsWith(QLatin1Char('/')))
        link += QLatin1String("index.html");
    const QString joined = link.startsWith(QLatin1Char('/')) ? Root + link.mid(1) : withTrailingSlash(pageFolder) + link;
    QString clean = QDir::cleanPath(joined);
    // An empty link names the folder itself, which is no file.
    if (link.isEmpty())
        clean = withTrailingSlash(clean);
    return clean;
}

bool SiteScope::contains(const QString &path) const {
    return path.startsWith(Root) || path + QLatin1Char('/') == Root;
}

QString pageCheckRoot(const QString &pagePath, const QString &workingFolder) {
    const QString working = withTrailingSlash(QDir::cleanPath(workingFolder));
    if (!workingFolder.isEmpty() && QDir::cleanPath(pagePath).startsWith(working))
        return working;
    return folderOfPage(QDir::cleanPath(pagePath));
}

const ExistenceCache::Entry &ExistenceCache::lookup(const QString &path) {
    auto it = Known.constFind(path);
    if (it != Known.constEnd())
        return *it;
    Entry e;
    const QFileInfo info(path);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && info.isFile() && info.isReadable()) {
        e.exists = true;
        e.size = info.size();
    }
    return *Known.insert(path, e);
}

bool ExistenceCache::exists(const QString &path) { return lookup(path).exists; }
qint64 ExistenceCache::size(const QString &path) { return lookup(path).size; }

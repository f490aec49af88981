/*
 * Turns links read from pages into disk paths and looks those paths up. SiteScope holds a root
 * both as given and as its real path: resolve joins a link to that root or to a page folder, and
 * contains tests a real path against the real root. ExistenceCache reads each path from the disk
 * once, and linkTarget joins the two.
 */
#include "site/SiteFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "site/PercentEscapes.h"

// "/a/b/p.html" gives "/a/b/"; a path without a slash gives an empty folder.
QString folderOfPage(const QString &path) { return path.left(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString withTrailingSlash(const QString &folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Only the last letters count, case ignored, so "photo.JPEG" and "x.Gif" both match.
bool isPictureName(const QString &name) {
    return name.right(3).compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0 ||
           name.right(3).compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           name.right(4).compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}

bool namesNoFile(const QString &value) {
    // "//host/path" takes the scheme of the page it is read from: on the web, another server's
    // address. A browser reads a "\" there as a "/".
    const auto isSlash = [](QChar c) { return c == u'/' || c == u'\\'; };
    if (value.size() >= 2 && isSlash(value[0]) && isSlash(value[1]))
        return true;
    const auto isLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (value.isEmpty() || !isLetter(value[0]))
        return false;
    qsizetype end = 1;
    while (end < value.size() && (isLetter(value[end]) || (value[end] >= u'0' && value[end] <= u'9') ||
                                  value[end] == u'+' || value[end] == u'-' || value[end] == u'.'))
        ++end;
    // end == 1 keeps a drive letter such as "C:/a.html" a file path, while "javascript:void(0)"
    // stops at its colon with end 10 and names no file.
    if (end == value.size() || value[end] != u':' || end == 1)
        return false;
    return QStringView(value).left(end).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0;
}

QString linkFile(const QString &link) {
    // The fragment goes first: "a.html?x=1#top" gives "a.html", and "#top" gives an empty name.
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QStringView page = hash < 0 ? QStringView(link) : QStringView(link).left(hash);
    const qsizetype query = page.indexOf(QLatin1Char('?'));
    return (query < 0 ? page : page.left(query)).toString();
}

namespace {
// The path a "file:" URL holds; empty when it holds none.
QString localFileOfUrl(const QString &address) {
    QUrl url(address);
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        url.setHost(QString());
    return url.isValid() ? url.toLocalFile() : QString();
}
}

SiteScope::SiteScope(const QString &rootFolder) : Root(withTrailingSlash(QDir::cleanPath(rootFolder))) {
    const QString real = QFileInfo(Root).canonicalFilePath();
    RealRoot = real.isEmpty() ? Root : withTrailingSlash(real);
}

QString SiteScope::resolve(const QString &linkIn, const QString &pageFolder) const {
    QString link = linkFile(linkIn);
    bool absolute = false;
    if (link.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        link = localFileOfUrl(link);
        absolute = link.startsWith(QLatin1Char('/'));
    } else {
        link = decodePercentEscapes(link);
    }
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (link.endsWith(QLatin1Char('/')))
        link += QLatin1String("index.html");
    // From page folder "/site/pages/", "../img/a%20b.gif" becomes "/site/img/a b.gif";
    // "/img/a.gif" joins to Root instead.
    const QString joined = absolute                              ? link
                           : link.startsWith(QLatin1Char('/')) ? Root + link.mid(1)
                                                               : withTrailingSlash(pageFolder) + link;
    QString clean = QDir::cleanPath(joined);
    // An empty link names the folder itself, which is no file.
    if (link.isEmpty())
        clean = withTrailingSlash(clean);
    return clean;
}

bool SiteScope::contains(const QString &realPath) const {
    // With RealRoot "/s/", "/s/a.html" and "/s" are inside, but "/sx/a.html" is not. An empty real
    // path, from a missing file, never is.
    return !realPath.isEmpty() && (realPath.startsWith(RealRoot) || realPath + QLatin1Char('/') == RealRoot);
}

QString pageCheckRoot(const QString &pagePath, const QString &workingFolder) {
    const QString working = withTrailingSlash(QDir::cleanPath(workingFolder));
    // An empty working folder cleans to "/", which every absolute page path starts with, so it
    // must be ruled out here.
    if (!workingFolder.isEmpty() && QDir::cleanPath(pagePath).startsWith(working))
        return working;
    return folderOfPage(QDir::cleanPath(pagePath));
}

// Entries are never refreshed, so each answer stays as it was first read for the cache's life.
const ExistenceCache::Entry &ExistenceCache::lookup(const QString &path) {
    auto it = Known.constFind(path);
    if (it != Known.constEnd())
        return *it;
    Entry e;
    const QFileInfo info(path);
    // A path ending in a slash, or an unreadable one, is never an existing file; a folder is
    // marked as a folder only.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && info.isFile() && info.isReadable()) {
        e.exists = true;
        e.size = info.size();
        e.real = info.canonicalFilePath();
    } else if (!path.isEmpty() && info.isDir()) {
        e.folder = true;
    }
    return *Known.insert(path, e);
}

bool ExistenceCache::exists(const QString &path) { return lookup(path).exists; }
qint64 ExistenceCache::size(const QString &path) { return lookup(path).size; }
bool ExistenceCache::isFolder(const QString &path) { return lookup(path).folder; }
QString ExistenceCache::realPath(const QString &path) { return lookup(path).real; }

QString linkTarget(const SiteScope &scope, ExistenceCache &files, const QString &link, const QString &page) {
    // A link that is only a fragment or query, such as "#top", targets its own page.
    if (linkFile(link).isEmpty())
        return page;
    const QString path = scope.resolve(link, folderOfPage(page));
    // A folder named without a slash, such as "docs", targets "docs/index.html", as a trailing
    // slash does in resolve.
    return !path.endsWith(QLatin1Char('/')) && files.isFolder(path) ? path + QStringLiteral("/index.html") : path;
}

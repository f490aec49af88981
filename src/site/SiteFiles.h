#pragma once
#include <QHash>
#include <QString>

// How the link checks name and find files: the site's root folder, links taken against it, and
// existence checks that are asked once per path.

// The folder of a path, up to and including its last "/".
QString folderOfPage(const QString &path);
// A folder with a "/" at its end.
QString withTrailingSlash(const QString &folder);
// Names of pictures by their end, letter case ignored: "gif" or "jpg" (last three), "jpeg" (last four).
bool isPictureName(const QString &name);
// Addresses that name no file on the disk and are never fetched: "mailto:", "ftp://", "http://",
// "https://" and every other scheme but "file:" ("javascript:", "data:", "tel:" ...), letter case
// ignored. A single letter before the colon is a drive ("c:/page.html"), not a scheme. An address
// that starts with two slashes ("//host/page.html", "\\host\page.html") names another host.
bool namesNoFile(const QString &value);
// The part of a link that names its file: what comes before its first "#", and of that what comes
// before its first "?".
QString linkFile(const QString &link);

// The folder a site lies in. Links are taken against the page's folder, a link from "/" against
// the root; "\" counts as "/", %XX escapes are read as UTF-8 ("a%20b.html" is "a b.html"), a
// link ending in "/" names the folder's index.html, and a "file:" URL names the path it holds. The site is the root's real folder: a file whose real path (its
// symbolic links resolved) lies outside it is outside the site, also when the path as written
// leads through the root. Such a file may be looked up, and read for its anchors, but it is
// never checked or crawled.
class SiteScope {
public:
    explicit SiteScope(const QString &rootFolder);
    QString root() const { return Root; }
    // The full, cleaned path of the file `link` names (linkFile) when written in a page of
    // `pageFolder` (ending in "/").
    QString resolve(const QString &link, const QString &pageFolder) const;
    // Whether a real path (ExistenceCache::realPath) lies inside the site.
    bool contains(const QString &realPath) const;

private:
    QString Root;      // as given, cleaned; ends in "/"
    QString RealRoot;  // its real path; ends in "/"
};

// The root for a check of one page: the working folder when the page lies under it, else the
// page's own folder.
QString pageCheckRoot(const QString &pagePath, const QString &workingFolder);

// Existence checks: a path exists when it names a readable file (not a folder). Each path is
// looked up once; the answers hold for one check or crawl.
class ExistenceCache {
public:
    bool exists(const QString &path);
    qint64 size(const QString &path);  // -1 when missing
    bool isFolder(const QString &path);
    // The path with every symbolic link resolved; empty when missing. One file reached through
    // several paths has one real path.
    QString realPath(const QString &path);

private:
    struct Entry {
        bool exists = false;
        bool folder = false;
        qint64 size = -1;
        QString real;
    };
    const Entry &lookup(const QString &path);
    QHash<QString, Entry> Known;
};

// The file a link (its references decoded) names from the page `page`: a link whose file part is
// empty ("", "?x", "#x") is the page itself, as in a browser, and a folder named without its final
// "/" is that folder, so its index.html as for "folder/".
QString linkTarget(const SiteScope &scope, ExistenceCache &files, const QString &link, const QString &page);

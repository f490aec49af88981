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
// Addresses that are never fetched: "mailto:", "ftp://", "http://", "https://", letter case ignored.
bool isRemoteAddress(const QString &value);

// The folder a site lies in. Links are taken against the page's folder, a link from "/" against
// the root; "\" counts as "/", and a link ending in "/" names the folder's index.html. A path that
// leaves the root is outside the site: it may be looked up, but it is never read or crawled.
class SiteScope {
public:
    explicit SiteScope(const QString &rootFolder);
    QString root() const { return Root; }
    // The full, cleaned path of `link` written in a page of `pageFolder` (ending in "/").
    QString resolve(const QString &link, const QString &pageFolder) const;
    bool contains(const QString &path) const;

private:
    QString Root;  // ends in "/"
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

private:
    struct Entry {
        bool exists = false;
        qint64 size = -1;
    };
    const Entry &lookup(const QString &path);
    QHash<QString, Entry> Known;
};

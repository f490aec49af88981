#pragma once
#include <QString>

// Small file and HTML helpers for opening pages, the page-properties dialog and the site tools.

// True when the file can be opened for reading: a folder, a named pipe, a device, an empty path
// or an unreadable file is missing.
bool FileExists(const QString &path);
// The file's length in bytes, or -1 when it cannot be taken.
qint64 GetFileSize(const QString &path);

// The value of one attribute in the attribute text of a tag. `attrName` ends in "=" ("BGCOLOR=")
// and is found anywhere, letter case ignored. A value in double quotes or apostrophes runs to the
// closing one, any other to the next blank; with no closing character it runs to the end. The value
// comes back as written, or empty when the attribute is absent.
QString GetAttributeValue(const QString &tagText, const QString &attrName);
// The same, and `remaining` receives the text without that attribute (the closing quote or the
// ending blank goes with it; the blank before the name stays). Absent: `remaining` is the text.
QString TakeAttributeValue(const QString &tagText, const QString &attrName, QString *remaining);

// The TITLE of the local page `folder` + `link` (only for links ending in "htm" or "html", exact
// case), with blanks around it removed; empty without one. A page that cannot be read is reported
// with "Can't open file: " and the path.
QString GetLinkedPageTitle(const QString &folder, const QString &link);

// A download time in half-seconds as minutes and seconds (the seconds rounded half to even).
struct DownloadTime {
    int minutes = 0;
    int seconds = 0;
};
DownloadTime SplitDownloadTime(qint64 halfSeconds);

// A link written in a page, taken against the folder of that page (ending in "/"). Links from
// "/" start at the site's main folder; leading "../" groups climb the folder, never above "/".
struct SiteLink {
    QString folder;  // ends in "/"
    QString link;    // what is left of the link, below the folder
};
SiteLink ResolveSiteLink(const QString &link, const QString &folder, const QString &siteMainFolder);

// A file dialog filter of "description|patterns|..." pairs in the dialog's own form
// ("description (*.a *.b);;..."); "*.*" becomes "*" so files without an extension show.
QString dialogFilter(const QString &pairs);

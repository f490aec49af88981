#pragma once
#include <QByteArray>
#include <QString>

#include "site/PageReferences.h"

// The two link reports a crawl leaves in the site's main folder: LinkReport.txt logs every value
// found, page by page and pass by pass; BrokenLinks.txt the values that gave an error. Lines end
// in CR LF; a value line is ten blanks and the value as the page writes it. The reports are
// gathered while the crawl runs and written whole when it completes, each through a temporary
// file, so an earlier report is replaced whole or not at all; a link at a report's name is
// replaced, never written through.
class SiteReports {
public:
    // Starts both reports with the main page's path.
    explicit SiteReports(const QString &mainPage);
    // Two empty lines and the page's path in both reports, before a queued page's values.
    void pageHeading(const QString &page);
    // The header LinkReport.txt gives a pass of a queued page (none for the title pass).
    void passHeader(LinkPass pass);
    void value(const QString &raw);
    void broken(const QString &raw);

    QByteArray linkReport() const { return Links; }
    QByteArray brokenLinks() const { return Broken; }
    // Writes LinkReport.txt and BrokenLinks.txt into `folder`; false when either failed.
    bool write(const QString &folder) const;

private:
    static void line(QByteArray &report, const QString &text);
    QByteArray Links;
    QByteArray Broken;
};

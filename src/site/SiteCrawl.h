#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "site/LinkRow.h"
#include "site/LinkedPages.h"
#include "site/PageReadAhead.h"
#include "site/PageReferences.h"
#include "site/SiteFiles.h"
#include "site/SiteReports.h"

// Where a running crawl stands, for the window's labels and status line.
struct CrawlProgress {
    QString page;        // the page being scanned
    bool mainPage = false;
    LinkPass pass = LinkPass::Title;
    int pages = 0;       // pages queued so far, the main page included
    int errors = 0;
};

struct CrawlResult {
    bool loaded = false;     // false: the main page could not be read and nothing was crawled
    bool cancelled = false;
    QList<LinkRow> rows;     // the error rows, in the order found
    QStringList pages;       // the pages scanned and queued, the main page first
    int checked = 0;         // the pages scanned to their end; fewer than pages after a Cancel
    int errors = 0;
    QString title;           // the main page's title; "None" when blank
    QString lastTitle;       // the last title the crawl met, "None" when blank; null when it met none
};

// Check Site: crawls a site on the local disk from its main page, breadth first. Every page the
// site reaches through local links inside the main page's real folder is scanned once, however
// many paths lead to it (pages are known by their real path); every frame source, link, background
// and image is checked against the disk and each problem becomes a row. A file whose real path
// lies outside the site is only looked up, or read for the anchors linked in it; it is never
// scanned. Remote addresses are never fetched. A whole crawl
// writes the reports into the main page's folder; a cancelled one leaves the earlier reports there.
class SiteCrawl {
public:
    std::function<void(const QString &text)> message;       // "Can't open file: " and the path
    std::function<bool(const CrawlProgress &progress)> step; // before every step; false cancels
    std::function<void(const LinkRow &row)> rowAdded;       // each error row as it is found
    // How many queued pages are fetched from the disk ahead of the scan (the next few of them read
    // into memory); 0 reads each page only when its turn comes. The rows, reports and messages are
    // the same either way.
    int readAheadPages = 1024;

    CrawlResult run(const QString &mainPage);

private:
    void scanPage(const QString &page, bool mainPage);
    void handleValue(LinkPass pass, const QString &raw);
    void addError(const QString &raw, const QString &status, int icon, bool reported = true);
    void queue(const QString &path);
    void tell(const QString &text) const;

    SiteScope Scope{QStringLiteral("/")};
    ExistenceCache Files;
    LinkedPages Linked{Scope, Files};
    SiteReports *Reports = nullptr;
    PageReadAhead *Ahead = nullptr;
    CrawlResult *Result = nullptr;
    QSet<QString> Queued;  // real paths
    QString Page;
    QString PageText;
    CrawlProgress Progress;
};

#include "site/SiteCrawl.h"

#include <QDir>

#include "platform/Conversions.h"
#include "services/CharacterReferences.h"
#include "site/PageCheck.h"
#include "site/SitePage.h"

namespace {
const QString kCantOpen = QStringLiteral("Can't open file: ");
// What the crawl reads ahead: the disk fetches many pages at once when asked for them together,
// while only the next few are held in memory, so a cancelled crawl waits for one small read at most.
constexpr qint64 kAskedBytes = 64 * 1024 * 1024;
constexpr int kHeldPages = 32;
constexpr qint64 kHeldBytes = 4 * 1024 * 1024;

bool isDownloadName(const QString &value) {
    const QString end = value.right(3);
    for (const char *kind : {"pdf", "zip", "exe"})
        if (end.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}

void SiteCrawl::tell(const QString &text) const {
    if (message)
        message(text);
}

CrawlResult SiteCrawl::run(const QString &mainPageIn) {
    const QString mainPage = QDir::cleanPath(mainPageIn);
    CrawlResult result;
    Result = &result;
    Scope = SiteScope(folderOfPage(mainPage));
    Files = ExistenceCache();
    Linked.clear();
    Linked.message = message;
    Queued.clear();
    Progress = CrawlProgress();
    result.title = QStringLiteral("None");
    if (!loadSitePage(mainPage, PageText)) {
        tell(kCantOpen + mainPage);
        return result;
    }
    result.loaded = true;
    SiteReports reports(mainPage);
    Reports = &reports;
    queue(mainPage);
    PageReadAhead ahead({readAheadPages, kAskedBytes, std::min(readAheadPages, kHeldPages), kHeldBytes});
    Ahead = &ahead;
    scanPage(mainPage, true);
    if (!result.cancelled)
        ++result.checked;
    for (int i = 1; i < result.pages.size() && !result.cancelled; ++i) {
        const QString page = result.pages.at(i);
        reports.pageHeading(page);
        if (!ahead.take(page, PageText)) {
            tell(kCantOpen + page);
            continue;
        }
        scanPage(page, false);
        if (!result.cancelled)
            ++result.checked;
    }
    Ahead = nullptr;
    // A cut-short crawl would leave reports that stop in mid-site without saying so: the reports
    // of the last whole crawl stay instead.
    if (!result.cancelled)
        reports.write(Scope.root());
    Reports = nullptr;
    Result = nullptr;
    Linked.clear();
    return result;
}

void SiteCrawl::scanPage(const QString &page, bool mainPage) {
    Page = page;
    const PageReferences references = readPageReferences(PageText);
    Linked.setScannedAnchors(references.anchors);
    Progress.page = page;
    Progress.mainPage = mainPage;
    for (LinkPass pass : kLinkPasses) {
        if (!mainPage)
            Reports->passHeader(pass);
        Progress.pass = pass;
        const QList<PageReference> &values = references.of(pass);
        for (qsizetype i = 0;; ++i) {
            Progress.pages = int(Result->pages.size());
            Progress.errors = Result->errors;
            if (step && !step(Progress)) {
                Result->cancelled = true;
                return;
            }
            if (i >= values.size())
                break;
            handleValue(pass, values.at(i).raw);
            // The main page has only its first title examined.
            if (mainPage && pass == LinkPass::Title)
                break;
        }
    }
}

void SiteCrawl::addError(const QString &raw, const QString &status, int icon, bool reported) {
    const LinkRow row{raw, status, Page, QString(), icon};
    Result->rows << row;
    ++Result->errors;
    if (reported)
        Reports->broken(raw);
    if (rowAdded)
        rowAdded(row);
}

void SiteCrawl::queue(const QString &path) {
    // Symbolic links give one file many paths (a link to "." gives it endless ones): a file is
    // known by its real path and crawled once, under the first path that reached it.
    const QString real = Files.realPath(path);
    const QString key = real.isEmpty() ? path : real;
    if (Queued.contains(key))
        return;
    Queued.insert(key);
    Result->pages << path;
    if (Ahead)
        Ahead->add(path, Files.size(path));
}

void SiteCrawl::handleValue(LinkPass pass, const QString &raw) {
    Reports->value(raw);
    if (pass == LinkPass::Title) {
        const QString title = shownTitle(raw);
        const QString shown = title.isEmpty() ? QStringLiteral("None") : title;
        if (Page == Result->pages.first())
            Result->title = shown;
        Result->lastTitle = shown;
        if (isMissingTitle(title))
            addError(QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), LinkIcon::Warning, false);
        return;
    }
    // Values are judged as a browser reads them: references decoded, blanks around them removed,
    // as in the check of one page.
    const QString value = trimSpaces(decodeCharacterReferences(raw, true));
    // Remote addresses and links of other schemes ("javascript:", "tel:") name no file: logged only.
    if (namesNoFile(value))
        return;
    if (value.contains(QLatin1Char('#'))) {
        if (Linked.lookUpAnchor(value, Page) == AnchorLookup::Missing)
            addError(raw, QStringLiteral("Broken Anchor"), LinkIcon::Broken);
        return;
    }
    const QString pageFolder = folderOfPage(Page);
    const qsizetype script = scriptEnd(value);
    if (script >= 0) {
        if (!Files.exists(Scope.resolve(value.left(script), pageFolder)))
            addError(raw, QStringLiteral("Broken CGI link"), LinkIcon::Warning);
        return;
    }
    // The file is what the link names before its query: "style.css?2022.1" is style.css.
    const QString file = linkFile(value);
    const QString path = linkTarget(Scope, Files, value, Page);
    const bool exists = Files.exists(path);
    if (isPictureName(file)) {
        if (!exists)
            addError(raw, QStringLiteral("Missing Image"), LinkIcon::MissingPicture);
    } else if (isDownloadName(file)) {
        if (!exists)
            addError(raw, QStringLiteral("Broken Link"), LinkIcon::MissingPicture);
    } else if (!exists) {
        addError(raw, QStringLiteral("Broken Link"), LinkIcon::Broken);
    } else if (Scope.contains(Files.realPath(path))) {
        queue(path);
    }
}

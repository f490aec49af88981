#include "site/SiteCrawl.h"

#include <QDir>

#include "platform/Conversions.h"
#include "site/PageCheck.h"
#include "site/SitePage.h"

namespace {
const QString kCantOpen = QStringLiteral("Can't open file: ");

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
    scanPage(mainPage, true);
    for (int i = 1; i < result.pages.size() && !result.cancelled; ++i) {
        const QString page = result.pages.at(i);
        reports.pageHeading(page);
        if (!loadSitePage(page, PageText)) {
            tell(kCantOpen + page);
            continue;
        }
        scanPage(page, false);
    }
    reports.write(Scope.root());
    Reports = nullptr;
    Result = nullptr;
    return result;
}

void SiteCrawl::scanPage(const QString &page, bool mainPage) {
    Page = page;
    PageFolder = folderOfPage(page);
    Progress.page = page;
    Progress.mainPage = mainPage;
    for (LinkPass pass : kLinkPasses) {
        if (!mainPage)
            Reports->passHeader(pass);
        Progress.pass = pass;
        PassScanner scanner(PageText, pass);
        for (;;) {
            Progress.pages = int(Result->pages.size());
            Progress.errors = Result->errors;
            if (step && !step(Progress)) {
                Result->cancelled = true;
                return;
            }
            if (!scanner.next())
                break;
            handleValue(pass, scanner.value());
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
    if (Queued.contains(path))
        return;
    Queued.insert(path);
    Result->pages << path;
}

void SiteCrawl::handleValue(LinkPass pass, const QString &raw) {
    Reports->value(raw);
    // Values are judged trimmed of blanks, as in the check of one page.
    const QString value = trimSpaces(raw);
    if (pass == LinkPass::Title) {
        if (Page == Result->pages.first())
            Result->title = value;
        if (isMissingTitle(value)) {
            if (Page == Result->pages.first() && trimSpaces(value).isEmpty())
                Result->title = QStringLiteral("None");
            addError(QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), LinkIcon::Warning, false);
        }
        return;
    }
    if (isRemoteAddress(value))
        return;
    if (value.contains(QLatin1Char('#'))) {
        if (lookUpAnchor(value, PageText, PageFolder, Scope, Files, message) == AnchorLookup::Missing)
            addError(raw, QStringLiteral("Broken Anchor"), LinkIcon::Broken);
        return;
    }
    for (const QLatin1String script : {QLatin1String(".cgi"), QLatin1String(".pl")}) {
        const qsizetype at = value.indexOf(script);
        if (at < 0)
            continue;
        if (!Files.exists(Scope.resolve(value.left(at + script.size()), PageFolder)))
            addError(raw, QStringLiteral("Broken CGI link"), LinkIcon::Warning);
        return;
    }
    const QString path = Scope.resolve(value, PageFolder);
    const bool exists = Files.exists(path);
    if (isPictureName(value)) {
        if (!exists)
            addError(raw, QStringLiteral("Missing Image"), LinkIcon::MissingPicture);
    } else if (isDownloadName(value)) {
        if (!exists)
            addError(raw, QStringLiteral("Broken Link"), LinkIcon::MissingPicture);
    } else if (!exists) {
        addError(raw, QStringLiteral("Broken Link"), LinkIcon::Broken);
    } else if (Scope.contains(path)) {
        queue(path);
    }
}

#include "site/PageCheck.h"

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "site/SitePage.h"

namespace {
const QString kCantOpen = QStringLiteral("Can't open file: ");
}

bool textDefinesAnchor(const QString &text, const QString &anchor) {
    return text.contains(QLatin1String("NAME=") + anchor, Qt::CaseInsensitive) ||
           text.contains(QLatin1String("NAME=\"") + anchor + QLatin1Char('"'), Qt::CaseInsensitive);
}

bool isMissingTitle(const QString &title) {
    return trimSpaces(title).isEmpty() || title.toLower() == QLatin1String("document title should be typed here");
}

QString titleOfText(const QString &text) {
    const qsizetype a = text.indexOf(QLatin1String("<TITLE>"), 0, Qt::CaseInsensitive);
    if (a < 0)
        return QString();
    const qsizetype b = text.indexOf(QLatin1String("</TITLE>"), a + 7, Qt::CaseInsensitive);
    return b < 0 ? QString() : trimSpaces(text.mid(a + 7, b - a - 7));
}

PageCheck::PageCheck(const QString &root) : Scope(root) {}

void PageCheck::tell(const QString &text) const {
    if (message)
        message(text);
}

PageCheckResult PageCheck::check(const QString &pagePath) {
    PageCheckResult result;
    PageFolder = folderOfPage(pagePath);
    if (!loadSitePage(pagePath, PageText)) {
        tell(kCantOpen + pagePath);
        return result;
    }
    result.loaded = true;
    result.title = QStringLiteral("None");
    for (LinkPass pass : kLinkPasses) {
        PassScanner scanner(PageText, pass);
        for (;;) {
            if (step && !step(pass)) {
                result.cancelled = true;
                return result;
            }
            if (!scanner.next())
                break;
            classify(pass, trimSpaces(scanner.value()), scanner.endPosition(), result);
            // Only the first title counts.
            if (pass == LinkPass::Title)
                break;
        }
    }
    return result;
}

void PageCheck::classify(LinkPass pass, const QString &value, qsizetype endPosition, PageCheckResult &result) {
    const QString location = QString::number(endPosition);
    // A title is taken as written, never as a link.
    if (pass == LinkPass::Title) {
        result.title = value;
        if (isMissingTitle(value)) {
            if (trimSpaces(value).isEmpty())
                result.title = QStringLiteral("None");
            result.rows << LinkRow{QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), QString(),
                                   location, LinkIcon::Warning};
        }
        return;
    }
    // Remote addresses are never fetched, also when they carry a fragment.
    if (isRemoteAddress(value)) {
        result.rows << LinkRow{value, QStringLiteral("Unverified remote link"), QString(), QString(), LinkIcon::Unverified};
        return;
    }
    if (value.contains(QLatin1Char('#'))) {
        const AnchorLookup found = lookUpAnchor(value, PageText, PageFolder, Scope, Files, message);
        if (found != AnchorLookup::Unreadable)
            result.rows << LinkRow{value, found == AnchorLookup::Found ? QStringLiteral("OK") : QStringLiteral("Broken Anchor"),
                                   QString(), QString(), found == AnchorLookup::Found ? LinkIcon::Found : LinkIcon::Broken};
        return;
    }
    const QString shown = value.endsWith(QLatin1Char('/')) || value.endsWith(QLatin1Char('\\'))
                              ? value + QLatin1String("index.html")
                              : value;
    const QString path = Scope.resolve(value, PageFolder);
    if (Files.exists(path)) {
        if (isPicturePass(pass)) {
            result.imageBytes += Files.size(path);
            result.rows << LinkRow{shown, QStringLiteral("OK"), QStringLiteral("Image"), location, LinkIcon::Picture};
            return;
        }
        const QString lower = shown.right(3).toLower();
        if (lower == QLatin1String("jpg") || lower == QLatin1String("gif"))
            result.rows << LinkRow{shown, QStringLiteral("OK"), QStringLiteral("Image"), location, LinkIcon::Picture};
        else
            result.rows << LinkRow{shown, QStringLiteral("OK"), linkedPageTitle(shown, path), location, LinkIcon::Found};
        return;
    }
    for (const QLatin1String script : {QLatin1String(".cgi"), QLatin1String(".pl")}) {
        const qsizetype at = value.indexOf(script);
        if (at < 0)
            continue;
        const bool exists = Files.exists(Scope.resolve(value.left(at + script.size()), PageFolder));
        result.rows << LinkRow{shown, exists ? QStringLiteral("Unverified CGI script") : QStringLiteral("Broken CGI link"),
                               QString(), location, exists ? LinkIcon::Unverified : LinkIcon::Warning};
        return;
    }
    if (isPicturePass(pass))
        result.rows << LinkRow{shown, QStringLiteral("Missing Image"), QString(), location, LinkIcon::MissingPicture};
    else
        result.rows << LinkRow{shown, QStringLiteral("Broken Link"), QString(), location, LinkIcon::Broken};
}

AnchorLookup lookUpAnchor(const QString &link, const QString &pageText, const QString &pageFolder, const SiteScope &scope,
                          ExistenceCache &files, const std::function<void(const QString &)> &message) {
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QString pagePart = link.left(hash);
    const QString anchor = link.mid(hash + 1);
    if (pagePart.isEmpty())
        return textDefinesAnchor(pageText, anchor) ? AnchorLookup::Found : AnchorLookup::Missing;
    const QString path = scope.resolve(pagePart, pageFolder);
    if (!files.exists(path))
        return AnchorLookup::Missing;
    if (!scope.contains(path))
        return AnchorLookup::Found;
    QString text;
    TextFileFormat format;
    if (!readTextFile(path, text, format)) {
        if (message)
            message(kCantOpen + path);
        return AnchorLookup::Unreadable;
    }
    return textDefinesAnchor(text, anchor) ? AnchorLookup::Found : AnchorLookup::Missing;
}

QString PageCheck::linkedPageTitle(const QString &link, const QString &path) {
    if (!link.endsWith(QLatin1String("htm")) && !link.endsWith(QLatin1String("html")))
        return QString();
    if (!Scope.contains(path))
        return QString();
    QString text;
    TextFileFormat format;
    if (!readTextFile(path, text, format)) {
        tell(kCantOpen + path);
        return QString();
    }
    return titleOfText(text);
}

#include "site/PageCheck.h"

#include "platform/Conversions.h"
#include "services/CharacterReferences.h"
#include "site/SitePage.h"

namespace {
const QString kCantOpen = QStringLiteral("Can't open file: ");

QString withFolderIndex(const QString &link) {
    return link.endsWith(QLatin1Char('/')) || link.endsWith(QLatin1Char('\\')) ? link + QLatin1String("index.html") : link;
}
}

qsizetype scriptEnd(const QString &value) {
    for (const QLatin1String script : {QLatin1String(".cgi"), QLatin1String(".pl")}) {
        const qsizetype at = value.indexOf(script);
        if (at >= 0)
            return at + script.size();
    }
    return -1;
}

bool isMissingTitle(const QString &title) {
    return trimSpaces(title).isEmpty() || title.toLower() == QLatin1String("document title should be typed here");
}

PageCheck::PageCheck(const QString &root) : Scope(root) {}

void PageCheck::tell(const QString &text) const {
    if (message)
        message(text);
}

PageCheckResult PageCheck::check(const QString &pagePath) {
    PageCheckResult result;
    PagePath = pagePath;
    Linked.clear();
    Linked.message = message;
    if (!loadSitePage(pagePath, PageText)) {
        tell(kCantOpen + pagePath);
        return result;
    }
    result.loaded = true;
    const PageReferences references = readPageReferences(PageText);
    Linked.setScannedAnchors(references.anchors);
    result.title = QStringLiteral("None");
    for (LinkPass pass : kLinkPasses) {
        for (const PageReference &reference : references.of(pass)) {
            if (step && !step(pass)) {
                result.cancelled = true;
                return result;
            }
            classify(pass, reference, result);
            // Only the first title counts.
            if (pass == LinkPass::Title)
                break;
        }
    }
    return result;
}

void PageCheck::classify(LinkPass pass, const PageReference &reference, PageCheckResult &result) {
    const QString location = QString::number(reference.end);
    // A title is taken as written, never as a link.
    if (pass == LinkPass::Title) {
        result.title = shownTitle(reference.raw);
        if (isMissingTitle(result.title)) {
            if (result.title.isEmpty())
                result.title = QStringLiteral("None");
            result.rows << LinkRow{QStringLiteral("Missing Title"), QStringLiteral("Web page is missing title"), QString(),
                                   location, LinkIcon::Warning};
        }
        return;
    }
    // The row shows the reference as written; it is judged as a browser reads it.
    const QString written = trimSpaces(reference.raw);
    const QString value = trimSpaces(decodeCharacterReferences(reference.raw, true));
    // Remote addresses are never fetched, also when they carry a fragment; a link of another scheme
    // ("javascript:", "tel:") names no file either. Every row says where its reference ends, so
    // that a broken anchor can be found in the page as a broken link can.
    if (namesNoFile(value)) {
        result.rows << LinkRow{written, QStringLiteral("Unverified remote link"), QString(), location, LinkIcon::Unverified};
        return;
    }
    if (value.contains(QLatin1Char('#'))) {
        const AnchorLookup found = Linked.lookUpAnchor(value, PagePath);
        if (found != AnchorLookup::Unreadable)
            result.rows << LinkRow{written, found == AnchorLookup::Found ? QStringLiteral("OK") : QStringLiteral("Broken Anchor"),
                                   QString(), location, found == AnchorLookup::Found ? LinkIcon::Found : LinkIcon::Broken};
        return;
    }
    const QString shown = withFolderIndex(written);
    const QString path = linkTarget(Scope, Files, value, PagePath);
    // The file is what the link names before its query: "style.css?2022.1" is style.css; a link
    // with no file ("", "?x") names the page itself.
    const QString file = withFolderIndex(linkFile(value).isEmpty() ? path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)
                                                                   : linkFile(value));
    // A script with a query is judged by the script rule below.
    const bool scriptWithQuery = value.contains(QLatin1Char('?')) && scriptEnd(value) >= 0;
    if (!scriptWithQuery && Files.exists(path)) {
        if (isPicturePass(pass)) {
            result.imageBytes += Files.size(path);
            result.rows << LinkRow{shown, QStringLiteral("OK"), QStringLiteral("Image"), location, LinkIcon::Picture};
            return;
        }
        const QString lower = file.right(3).toLower();
        if (lower == QLatin1String("jpg") || lower == QLatin1String("gif"))
            result.rows << LinkRow{shown, QStringLiteral("OK"), QStringLiteral("Image"), location, LinkIcon::Picture};
        else
            result.rows << LinkRow{shown, QStringLiteral("OK"), linkedPageTitle(file, path), location, LinkIcon::Found};
        return;
    }
    const qsizetype script = scriptEnd(value);
    if (script >= 0) {
        const bool exists = Files.exists(Scope.resolve(value.left(script), folderOfPage(PagePath)));
        result.rows << LinkRow{shown, exists ? QStringLiteral("Unverified CGI script") : QStringLiteral("Broken CGI link"),
                               QString(), location, exists ? LinkIcon::Unverified : LinkIcon::Warning};
        return;
    }
    if (isPicturePass(pass))
        result.rows << LinkRow{shown, QStringLiteral("Missing Image"), QString(), location, LinkIcon::MissingPicture};
    else
        result.rows << LinkRow{shown, QStringLiteral("Broken Link"), QString(), location, LinkIcon::Broken};
}

QString PageCheck::linkedPageTitle(const QString &file, const QString &path) {
    if (!file.endsWith(QLatin1String("htm")) && !file.endsWith(QLatin1String("html")))
        return QString();
    return Linked.title(path);
}

#include "site/LinkedPages.h"

#include "platform/FileText.h"
#include "site/PercentEscapes.h"

namespace {
bool anchorIn(const QSet<QString> &anchors, const QString &anchor) {
    if (anchor.isEmpty() || anchors.contains(anchorKey(anchor)))
        return true;
    const QString unescaped = decodePercentEscapes(anchor);
    return unescaped != anchor && anchors.contains(anchorKey(unescaped));
}
}  // namespace

bool textDefinesAnchor(const QString &text, const QString &anchor) {
    return anchorIn(readPageReferences(text).anchors, anchor);
}

void LinkedPages::clear() {
    Pages.clear();
    ScannedAnchors.clear();
}

void LinkedPages::setScannedAnchors(const QSet<QString> &anchors) { ScannedAnchors = anchors; }

const LinkedPages::Page &LinkedPages::page(const QString &path) {
    const QString real = Files.realPath(path);
    auto it = Pages.constFind(real);
    if (it != Pages.constEnd())
        return *it;
    Page read;
    QString text;
    TextFileFormat format;
    if (readTextFile(path, text, format)) {
        // Read as the scanned page is read, so an anchor counts the same from either side.
        PageReferences references = readPageReferences(text);
        read.readable = true;
        const QList<PageReference> &titles = references.of(LinkPass::Title);
        read.title = titles.isEmpty() ? QString() : shownTitle(titles.first().raw);
        read.anchors = std::move(references.anchors);
    } else if (message) {
        message(QStringLiteral("Can't open file: ") + path);
    }
    return *Pages.insert(real, read);
}

AnchorLookup LinkedPages::lookUpAnchor(const QString &link, const QString &page) {
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QString anchor = link.mid(hash + 1);
    if (linkFile(link).isEmpty())
        return anchorIn(ScannedAnchors, anchor) ? AnchorLookup::Found : AnchorLookup::Missing;
    const QString path = linkTarget(Scope, Files, link, page);
    if (!Files.exists(path))
        return AnchorLookup::Missing;
    // A page outside the site is read for its anchors too, though never checked or crawled itself.
    const Page &target = this->page(path);
    if (!target.readable)
        return AnchorLookup::Unreadable;
    return anchorIn(target.anchors, anchor) ? AnchorLookup::Found : AnchorLookup::Missing;
}

QString LinkedPages::title(const QString &path) {
    if (!Files.exists(path) || !Scope.contains(Files.realPath(path)))
        return QString();
    return page(path).title;
}

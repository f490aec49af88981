#include "site/LinkedPages.h"

#include "platform/FileText.h"
#include "platform/RegularFile.h"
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
    // Read as the scanned page is read, so an anchor counts the same from either side, but a
    // piece at a time: a large page is never held whole as text.
    PageAnchorsReader reader;
    FileError error;
    if (readTextFileInPieces(path, {[&](QStringView piece) { reader.append(piece); }, [&] { reader.clear(); }},
                             &error)) {
        reader.finish();
        read.readable = true;
        read.title = reader.hasTitle ? shownTitle(reader.title) : QString();
        read.anchors = std::move(reader.anchors);
    } else if (message) {
        // A file too long to read, or a link in a loop, is told as such.
        message(cantOpenFileMessage(path, error));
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

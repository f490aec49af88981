#include "site/PageReferences.h"

#include "services/CharacterReferences.h"
#include "services/HtmlWhitespace.h"
#include "services/StartTagReader.h"

namespace {
void add(PageReferences &found, LinkPass pass, const StartTagAttribute &a) {
    found.passes[int(pass)] << PageReference{a.raw, a.end};
}

// Adds the anchor an attribute defines: the ID of any element, the NAME of an A.
void noteAnchor(QSet<QString> &anchors, const QString &tagName, const StartTagAttribute &a) {
    if (a.name != u"id" && !(a.name == u"name" && tagName == u"a"))
        return;
    const QString anchor = decodeCharacterReferences(a.raw, true);
    if (!anchor.isEmpty())
        anchors.insert(anchorKey(anchor));
}

// The text with its blanks, tabs, line breaks and form feeds gone from both ends and each run of
// them inside made one space, as a browser shows a page's title: a caption or a list row cannot
// show a line break, and a tab in one is a box.
QString collapseBlanks(const QString &text) {
    QString out;
    out.reserve(text.size());
    bool gap = false;
    for (const QChar c : text) {
        if (isHtmlWhitespace(c)) {
            gap = !out.isEmpty();
            continue;
        }
        if (gap)
            out += u' ';
        gap = false;
        out += c;
    }
    return out;
}
}  // namespace

PageReferences readPageReferences(QStringView text) {
    PageReferences found;
    StartTagReader reader(text);
    for (StartTag tag; reader.next(tag);) {
        const QString &name = tag.name;
        for (const StartTagAttribute &a : std::as_const(tag.attributes)) {
            if (a.name == u"href")
                add(found, LinkPass::Link, a);
            else if (a.name == u"background")
                add(found, LinkPass::Background, a);
            else if (a.name == u"src" && (name == u"frame" || name == u"iframe"))
                add(found, LinkPass::FrameSource, a);
            else if (a.name == u"src" && (name == u"img" || name == u"image"))  // a browser makes IMAGE an IMG
                add(found, LinkPass::Image, a);
            else
                noteAnchor(found.anchors, name, a);
        }
        if (name == u"title")
            found.passes[int(LinkPass::Title)]
                << PageReference{text.mid(tag.end, tag.contentsEnd - tag.end).toString(), tag.contentsEnd + 1};
    }
    return found;
}

void PageAnchorsReader::append(QStringView piece) {
    if (Ended)
        return;
    Held += piece;
    if (Held.size() >= ReadAt)
        read(false);
}

void PageAnchorsReader::clear() {
    *this = PageAnchorsReader();
}

void PageAnchorsReader::read(bool last) {
    StartTagReader reader(Held);
    for (StartTag tag; reader.next(tag);) {
        // Markup cut short by the end of the text so far is read again with the text after it.
        if (!last && reader.cutStart() >= 0 && tag.start >= reader.cutStart())
            break;
        for (const StartTagAttribute &a : std::as_const(tag.attributes))
            noteAnchor(anchors, tag.name, a);
        if (tag.name == u"title" && !hasTitle) {
            hasTitle = true;
            title = QStringView(Held).mid(tag.end, tag.contentsEnd - tag.end).toString();
        }
        if (tag.name == u"plaintext" && !tag.cut) {
            Ended = true;
            break;
        }
    }
    const qsizetype cut = last || Ended ? -1 : reader.cutStart();
    if (cut < 0)
        Held.clear();
    else
        Held.remove(0, cut);
    ReadAt = std::max(kPiece, 2 * Held.size());
}

QString anchorKey(const QString &anchor) { return anchor.toCaseFolded(); }

QString shownTitle(const QString &raw) { return collapseBlanks(decodeCharacterReferences(raw, false)); }

QString titleOfText(QStringView text) {
    const PageReferences references = readPageReferences(text);
    const QList<PageReference> &titles = references.of(LinkPass::Title);
    return titles.isEmpty() ? QString() : shownTitle(titles.first().raw);
}

#include "site/PageReferences.h"

#include "services/CharacterReferences.h"
#include "services/HtmlWhitespace.h"
#include "services/StartTagReader.h"

namespace {
void add(PageReferences &found, LinkPass pass, const StartTagAttribute &a) {
    found.passes[int(pass)] << PageReference{a.raw, a.end};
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
            else if (a.name == u"id" || (a.name == u"name" && name == u"a")) {
                const QString anchor = decodeCharacterReferences(a.raw, true);
                if (!anchor.isEmpty())
                    found.anchors.insert(anchorKey(anchor));
            }
        }
        if (name == u"title")
            found.passes[int(LinkPass::Title)]
                << PageReference{text.mid(tag.end, tag.contentsEnd - tag.end).toString(), tag.contentsEnd + 1};
    }
    return found;
}

QString anchorKey(const QString &anchor) { return anchor.toCaseFolded(); }

QString shownTitle(const QString &raw) { return collapseBlanks(decodeCharacterReferences(raw, false)); }

QString titleOfText(QStringView text) {
    const PageReferences references = readPageReferences(text);
    const QList<PageReference> &titles = references.of(LinkPass::Title);
    return titles.isEmpty() ? QString() : shownTitle(titles.first().raw);
}

#include "styles/ImpliedBody.h"

#include "services/CrLf.h"
#include "services/HtmlWhitespace.h"
#include "services/StartTagReader.h"
#include "services/TagText.h"

namespace {
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Start tags a browser puts into the head (or, HTML and HEAD, merges or ignores) before any body;
// NOSCRIPT only while the head is open.
bool isHeadContent(const QString &name, bool afterHead) {
    static const QLatin1String kHead[] = {
        QLatin1String("html"),  QLatin1String("head"),   QLatin1String("base"),     QLatin1String("basefont"),
        QLatin1String("bgsound"), QLatin1String("link"), QLatin1String("meta"),     QLatin1String("title"),
        QLatin1String("style"), QLatin1String("script"), QLatin1String("noframes"), QLatin1String("template")};
    for (const QLatin1String head : kHead)
        if (name == head)
            return true;
    return !afterHead && name == u"noscript";
}

// The first character of text that is not blanks between `from` and `to`, where the reader met no
// tag of its own: what else stands there is comments, declarations and end tags nobody asked for.
// -1 when there is none.
qsizetype firstText(const QString &text, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to;) {
        const QChar c = text[i];
        if (isHtmlWhitespace(c)) {
            ++i;
            continue;
        }
        if (c != u'<' || i + 1 >= text.size())
            return i;
        const QChar next = text[i + 1];
        if (QStringView(text).mid(i + 1).startsWith(QLatin1String("!--"))) {
            i = commentEndOf(text, i);
        } else if (next == u'/' && i + 2 < text.size() && isAsciiLetter(text[i + 2])) {
            const int gt = TagText::endOf(text, int(i));
            i = gt < 0 ? to : gt + 1;
        } else if (next == u'!' || next == u'?' || next == u'/') {
            const qsizetype gt = text.indexOf(u'>', i + 1);
            i = gt < 0 ? to : gt + 1;
        } else {
            return i;  // a "<" of the text
        }
    }
    return -1;
}
}  // namespace

ImpliedBody impliedBody(const QString &text) {
    StartTagReader reader(text);
    reader.keepAttributesOnlyOf({});
    reader.readNoscriptAsText();
    reader.reportEndTagsOf({QLatin1String("head"), QLatin1String("body"), QLatin1String("html"), QLatin1String("br"),
                            QLatin1String("template")});
    qsizetype body = -1;
    qsizetype from = 0;  // where the text not yet looked at begins
    bool afterHead = false;
    int templates = 0;  // a TEMPLATE's contents are no part of the page
    // The whole page is read: a FRAMESET anywhere may stand in the body's place.
    // An element of raw text ends with its end tag, which the next look passes over.
    for (StartTag tag; reader.next(tag); from = tag.hasRawContents() ? tag.contentsEnd : tag.end) {
        const bool inTemplate = templates > 0;
        if (tag.name == u"template")
            templates = qMax(0, templates + (tag.endTag ? -1 : 1));
        if (inTemplate)
            continue;
        if (!tag.endTag && tag.name == u"frameset")
            return {ImpliedBody::Frameset, -1};
        if (body >= 0)
            continue;
        if (const qsizetype t = firstText(text, from, tag.start); t >= 0)
            body = t;
        else if (tag.endTag ? tag.name != u"head" && tag.name != u"template" : !isHeadContent(tag.name, afterHead))
            body = tag.start;
        afterHead = afterHead || (tag.endTag && tag.name == u"head");
    }
    if (body >= 0)
        return {ImpliedBody::At, body};
    if (templates > 0)
        return {ImpliedBody::EndsInMarkup, -1};
    const qsizetype open = reader.unclosedTagStart();
    if (const qsizetype t = firstText(text, from, open >= 0 ? open : text.size()); t >= 0)
        return {ImpliedBody::At, t};
    if (reader.cutStart() >= 0)
        return {ImpliedBody::EndsInMarkup, -1};
    return {ImpliedBody::At, text.size()};
}

StyleTextEdit bodyTagInsertion(QStringView text, qsizetype at, const QString &bodyTag) {
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    if (at >= text.size()) {
        const bool lineEnded = text.isEmpty() || isBreak(text.back());
        return {int(at), 0, lineEnded ? bodyTag + kCrLf : kCrLf + bodyTag};
    }
    qsizetype line = at;
    while (line > 0 && (text[line - 1] == u' ' || text[line - 1] == u'\t'))
        --line;
    if (line == 0 || isBreak(text[line - 1]))
        return {int(line), 0, bodyTag + kCrLf};
    return {int(at), 0, bodyTag};
}

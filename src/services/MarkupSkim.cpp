#include "services/MarkupSkim.h"

#include "services/HtmlWhitespace.h"
#include "services/TagText.h"

namespace {
bool isNameLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }
bool goesOnInName(char16_t c) { return !isHtmlWhitespace(c) && c != u'/' && c != u'>'; }

// The longest opening of markup that begins "<!": "<![CDATA[", and "<!--->" told from "<!---x".
constexpr qsizetype kLongestBangOpening = 9;

// Longer than any name whose tag changes the reading: a name the window cuts longer than this is
// none of them.
constexpr qsizetype kLongestTagName = 16;

// The name of an element whose contents are no markup, as StartTagReader reads them; empty for
// any other. PLAINTEXT's run to the page's end.
QByteArray rawTextName(QStringView name) {
    static constexpr QStringView names[] = {u"script",   u"style",    u"xmp",   u"iframe",   u"noembed",
                                            u"noframes", u"title",    u"textarea", u"noscript", u"plaintext"};
    // Their first letters tell most tags at once.
    const char16_t first = name.isEmpty() ? 0 : name[0].unicode() | 0x20;
    if (name.size() < 3 || name.size() > 9 || !(first == u's' || first == u'x' || first == u'i' || first == u'n' || first == u't' || first == u'p'))
        return QByteArray();
    for (const QStringView raw : names)
        if (isAsciiName(name, raw))
            return raw.toLatin1();
    return QByteArray();
}

// Where the tag name from `at` ends.
qsizetype tagNameEnd(QStringView text, qsizetype at) {
    while (at < text.size() && goesOnInName(text[at].unicode()))
        ++at;
    return at;
}
}  // namespace

MarkupSkim::Result MarkupSkim::skim(QStringView text, qsizetype offset, qsizetype from, bool atEnd, qsizetype &openTagCut,
                                    const std::function<bool(QStringView)> &stopsAt) {
    Html = true;
    const qsizetype n = text.size();
    Result result{Stop::MoreText, n};
    for (qsizetype i = from; i < n;) {
        const char16_t *lt = QtPrivate::qustrchr(text.mid(i), u'<');
        if (lt == text.utf16() + n)
            break;
        i = pass(text, offset, lt - text.utf16(), atEnd, openTagCut, &stopsAt, result);
        if (i < 0)
            return result;
    }
    return Result{atEnd ? Stop::PageEnd : Stop::MoreText, n};
}

MarkupSkim::Result MarkupSkim::passOne(QStringView text, qsizetype offset, qsizetype lt, bool atEnd, bool html,
                                       qsizetype &openTagCut) {
    Html = html;
    Result result{Stop::MoreText, text.size()};
    const qsizetype next = pass(text, offset, lt, atEnd, openTagCut, nullptr, result);
    return next < 0 ? result : Result{Stop::AtTag, next};
}

MarkupSkim::Result MarkupSkim::goOn(QStringView text, qsizetype offset, bool atEnd, qsizetype &openTagCut) {
    Result result{Stop::MoreText, text.size()};
    const qsizetype next = finish(text, offset, 0, atEnd, openTagCut, result);
    return next < 0 ? result : Result{Stop::AtTag, next};
}

bool MarkupSkim::passable(QStringView text, qsizetype lt, bool atEnd, bool tags,
                          const std::function<bool(QStringView, bool)> &matters) {
    const qsizetype n = text.size();
    if (lt + 1 >= n)
        return false;
    const char16_t c = text[lt + 1].unicode();
    if (c == u'!')
        return atEnd || lt + kLongestBangOpening <= n;
    if (c == u'?')
        return true;
    const bool endTag = c == u'/';
    const qsizetype at = lt + (endTag ? 2 : 1);
    if (at >= n)
        return false;
    if (endTag && !isNameLetter(text[at].unicode()))
        return true;
    if (!tags || !isNameLetter(text[at].unicode()))
        return false;
    const qsizetype nameEnd = tagNameEnd(text, at);
    if (nameEnd >= n && !atEnd && nameEnd - at <= kLongestTagName)
        return false;
    return !matters(text.mid(at, nameEnd - at), endTag);
}

qsizetype MarkupSkim::pass(QStringView text, qsizetype offset, qsizetype lt, bool atEnd, qsizetype &openTagCut,
                           const std::function<bool(QStringView)> *stopsAt, Result &result) {
    const qsizetype n = text.size();
    // The window's end cut the markup before it could be told: it is read again from its "<".
    const auto readAgain = [&] {
        result = Result{atEnd ? Stop::PageEnd : Stop::MoreText, atEnd ? n : lt};
        return qsizetype(-1);
    };
    const auto lookThrough = [&](ContentsEndSearch search, qsizetype from) {
        Pending = search;
        return finish(text, offset, from, atEnd, openTagCut, result);
    };
    if (lt + 1 >= n)
        return readAgain();
    const char16_t c = text[lt + 1].unicode();
    if (c == u'!') {
        if (!atEnd && lt + kLongestBangOpening > n)
            return readAgain();
        if (text.mid(lt, 4) == u"<!--") {
            // What closes a comment at once: "<!-->" and "<!--->".
            if (text.mid(lt + 4, 1) == u">")
                return lt + 5;
            if (text.mid(lt + 4, 2) == u"->")
                return lt + 6;
            return lookThrough(ContentsEndSearch::comment(), lt + 4);
        }
        // A CDATA section is text in foreign content; in HTML it is a bogus comment.
        if (!Html && text.mid(lt + 1, 8) == u"![CDATA[")
            return lookThrough(ContentsEndSearch::cdata(), lt + kLongestBangOpening);
        return lookThrough(ContentsEndSearch::declaration(), lt + 1);
    }
    if (c == u'?')
        return lookThrough(ContentsEndSearch::declaration(), lt + 1);
    const bool endTag = c == u'/';
    const qsizetype at = lt + (endTag ? 2 : 1);
    if (at >= n)
        return readAgain();
    if (!isNameLetter(text[at].unicode()))
        return endTag ? lookThrough(ContentsEndSearch::declaration(), lt + 1) : lt + 1;  // a bogus end tag, or text
    const qsizetype nameEnd = tagNameEnd(text, at);
    if (nameEnd >= n && !atEnd && nameEnd - at <= kLongestTagName)
        return readAgain();
    const QStringView name = text.mid(at, nameEnd - at);
    if (!endTag && stopsAt && (*stopsAt)(name)) {
        result = Result{Stop::AtTag, lt};
        return -1;
    }
    PendingStartTag = !endTag;
    RawName = endTag ? QByteArray() : rawTextName(name);
    PendingTag = TagEndSearch(true);
    return finish(text, offset, nameEnd, atEnd, openTagCut, result);
}

qsizetype MarkupSkim::finish(QStringView text, qsizetype offset, qsizetype from, bool atEnd, qsizetype &openTagCut,
                             Result &result) {
    const qsizetype n = text.size();
    const auto more = [&](qsizetype resume) {
        // Markup never closed holds the rest of the page.
        result = Result{atEnd ? Stop::PageEnd : Stop::MoreText, atEnd ? n : resume};
        return qsizetype(-1);
    };
    qsizetype at = from;
    if (PendingTag) {
        at = PendingTag->find(text, from, atEnd);
        if (at < 0)
            return more(PendingTag->resumeAt());
        const bool cut = PendingTag->cut();
        PendingTag.reset();
        if (!PendingStartTag)
            return at;
        openTagCut = cut ? offset + at : -1;
        // A tag cut short has no contents of its own: what follows is markup.
        if (cut || RawName.isEmpty())
            return at;
        if (RawName == "plaintext") {
            result = Result{Stop::PageEnd, n};
            return -1;
        }
        Pending = ContentsEndSearch::contentsOf(QString::fromLatin1(RawName));
    }
    if (!Pending)
        return at;
    const qsizetype end = Pending->find(text, at, atEnd);
    if (end < 0)
        return more(Pending->resumeAt());
    Pending.reset();
    return end;
}

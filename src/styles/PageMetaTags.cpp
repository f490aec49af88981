#include "styles/PageMetaTags.h"

#include <algorithm>

#include "services/CharacterReferences.h"
#include "services/CrLf.h"
#include "services/HtmlEscape.h"
#include "services/HtmlWhitespace.h"
#include "services/MarkupSkim.h"
#include "services/TagText.h"

namespace {
const QChar kQuote = QLatin1Char('"');

MetaTagStrings g_strings;

// The value a browser reads from a META attribute, to tell which tag it is.
QString attributeValue(const StartTag &tag, QLatin1String name) {
    const StartTagAttribute *a = tag.attribute(name);
    return a ? decodeCharacterReferences(a->raw, true) : QString();
}

// The value the dialog shows: as typed, since OK escapes it again with escapeAttribute.
QString shownValue(const StartTag &tag, QLatin1String name) {
    const StartTagAttribute *a = tag.attribute(name);
    return a ? unescapeAttribute(a->raw) : QString();
}

// Names and HTTP-EQUIV values are compared as a browser compares them: ASCII letters in either case.
bool isNamed(const QString &value, QLatin1String name) { return asciiLower(value) == name; }
}  // namespace

MetaTagStrings &metaTagStrings() { return g_strings; }
void resetMetaTagStringsForTest() { g_strings = MetaTagStrings{}; }

QString metaTagKey(const QString &name) { return QStringLiteral("<meta name=\"") + name + kQuote; }
QString refreshTagKey() { return QStringLiteral("<meta http-equiv=\"refresh\""); }

namespace {
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The address of a refresh from `at`, where a browser looks for it after the delay.
QString refreshAddress(const QString &content, qsizetype at) {
    const qsizetype n = content.size();
    const auto skipBlanks = [&] {
        while (at < n && isHtmlWhitespace(content[at]))
            ++at;
    };
    skipBlanks();
    const qsizetype rest = at;
    // "url=" is taken off only whole; a word that merely begins so ("urls.htm") is the address.
    if (at < n && (content[at] == u'u' || content[at] == u'U')) {
        if (content.mid(at, 3).compare(QLatin1String("url"), Qt::CaseInsensitive) != 0)
            return trimHtmlWhitespace(QStringView(content).mid(rest)).toString();
        at += 3;
        skipBlanks();
        if (at >= n || content[at] != u'=')
            return trimHtmlWhitespace(QStringView(content).mid(rest)).toString();
        ++at;
        skipBlanks();
    }
    QString address;
    if (at < n && (content[at] == u'\'' || content[at] == u'"')) {
        const qsizetype close = content.indexOf(content[at], at + 1);
        address = content.mid(at + 1, close < 0 ? -1 : close - at - 1);
    } else {
        address = content.mid(at);
    }
    return trimHtmlWhitespace(address).toString();
}
}  // namespace

void splitRefreshContent(const QString &content, QString *seconds, QString *url) {
    const qsizetype n = content.size();
    qsizetype at = 0;
    while (at < n && isHtmlWhitespace(content[at]))
        ++at;
    const qsizetype digits = at;
    while (at < n && isAsciiDigit(content[at]))
        ++at;
    const QString delay = content.mid(digits, at - digits);
    while (at < n && (isAsciiDigit(content[at]) || content[at] == u'.'))
        ++at;
    const bool refresh = (!delay.isEmpty() || at > digits) &&
                         (at >= n || content[at] == u';' || content[at] == u',' || isHtmlWhitespace(content[at]));
    if (!refresh) {
        const qsizetype semicolon = content.indexOf(QLatin1Char(';'));
        *seconds = trimHtmlWhitespace(QStringView(content).left(semicolon < 0 ? content.size() : semicolon)).toString();
        *url = semicolon < 0 ? QString() : refreshAddress(content, semicolon + 1);
        return;
    }
    // A delay written as a fraction alone (".5") waits no whole second.
    *seconds = delay.isEmpty() ? QStringLiteral("0") : delay;
    while (at < n && isHtmlWhitespace(content[at]))
        ++at;
    if (at < n && (content[at] == u';' || content[at] == u','))
        ++at;
    *url = refreshAddress(content, at);
}

const QList<QLatin1String> &bodyAttributeNames() {
    static const QList<QLatin1String> names{
        QLatin1String("bgcolor"),     QLatin1String("text"),         QLatin1String("link"),       QLatin1String("vlink"),
        QLatin1String("alink"),       QLatin1String("leftmargin"),   QLatin1String("marginwidth"), QLatin1String("topmargin"),
        QLatin1String("marginheight"), QLatin1String("background"), QLatin1String("bgproperties")};
    return names;
}

namespace {
QList<QStringView> bodyAttributeViews() {
    static const QList<QString> names = [] {
        QList<QString> all;
        for (const QLatin1String name : bodyAttributeNames())
            all.append(QString(name));
        return all;
    }();
    return QList<QStringView>(names.begin(), names.end());
}

// The body attributes of bodyAttributeNames() a BODY tag ("<" through ">") has, one bit each.
quint32 bodyAttributeBits(const QString &bodyTag) {
    quint32 bits = 0;
    const QList<std::optional<QString>> values = TagText::valuesOf(bodyTag, bodyAttributeViews());
    for (qsizetype k = 0; k < values.size(); ++k)
        if (values[k])
            bits |= 1u << k;
    return bits;
}

// One reading of a page, a window of it at a time: what it found so far and the little a browser
// keeps in mind between tags.
class HeadReading {
public:
    // `pieces`: the page, where contents looked through without being held are read once their
    // end is known; none when every window holds the whole page.
    HeadReading(bool upToBody, const TextPieces *pieces = nullptr) : UpToBody(upToBody), Pieces(pieces) {}

    // Reads the tags of `window`, which holds the page from `offset`. Returns where the reading goes
    // on: the window's end, or the "<" of markup the window's end cut short, which is read again
    // with more of the page after it. `atPageEnd`: nothing follows the window.
    qsizetype read(const QString &window, qsizetype offset, bool atPageEnd);
    bool done() const { return Done; }
    bool foundBody() const { return Head.tags.body.has_value(); }
    // Contents it shows are looked through for their end.
    bool waiting() const { return Waiting != nullptr; }
    // Nothing after the window can change what was found.
    void stop() { Done = true; }
    PageHead take() { return std::move(Head); }

private:
    // False when the tag needs more of the page than the window holds. `contentsCut`: the window
    // ends inside the tag's raw contents, which are looked through for their end.
    bool take(StartTag &tag, const QString &window, qsizetype offset, bool atPageEnd, bool contentsCut = false);
    // Goes on looking for the end of what is looked through; false when the window ends first.
    bool lookThrough(const QString &window, qsizetype offset, bool atPageEnd, qsizetype *from);
    // Looks through a comment or raw contents from `from` in the window for their end, holding
    // none of it: returns where the reading goes on.
    qsizetype startLookingThrough(ContentsEndSearch search, const QString &window, qsizetype offset, qsizetype from);
    void takeMeta(StartTag &tag, bool endsOpenTag);
    // Past the BODY tag, outside TEMPLATE and foreign content, the page is skimmed for the tags
    // that may still change what was found, not read tag by tag.
    bool skimming() const { return Head.tags.body && !UpToBody && Templates == 0 && Foreign.isEmpty() && !Waiting; }
    // The start tags the skim leaves to the reader: those that may still change what was found.
    bool stopsSkim(QStringView name) const;
    // Whether a tag of that name changes what the reading finds, or how it reads on.
    static bool matters(QStringView name, bool endTag);

    PageHead Head;
    bool UpToBody;
    const TextPieces *Pieces;
    // A comment or raw contents the window's end cut, and the element whose contents they are
    // when it is one the dialogs show (its contents are read once their end is found).
    std::optional<ContentsEndSearch> LookingThrough;
    StartTag *Waiting = nullptr;
    std::optional<QString> *WaitingContents = nullptr;
    QByteArray Foreign;       // the SVG and MathML elements open
    MarkupSkim Skim;
    bool Done = false;
    int Templates = 0;        // TEMPLATE elements open: their contents are no part of the page
    quint32 BodyHas = 0;      // the body attributes the BODY tags so far give
    qsizetype OpenTagCut = -1;  // where the last tag left open was cut short
};

qsizetype HeadReading::read(const QString &window, qsizetype offset, bool atPageEnd) {
    qsizetype from = 0;
    if (LookingThrough && !lookThrough(window, offset, atPageEnd, &from))
        return offset + LookingThrough->resumeAt();
    using Stop = MarkupSkim::Stop;
    // Where the skim met its end: the reading goes on from there, or the rest is no markup.
    const auto skimmedTo = [&](MarkupSkim::Result r) {
        Done = Done || r.stop == Stop::PageEnd;
        return offset + r.at;
    };
    if (Skim.passing()) {
        const MarkupSkim::Result passed = Skim.goOn(window, offset, atPageEnd, OpenTagCut);
        if (passed.stop != Stop::AtTag)
            return skimmedTo(passed);
        from = passed.at;
    }
    StartTagReader reader(window, StartTagReader::OpenTags::EndAtTheNextTag);
    reader.startAt(from);
    reader.readForeignContent(&Foreign);
    QList<QLatin1String> attributes{QLatin1String("name"), QLatin1String("http-equiv"), QLatin1String("content")};
    attributes += bodyAttributeNames();
    // A META tag of a great many attributes makes no list of them all.
    reader.keepAttributesOnlyOf({QLatin1String("meta"), QLatin1String("body")}, attributes);
    reader.reportEndTagsOf({QLatin1String("template"), QLatin1String("head")});
    reader.readNoscriptAsText();
    using CutKind = StartTagReader::CutKind;
    const std::function<bool(QStringView)> stops = [this](QStringView name) { return stopsSkim(name); };
    for (StartTag tag; !Done;) {
        if (skimming()) {
            const MarkupSkim::Result skimmed = Skim.skim(window, offset, reader.position(), atPageEnd, OpenTagCut, stops);
            if (skimmed.stop != Stop::AtTag)
                return skimmedTo(skimmed);
            reader.startAt(skimmed.at);
        }
        if (!reader.next(tag))
            break;
        // What the window's end cut short is read again with more of the page, but for raw
        // contents, which are looked through for their end without being held.
        if (!atPageEnd && reader.cutStart() >= 0 && tag.start >= reader.cutStart()) {
            if (reader.cutKind() != CutKind::Contents || !Pieces)
                break;
            const qsizetype contentsFrom = tag.end;
            const QString name = tag.name;
            if (!take(tag, window, offset, atPageEnd, true))
                return offset + tag.start;
            if (Done)
                return offset + window.size();
            return startLookingThrough(ContentsEndSearch::contentsOf(name), window, offset, contentsFrom);
        }
        if (!take(tag, window, offset, atPageEnd))
            return offset + tag.start;
    }
    if (Done || atPageEnd || reader.cutStart() < 0)
        return offset + window.size();
    // A comment is looked through once what may close it at once ("<!-->") is in the window.
    constexpr qsizetype kCommentOpening = 8;
    if (reader.cutKind() == CutKind::Comment && Pieces && window.size() - reader.cutStart() > kCommentOpening)
        return startLookingThrough(ContentsEndSearch::comment(), window, offset, reader.cutStart() + 4);
    // Other markup that changes nothing found (a quoted value, a declaration, a CDATA section) is
    // looked through for its end too, rather than read again over ever more of the page.
    if (reader.cutKind() == CutKind::Markup && Pieces &&
        MarkupSkim::passable(window, reader.cutStart(), atPageEnd, Foreign.isEmpty(), &HeadReading::matters))
        return skimmedTo(Skim.passOne(window, offset, reader.cutStart(), atPageEnd, StartTagReader::htmlWithin(Foreign), OpenTagCut));
    return offset + reader.cutStart();
}

bool HeadReading::stopsSkim(QStringView name) const {
    const PageHeadTags &tags = Head.tags;
    const auto is = [name](QStringView lower) { return isAsciiName(name, lower); };
    // A first letter tells most tags at once.
    switch (name.isEmpty() ? 0 : name[0].unicode() | 0x20) {
    case u'b':
        return is(u"body");
    case u'h':
        return (!tags.html && is(u"html")) || (!tags.head && is(u"head"));
    case u'm':
        return is(u"meta") || is(u"math");
    case u'p':
        return is(u"plaintext");
    case u's':
        return is(u"svg");
    case u't':
        return (!tags.title && is(u"title")) || is(u"template");
    default:
        return false;
    }
}

bool HeadReading::matters(QStringView name, bool endTag) {
    static constexpr QStringView kStart[] = {u"html", u"head",     u"title",     u"body", u"meta",
                                             u"style", u"template", u"plaintext", u"svg", u"math"};
    if (endTag)
        return isAsciiName(name, u"template") || isAsciiName(name, u"head");
    return std::any_of(std::begin(kStart), std::end(kStart), [name](QStringView n) { return isAsciiName(name, n); });
}

qsizetype HeadReading::startLookingThrough(ContentsEndSearch search, const QString &window, qsizetype offset, qsizetype from) {
    search.find(window, from, false);
    LookingThrough = search;
    return offset + LookingThrough->resumeAt();
}

bool HeadReading::lookThrough(const QString &window, qsizetype offset, bool atPageEnd, qsizetype *from) {
    const qsizetype end = LookingThrough->find(window, 0, atPageEnd);
    if (end < 0)
        return false;
    LookingThrough.reset();
    *from = end;
    if (Waiting) {
        // Raw contents the page ends are known now, and read once.
        Waiting->contentsEnd = offset + end;
        if (end < window.size()) {
            QString contents;
            for (qsizetype at = Waiting->end; at < Waiting->contentsEnd;) {
                int start = 0;
                const QString piece = (*Pieces)(int(at), int(Waiting->contentsEnd - at), &start);
                if (piece.size() <= at - start)
                    break;
                const QStringView part = QStringView(piece).mid(at - start, qMin<qsizetype>(piece.size() - (at - start), Waiting->contentsEnd - at));
                contents += part;
                at += part.size();
            }
            *WaitingContents = contents;
        }
        Waiting = nullptr;
        WaitingContents = nullptr;
    }
    return true;
}

bool HeadReading::take(StartTag &tag, const QString &window, qsizetype offset, bool atPageEnd, bool contentsCut) {
    if (tag.endTag) {
        if (tag.name == u"template")
            Templates = qMax(0, Templates - 1);
        else if (Templates == 0 && !Head.tags.body && Head.tags.headEnd < 0)
            Head.tags.headEnd = offset + tag.start;
        return true;
    }
    if (tag.name == u"body" && Templates == 0 && !tag.foreign && tag.cut) {
        // A BODY tag left open before the next tag runs, as a browser reads it, to the first ">"
        // outside a quoted value, over that tag.
        if (TagText::endOf(window, int(tag.start)) < 0 && !atPageEnd)
            return false;
    }
    const qsizetype relative = tag.start;
    tag.start += offset;
    tag.end += offset;
    if (tag.hasRawContents())
        tag.contentsEnd += offset;
    for (StartTagAttribute &a : tag.attributes)
        a.end += offset;
    const bool endsOpenTag = tag.start == OpenTagCut;
    OpenTagCut = tag.cut ? tag.end : -1;
    // The rest of the page is PLAINTEXT's text.
    if (tag.name == u"plaintext" && !tag.cut)
        Done = true;
    if (tag.name == u"template") {
        ++Templates;
        return true;
    }
    // A TITLE or STYLE of SVG or MathML content is none of the page's.
    if (Templates > 0 || tag.foreign)
        return true;
    PageHeadTags &tags = Head.tags;
    // Raw contents the page ends are known here, or once looked through to their end.
    const auto contents = [&](StartTag &t, std::optional<QString> *to) {
        if (contentsCut) {
            Waiting = &t;
            WaitingContents = to;
            *to = std::nullopt;
            return;
        }
        const qsizetype from = t.end - offset, end = t.contentsEnd - offset;
        if (!t.hasRawContents() || (atPageEnd && end >= window.size()))
            *to = std::nullopt;
        else
            *to = window.mid(from, end - from);
    };
    if (tag.name == u"html") {
        if (!tags.html)
            tags.html = std::move(tag);
    } else if (tag.name == u"head") {
        if (!tags.head)
            tags.head = std::move(tag);
    } else if (tag.name == u"title") {
        // A TITLE that ends a tag left open is, as a browser reads it, that tag's attribute.
        if (!tags.title && endsOpenTag) {
            tags.hiddenTitle = true;
        } else if (!tags.title) {
            tags.title = std::move(tag);
            contents(*tags.title, &Head.title);
        }
    } else if (tag.name == u"style") {
        if (!tags.style && !tags.body) {
            tags.style = std::move(tag);
            contents(*tags.style, &Head.styleSheet);
        }
    } else if (tag.name == u"body") {
        if (!tags.body) {
            const qsizetype gt = tag.cut ? TagText::endOf(window, int(relative)) : tag.end - 1 - offset;
            if (gt >= 0) {
                Head.body = window.mid(relative, gt - relative + 1);
                BodyHas |= bodyAttributeBits(Head.body);
            }
            tags.body = std::move(tag);
            Done = UpToBody;
        } else {
            // A browser adds to the body the attributes of a later BODY tag that it lacks; one
            // left open runs to its ">" as the first does, and one never closed is none.
            const qsizetype gt = tag.cut ? TagText::endOf(window, int(relative)) : tag.end - 1 - offset;
            if (gt < 0)
                return true;
            const QString text = window.mid(relative, gt - relative + 1);
            const quint32 has = bodyAttributeBits(text);
            if (has & ~BodyHas) {
                BodyHas |= has;
                tag.end = offset + gt + 1;
                Head.laterBodies.append(text);
                tags.laterBodies.append(std::move(tag));
            }
        }
    } else if (tag.name == u"meta") {
        takeMeta(tag, endsOpenTag);
    }
    return true;
}

void HeadReading::takeMeta(StartTag &tag, bool endsOpenTag) {
    QList<PageMetaTag> *kind = nullptr;
    PageHeadTags &found = Head.tags;
    const QString name = attributeValue(tag, QLatin1String("name"));
    if (isNamed(name, QLatin1String("description")))
        kind = &found.meta[int(PageMeta::Description)];
    else if (isNamed(name, QLatin1String("keywords")))
        kind = &found.meta[int(PageMeta::Keywords)];
    else if (isNamed(attributeValue(tag, QLatin1String("http-equiv")), QLatin1String("refresh")))
        kind = &found.meta[int(PageMeta::Refresh)];
    if (kind) {
        const bool ends = endsOpenTag && !tag.cut;
        kind->append(PageMetaTag{std::move(tag), ends});
    }
}
}  // namespace

PageHeadTags readHeadTags(const QString &pageText, bool upToBody) {
    HeadReading reading(upToBody);
    reading.read(pageText, 0, true);
    return reading.take().tags;
}

namespace {
// The most characters asked of the pieces at a time. A piece is a fresh string: one of some
// hundred kilobytes comes from fresh pages of memory, which cost more to clear than the piece to
// read, where one of this size reuses memory the last one freed.
constexpr qsizetype kPieceChars = 1 << 14;

// The page as the reading takes it: appended to its window where the page can be so read, else a
// piece at a time.
struct PageText {
    const TextPieces &pieces;
    const TextAppender &append;
    // Appends the page from `from` on to `to`, at least `atLeast` characters where it has them;
    // how many, 0 at its end.
    qsizetype appendTo(QString &to, qsizetype from, qsizetype atLeast) const {
        if (append)
            return append(int(from), int(atLeast), to);
        int start = 0;
        const QString piece = pieces(int(from), int(qMin(atLeast, kPieceChars)), &start);
        if (piece.size() <= from - start)
            return 0;
        to += QStringView(piece).mid(from - start);
        return piece.size() - (from - start);
    }
};

// Whether `text` holds at `lt` a "<" and the name of a tag the reading keeps after the BODY tag,
// in any letter case, ended as a tag's name ends; `text` may end before that is told.
enum class Kept { No, Yes, Untold };
// Whether a kept tag's name may begin with the character: B, H, M, P, T in either case.
inline bool startsAKeptName(char16_t c) {
    constexpr quint32 kFirstLetters = 1u << ('b' - 'a') | 1u << ('h' - 'a') | 1u << ('m' - 'a') | 1u << ('p' - 'a') | 1u << ('t' - 'a');
    const char16_t small = c | 0x20;
    return small >= u'a' && small <= u'z' && (kFirstLetters >> (small - u'a') & 1u);
}
Kept keptTagAt(QStringView text, qsizetype lt) {
    static const QLatin1String kNames[] = {QLatin1String("body"), QLatin1String("title"), QLatin1String("meta"),
                                           QLatin1String("html"), QLatin1String("head"), QLatin1String("template"),
                                           QLatin1String("plaintext")};
    if (text.size() <= lt + 2)
        return Kept::Untold;
    // The first two letters of those names tell most of the page's tags at once ("<TD" from
    // "<title"); 0x20 makes an ASCII letter small.
    const auto pair = [](char16_t a, char16_t b) { return quint32(a | 0x20) << 16 | quint32(b | 0x20); };
    const quint32 first = pair(text[lt + 1].unicode(), text[lt + 2].unicode());
    static constexpr char16_t kFirstPairs[][2] = {{u'b', u'o'}, {u't', u'i'}, {u'm', u'e'}, {u'h', u't'},
                                                  {u'h', u'e'}, {u't', u'e'}, {u'p', u'l'}};
    if (std::none_of(std::begin(kFirstPairs), std::end(kFirstPairs), [&](const char16_t(&p)[2]) { return pair(p[0], p[1]) == first; }))
        return Kept::No;
    for (const QLatin1String name : kNames) {
        const QStringView here = text.mid(lt + 1, qMin<qsizetype>(name.size(), text.size() - lt - 1));
        if (here.compare(name.left(here.size()), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype after = lt + 1 + name.size();
        if (after >= text.size())
            return Kept::Untold;
        const QChar c = text[after];
        if (isHtmlWhitespace(c) || c == u'/' || c == u'>')
            return Kept::Yes;
    }
    return Kept::No;
}

// Whether the page from `from` on may hold a tag the reading keeps after the BODY tag: where no
// "<" and such a name stand, none follows, whatever comments and scripts stand there, and the rest
// of the page need not be read as tags. One look at each "<", a piece at a time, nothing copied.
bool mayHoldKeptTags(const PageText &page, int length, qsizetype from, qsizetype step) {
    QString carried;  // the end of the last piece, where a name the piece's end cut begins
    QString piece;
    qsizetype at = from;
    while (at < length) {
        piece.truncate(0);
        if (page.appendTo(piece, at, step) == 0)
            break;
        const QStringView fresh = piece;
        const bool atEnd = at + fresh.size() >= length;
        if (!carried.isEmpty()) {
            constexpr qsizetype kLongest = 10;  // "plaintext" and the character after it
            carried += fresh.left(kLongest);
            const Kept kept = keptTagAt(carried, 0);
            if (kept == Kept::Yes)
                return true;
            // Still untold only over pieces shorter than a name.
            if (kept == Kept::No || atEnd)
                carried.clear();
        }
        const char16_t *const chars = fresh.utf16();
        for (qsizetype lt = fresh.indexOf(u'<'); lt >= 0; lt = fresh.indexOf(u'<', lt + 1)) {
            // Most tags are told by the letter after their "<" alone.
            if (lt + 1 < fresh.size() && !startsAKeptName(chars[lt + 1]))
                continue;
            const Kept kept = keptTagAt(fresh, lt);
            if (kept == Kept::Yes)
                return true;
            if (kept == Kept::Untold && !atEnd)
                carried = fresh.mid(lt).toString();
        }
        at += fresh.size();
    }
    return false;
}
}  // namespace

PageHead readPageHead(const TextPieces &pieces, int length, bool upToBody, int firstWindow, const TextAppender &append) {
    HeadReading reading(upToBody, &pieces);
    const PageText page{pieces, append};
    QString window;
    qsizetype windowStart = 0;  // where the window stands in the page
    qsizetype resume = 0;
    // Most pages' BODY tag stands within their first few thousand characters: the window begins
    // small and grows as the reading goes on, up to its size.
    constexpr qsizetype kFirstWindow = 1 << 13;
    const qsizetype most = qMax(1, firstWindow);
    qsizetype grown = qMin(most, kFirstWindow);
    qsizetype ahead = grown;
    bool lookedPastBody = false;
    while (!reading.done() && resume < length) {
        if (resume > windowStart) {
            window.remove(0, resume - windowStart);
            windowStart = resume;
        }
        const qsizetype want = qMin<qsizetype>(length, resume + ahead);
        bool ended = false;  // the pieces ran out before `length`
        if (window.capacity() < want - windowStart)
            window.reserve(want - windowStart);
        while (windowStart + window.size() < want) {
            const qsizetype from = windowStart + window.size();
            if (page.appendTo(window, from, want - from) == 0) {
                ended = true;
                break;
            }
        }
        const bool atPageEnd = ended || windowStart + window.size() >= length;
        const qsizetype next = reading.read(window, windowStart, atPageEnd);
        // A reading that stops at the BODY tag has no look past it to take.
        if (atPageEnd || reading.done())
            break;
        // Past the BODY tag most pages hold none of the tags kept: looked for once, far faster than
        // reading the page's tags, once no text the dialogs show waits for its end.
        if (!lookedPastBody && reading.foundBody() && !reading.waiting()) {
            lookedPastBody = true;
            if (!mayHoldKeptTags(page, length, next, most)) {
                reading.stop();
                break;
            }
        }
        // Markup longer than the window is read again over twice as much, so that however long it
        // is, the page is read over a bounded number of times.
        if (next > resume) {
            resume = next;
            grown = qMin(grown * 2, most);
            ahead = grown;
        } else {
            // Past what the window already holds, or the same window would be read again.
            ahead = qMin<qsizetype>(qMax(ahead, windowStart + window.size() - resume) * 2, length);
        }
    }
    return reading.take();
}

void readMetaTagsFromPage(const QString &pageText, MetaTagStrings &strings) {
    readMetaTagsFromPage(readHeadTags(pageText), strings);
}

void readMetaTagsFromPage(const PageHeadTags &tags, MetaTagStrings &strings) {
    const auto content = [&](PageMeta which) {
        const PageMetaTag *meta = tags.first(which);
        return meta ? shownValue(meta->tag, QLatin1String("content")) : QString();
    };
    strings.MetaDescription = content(PageMeta::Description);
    strings.MetaKeywords = content(PageMeta::Keywords);
    strings.SplashSeconds.clear();
    strings.SplashURL.clear();
    if (tags.first(PageMeta::Refresh))
        splitRefreshContent(content(PageMeta::Refresh), &strings.SplashSeconds, &strings.SplashURL);
}

bool sameSplash(const MetaTagStrings &a, const MetaTagStrings &b) {
    if (a.SplashSeconds.isEmpty() || b.SplashSeconds.isEmpty())
        return a.SplashSeconds.isEmpty() && b.SplashSeconds.isEmpty();
    return a.SplashSeconds == b.SplashSeconds && a.SplashURL == b.SplashURL;
}

bool isRefreshDelay(const QString &typed) {
    const QStringView delay = trimHtmlWhitespace(typed);
    const qsizetype point = delay.indexOf(u'.');
    const auto digits = [](QStringView part) { return std::all_of(part.begin(), part.end(), isAsciiDigit); };
    // "2." and ".5" are numbers too, as a browser reads them; a point alone is none.
    const QStringView whole = point < 0 ? delay : delay.left(point);
    const QStringView fraction = point < 0 ? QStringView() : delay.mid(point + 1);
    return (!whole.isEmpty() || !fraction.isEmpty()) && digits(whole) && digits(fraction);
}

QString metaNameTag(const QString &name, const QString &content, bool upperCase) {
    if (content.isEmpty())
        return QString();
    return (upperCase ? QStringLiteral("<META Name=") : QStringLiteral("<meta name=")) + kQuote + name + kQuote +
           QStringLiteral(" Content=") + kQuote + escapeAttribute(content) + kQuote + QLatin1Char('>');
}

QString metaRefreshTag(const QString &seconds, const QString &url, bool upperCase) {
    if (seconds.isEmpty())
        return QString();
    // A delay without an address is a page that reloads itself: it is written back as such, never
    // dropped, so OK on such a page leaves its refresh in place.
    const QString delay = trimHtmlWhitespace(seconds).toString();
    const QString content = url.isEmpty() ? delay : delay + QStringLiteral(";URL=") + trimHtmlWhitespace(url).toString();
    return (upperCase ? QStringLiteral("<META HTTP-EQUIV=") : QStringLiteral("<meta http-equiv=")) + kQuote +
           QStringLiteral("Refresh") + kQuote + QStringLiteral(" Content=") + kQuote + escapeAttribute(content) + kQuote +
           QLatin1Char('>');
}

namespace {
bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }
bool isBlankInLine(QChar c) { return c == u' ' || c == u'\t'; }
// The length of the line break at `at`, or of the one ending just before `at`: CR LF, LF or CR.
qsizetype breakAt(const QString &text, qsizetype at) { return text.mid(at, 2) == kCrLf ? 2 : 1; }
qsizetype breakBefore(const QString &text, qsizetype at) { return at >= 2 && text.mid(at - 2, 2) == kCrLf ? 2 : 1; }

// A stretch of the page that goes, and what takes its place.
struct Cut {
    qsizetype from, to;
    QString text;
    bool lines = false;  // whole lines, their line breaks not yet taken
};

// The tags of one run (only blanks between them): alone on their line, they take the line; else
// each tag goes by itself, and one that ends a tag left open leaves its ">" so that tag still
// ends there.
void cutRun(const QString &text, const QList<const PageMetaTag *> &run, QList<Cut> &cuts) {
    qsizetype from = run.first()->tag.start, to = run.last()->tag.end;
    while (from > 0 && isBlankInLine(text[from - 1]))
        --from;
    while (to < text.size() && isBlankInLine(text[to]))
        ++to;
    const bool plain = std::none_of(run.begin(), run.end(), [](const PageMetaTag *m) { return m->endsOpenTag || m->tag.cut; });
    if (plain && (from == 0 || isLineBreak(text[from - 1])) && (to == text.size() || isLineBreak(text[to]))) {
        // Lines of such tags one after another go together.
        if (!cuts.isEmpty() && cuts.last().lines && cuts.last().to < text.size() &&
            cuts.last().to + breakAt(text, cuts.last().to) == from)
            cuts.last().to = to;
        else
            cuts += Cut{from, to, QString(), true};
        return;
    }
    for (const PageMetaTag *m : run)
        cuts += Cut{m->tag.start, m->tag.end, m->endsOpenTag ? QStringLiteral(">") : QString()};
}
}  // namespace

QList<StyleTextEdit> metaRemovals(const QString &text, QList<const PageMetaTag *> removed) {
    std::sort(removed.begin(), removed.end(), [](const PageMetaTag *a, const PageMetaTag *b) { return a->tag.start < b->tag.start; });
    QList<Cut> cuts;
    QList<const PageMetaTag *> run;
    for (const PageMetaTag *meta : removed) {
        if (!run.isEmpty()) {
            qsizetype gap = run.last()->tag.end;
            while (gap < meta->tag.start && isBlankInLine(text[gap]))
                ++gap;
            if (gap < meta->tag.start) {
                cutRun(text, run, cuts);
                run.clear();
            }
        }
        run += meta;
    }
    if (!run.isEmpty())
        cutRun(text, run, cuts);
    // Whole lines take their line break: the one after them, or on the page's last line the one
    // before, so that no empty line is left behind.
    for (Cut &c : cuts) {
        if (!c.lines)
            continue;
        if (c.to < text.size())
            c.to += breakAt(text, c.to);
        else if (c.from > 0)
            c.from -= breakBefore(text, c.from);
    }
    // Cuts that touch or overlap become one edit: of two edits that overlap, the page's edit list
    // would keep only one.
    QList<StyleTextEdit> edits;
    for (qsizetype i = 0; i < cuts.size();) {
        Cut joined = cuts[i];
        for (++i; i < cuts.size() && cuts[i].from <= joined.to; ++i) {
            joined.to = std::max(joined.to, cuts[i].to);
            joined.text += cuts[i].text;
        }
        edits += StyleTextEdit{int(joined.from), int(joined.to - joined.from), joined.text};
    }
    std::reverse(edits.begin(), edits.end());  // from the end of the page, as edits apply
    return edits;
}

QList<StyleTextEdit> headTagEdits(const QString &text, const QString &tagText, PageMeta which, bool upperCase) {
    return headTagEdits(text, readHeadTags(text), tagText, which, upperCase);
}

QList<StyleTextEdit> headTagEdits(const QString &text, const PageHeadTags &tags, const QString &tagText, PageMeta which,
                                  bool upperCase) {
    if (const PageMetaTag *first = tags.first(which)) {
        if (!tagText.isEmpty())
            return {StyleTextEdit{int(first->tag.start), int(first->tag.end - first->tag.start), tagText}};
        // Emptied: every one goes, or the next would stand in for it.
        QList<const PageMetaTag *> all;
        for (const PageMetaTag &meta : tags.meta[int(which)])
            all += &meta;
        return metaRemovals(text, all);
    }
    if (tagText.isEmpty())
        return {};
    return headInsertion(text, tags, tagText, upperCase);
}

QList<StyleTextEdit> headInsertion(const QString &text, const PageHeadTags &tags, const QString &tagText, bool upperCase) {
    const QString line = kCrLf + QLatin1Char('\t') + tagText;
    const QString open = upperCase ? QStringLiteral("<HEAD>") : QStringLiteral("<head>");
    const QString close = upperCase ? QStringLiteral("</HEAD>") : QStringLiteral("</head>");
    // A page without HEAD gets one after its HTML start tag, or at the very start.
    const int place = tags.head ? int(tags.head->end) : tags.html ? int(tags.html->end) : 0;
    // Where a browser reads that place as inside a tag (one left open that no ">" ends before
    // it), the tag goes on its own line just before that tag, where a browser reads it as a tag.
    if (const qsizetype around = browserTagAround(text, place); around >= 0)
        return {StyleTextEdit{int(around), 0, tagText + kCrLf}};
    if (tags.head)
        return {StyleTextEdit{place, 0, line}};
    const QString block = open + line + kCrLf + close;
    return {StyleTextEdit{place, 0, place == 0 ? block + kCrLf : kCrLf + block}};
}

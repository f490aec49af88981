#include "styles/PageMetaTags.h"

#include <algorithm>

#include "services/CharacterReferences.h"
#include "services/CrLf.h"
#include "services/HtmlEscape.h"
#include "services/HtmlWhitespace.h"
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

namespace {
// readHeadTags, telling in `cut` where the text's end may have cut the reading short (see
// StartTagReader::cutStart).
PageHeadTags readHeadTags(const QString &pageText, qsizetype *cut) {
    PageHeadTags found;
    StartTagReader reader(pageText, StartTagReader::OpenTags::EndAtTheNextTag);
    // A META tag of a great many attributes makes no list of them all.
    reader.keepAttributesOnlyOf({QLatin1String("meta")}, {QLatin1String("name"), QLatin1String("http-equiv"), QLatin1String("content")});
    qsizetype openTagCut = -1;  // where the last tag left open was cut short
    for (StartTag tag; reader.next(tag);) {
        const bool endsOpenTag = tag.start == openTagCut;
        openTagCut = tag.cut ? tag.end : -1;
        std::optional<StartTag> *place = nullptr;
        if (tag.name == u"html")
            place = &found.html;
        else if (tag.name == u"head")
            place = &found.head;
        else if (tag.name == u"title")
            place = &found.title;
        else if (tag.name == u"body")
            place = &found.body;
        if (place) {
            if (!*place)
                *place = std::move(tag);
            continue;
        }
        if (tag.name != u"meta")
            continue;
        QList<PageMetaTag> *kind = nullptr;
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
    *cut = reader.cutStart();
    return found;
}
}  // namespace

PageHeadTags readHeadTags(const QString &pageText) {
    qsizetype cut = -1;
    return readHeadTags(pageText, &cut);
}

QString readPageHead(const TextPieces &pieces, int length) {
    QString text;
    // Each step reads as much again, so that the head is read over only a few times.
    int step = 1 << 14;
    while (text.size() < length) {
        int start = 0;
        const QString piece = pieces(int(text.size()), step, &start);
        if (piece.isEmpty())
            break;
        text += QStringView(piece).mid(text.size() - start);
        qsizetype cut = -1;
        const PageHeadTags tags = readHeadTags(text, &cut);
        // The BODY tag is the whole page's once nothing after it could read it otherwise, and a
        // tag left open has its ">" here too.
        if (tags.body && (cut < 0 || tags.body->end <= cut) &&
            (!tags.body->cut || TagText::endOf(text, int(tags.body->start)) >= 0))
            break;
        step = step < (1 << 24) ? step * 2 : step;
    }
    return text;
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
    const QString line = kCrLf + QLatin1Char('\t') + tagText;
    const QString open = upperCase ? QStringLiteral("<HEAD>") : QStringLiteral("<head>");
    const QString close = upperCase ? QStringLiteral("</HEAD>") : QStringLiteral("</head>");
    // A page without HEAD gets one after its HTML start tag, or at the very start.
    const int place = tags.head ? int(tags.head->end) : tags.html ? int(tags.html->end) : 0;
    // Where a browser reads that place as inside a tag (one left open that no ">" ends before
    // it), the tag goes on its own line just before that tag, where a browser reads it as a META.
    if (const qsizetype around = browserTagAround(text, place); around >= 0)
        return {StyleTextEdit{int(around), 0, tagText + kCrLf}};
    if (tags.head)
        return {StyleTextEdit{place, 0, line}};
    const QString block = open + line + kCrLf + close;
    return {StyleTextEdit{place, 0, place == 0 ? block + kCrLf : kCrLf + block}};
}

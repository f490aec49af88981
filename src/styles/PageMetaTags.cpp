#include "styles/PageMetaTags.h"

#include "services/CharacterReferences.h"
#include "services/HtmlEscape.h"
#include "services/TagText.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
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
bool isAsciiWhitespace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The address of a refresh from `at`, where a browser looks for it after the delay.
QString refreshAddress(const QString &content, qsizetype at) {
    const qsizetype n = content.size();
    const auto skipBlanks = [&] {
        while (at < n && isAsciiWhitespace(content[at]))
            ++at;
    };
    skipBlanks();
    const qsizetype rest = at;
    // "url=" is taken off only whole; a word that merely begins so ("urls.htm") is the address.
    if (at < n && (content[at] == u'u' || content[at] == u'U')) {
        if (content.mid(at, 3).compare(QLatin1String("url"), Qt::CaseInsensitive) != 0)
            return content.mid(rest).trimmed();
        at += 3;
        skipBlanks();
        if (at >= n || content[at] != u'=')
            return content.mid(rest).trimmed();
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
    return address.trimmed();
}
}  // namespace

void splitRefreshContent(const QString &content, QString *seconds, QString *url) {
    const qsizetype n = content.size();
    qsizetype at = 0;
    while (at < n && isAsciiWhitespace(content[at]))
        ++at;
    const qsizetype digits = at;
    while (at < n && isAsciiDigit(content[at]))
        ++at;
    const QString delay = content.mid(digits, at - digits);
    while (at < n && (isAsciiDigit(content[at]) || content[at] == u'.'))
        ++at;
    const bool refresh = (!delay.isEmpty() || at > digits) &&
                         (at >= n || content[at] == u';' || content[at] == u',' || isAsciiWhitespace(content[at]));
    if (!refresh) {
        const qsizetype semicolon = content.indexOf(QLatin1Char(';'));
        *seconds = (semicolon < 0 ? content : content.left(semicolon)).trimmed();
        *url = semicolon < 0 ? QString() : refreshAddress(content, semicolon + 1);
        return;
    }
    // A delay written as a fraction alone (".5") waits no whole second.
    *seconds = delay.isEmpty() ? QStringLiteral("0") : delay;
    while (at < n && isAsciiWhitespace(content[at]))
        ++at;
    if (at < n && (content[at] == u';' || content[at] == u','))
        ++at;
    *url = refreshAddress(content, at);
}

PageHeadTags readHeadTags(const QString &pageText) {
    PageHeadTags found;
    StartTagReader reader(pageText, StartTagReader::OpenTags::EndAtTheNextTag);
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
        else if (tag.name == u"meta") {
            const QString name = attributeValue(tag, QLatin1String("name"));
            if (isNamed(name, QLatin1String("description")))
                place = &found.meta[int(PageMeta::Description)];
            else if (isNamed(name, QLatin1String("keywords")))
                place = &found.meta[int(PageMeta::Keywords)];
            else if (isNamed(attributeValue(tag, QLatin1String("http-equiv")), QLatin1String("refresh")))
                place = &found.meta[int(PageMeta::Refresh)];
        }
        if (place && !*place) {
            if (place >= found.meta && place < found.meta + 3)
                found.metaEndsOpenTag[place - found.meta] = endsOpenTag && !tag.cut;
            *place = std::move(tag);
        }
    }
    return found;
}

void readMetaTagsFromPage(const QString &pageText, MetaTagStrings &strings) {
    const PageHeadTags tags = readHeadTags(pageText);
    const auto content = [&](PageMeta which) {
        const std::optional<StartTag> &tag = tags.of(which);
        return tag ? shownValue(*tag, QLatin1String("content")) : QString();
    };
    strings.MetaDescription = content(PageMeta::Description);
    strings.MetaKeywords = content(PageMeta::Keywords);
    strings.SplashSeconds.clear();
    strings.SplashURL.clear();
    if (tags.of(PageMeta::Refresh))
        splitRefreshContent(content(PageMeta::Refresh), &strings.SplashSeconds, &strings.SplashURL);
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
    const QString content =
        url.isEmpty() ? seconds.trimmed() : seconds.trimmed() + QStringLiteral(";URL=") + url.trimmed();
    return (upperCase ? QStringLiteral("<META HTTP-EQUIV=") : QStringLiteral("<meta http-equiv=")) + kQuote +
           QStringLiteral("Refresh") + kQuote + QStringLiteral(" Content=") + kQuote + escapeAttribute(content) + kQuote +
           QLatin1Char('>');
}

QList<StyleTextEdit> headTagEdits(const QString &text, const QString &tagText, PageMeta which, bool upperCase) {
    return headTagEdits(readHeadTags(text), tagText, which, upperCase);
}

QList<StyleTextEdit> headTagEdits(const PageHeadTags &tags, const QString &tagText, PageMeta which, bool upperCase) {
    if (const std::optional<StartTag> &tag = tags.of(which)) {
        // A tag left open before it keeps ending there.
        const QString written = tagText.isEmpty() && tags.metaEndsOpenTag[int(which)] ? QStringLiteral(">") : tagText;
        return {StyleTextEdit{int(tag->start), int(tag->end - tag->start), written}};
    }
    if (tagText.isEmpty())
        return {};
    const QString line = kCrLf + QLatin1Char('\t') + tagText;
    if (tags.head)
        return {StyleTextEdit{int(tags.head->end), 0, line}};
    const QString open = upperCase ? QStringLiteral("<HEAD>") : QStringLiteral("<head>");
    const QString close = upperCase ? QStringLiteral("</HEAD>") : QStringLiteral("</head>");
    // A page without HEAD gets one after its HTML start tag, or at the very start.
    const int place = tags.html ? int(tags.html->end) : 0;
    const QString block = open + line + kCrLf + close;
    return {StyleTextEdit{place, 0, place == 0 ? block + kCrLf : kCrLf + block}};
}

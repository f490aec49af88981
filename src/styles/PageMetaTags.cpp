#include "styles/PageMetaTags.h"

#include <QRegularExpression>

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

void splitRefreshContent(const QString &content, QString *seconds, QString *url) {
    static const QRegularExpression address(QStringLiteral("^\\s*url\\s*=\\s*"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nextAddress(QStringLiteral(";\\s*url\\s*="), QRegularExpression::CaseInsensitiveOption);
    const int semicolon = content.indexOf(QLatin1Char(';'));
    QString delay = semicolon < 0 ? content : content.left(semicolon);
    QString rest = semicolon < 0 ? QString() : content.mid(semicolon + 1);
    const QRegularExpressionMatch m = address.match(rest);
    if (m.hasMatch()) {
        // The address runs up to a second one, if any.
        rest = rest.mid(m.capturedEnd());
        const QRegularExpressionMatch second = nextAddress.match(rest);
        *url = (second.hasMatch() ? rest.left(second.capturedStart()) : rest).trimmed();
    } else {
        url->clear();
    }
    *seconds = delay.trimmed();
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

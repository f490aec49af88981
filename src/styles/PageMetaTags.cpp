#include "styles/PageMetaTags.h"

#include <QRegularExpression>

#include "services/HtmlEscape.h"
#include "styles/TagAttributes.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = QLatin1Char('"');

MetaTagStrings g_strings;

// The HEAD start tag: where its "<" stands and where it ends (after its ">"); both -1 when the
// page has none or it never closes.
struct HeadTag {
    int start = -1, contentStart = -1;
};
HeadTag headTag(const QString &text) {
    static const QRegularExpression head(QStringLiteral("<HEAD[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        return {};
    const int gt = text.indexOf(QLatin1Char('>'), int(m.capturedStart()));
    return gt < 0 ? HeadTag{} : HeadTag{int(m.capturedStart()), gt + 1};
}

// Where a page without HEAD gets one: after the HTML start tag, or at the very start.
int newHeadPlace(const QString &text) {
    static const QRegularExpression html(QStringLiteral("<HTML[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = html.match(text);
    if (!m.hasMatch())
        return 0;
    const int gt = text.indexOf(QLatin1Char('>'), int(m.capturedStart()));
    return gt < 0 ? 0 : gt + 1;
}

// The text of the first tag that begins with `key` (letter case ignored), through its ">"; empty
// when there is none. The page is searched as it is: its lower-cased copy can be longer.
QString tagTextAt(const QString &text, const QString &key) {
    const int at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int gt = text.indexOf(QLatin1Char('>'), at);
    return gt < 0 ? text.mid(at) : text.mid(at, gt - at + 1);
}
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

void readMetaTagsFromPage(const QString &pageText, MetaTagStrings &strings) {
    const auto content = [&](const QString &key) {
        // As typed: OK escapes it again, so the tag is written back the same.
        return unescapeAttribute(wholeAttributeValue(tagTextAt(pageText, key), QStringLiteral("Content=")));
    };
    strings.MetaDescription = content(metaTagKey(QStringLiteral("description")));
    strings.MetaKeywords = content(metaTagKey(QStringLiteral("keywords")));
    strings.SplashSeconds.clear();
    strings.SplashURL.clear();
    if (!tagTextAt(pageText, refreshTagKey()).isEmpty())
        splitRefreshContent(content(refreshTagKey()), &strings.SplashSeconds, &strings.SplashURL);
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

QList<StyleTextEdit> headTagEdits(const QString &text, const QString &tagText, const QString &startKey,
                                  const QString &endText, bool upperCase) {
    // The search starts at the HEAD tag's "<", not after its ">": a HEAD tag left open before a META
    // tag ("<head <meta ...>") ends at that tag's ">", and that META tag is the one the page is read
    // from, so it is the one replaced (rather than a second one added after it).
    const HeadTag headAt = headTag(text);
    const int head = headAt.contentStart;
    const int at = text.indexOf(startKey, qMax(headAt.start, 0), Qt::CaseInsensitive);
    if (at >= 0) {
        const int end = text.indexOf(endText, at);
        if (end < 0)
            return {};  // a tag without its end: nothing is guessed
        return {StyleTextEdit{at, end + int(endText.size()) - at, tagText}};
    }
    if (tagText.isEmpty())
        return {};
    const QString line = kCrLf + QLatin1Char('\t') + tagText;
    if (head >= 0)
        return {StyleTextEdit{head, 0, line}};
    const QString open = upperCase ? QStringLiteral("<HEAD>") : QStringLiteral("<head>");
    const QString close = upperCase ? QStringLiteral("</HEAD>") : QStringLiteral("</head>");
    const int place = newHeadPlace(text);
    const QString block = open + line + kCrLf + close;
    return {StyleTextEdit{place, 0, place == 0 ? block + kCrLf : kCrLf + block}};
}

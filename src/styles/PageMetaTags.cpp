#include "styles/PageMetaTags.h"

#include <QRegularExpression>

#include "services/HtmlEscape.h"
#include "styles/TagAttributes.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = QLatin1Char('"');

MetaTagStrings g_strings;

// Just past the HEAD start tag's ">"; -1 when the page has none or it never closes.
int headContentStart(const QString &text) {
    static const QRegularExpression head(QStringLiteral("<HEAD[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        return -1;
    const int gt = text.indexOf(QLatin1Char('>'), int(m.capturedStart()));
    return gt < 0 ? -1 : gt + 1;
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

// Where the first tag that begins with `key` (letter case ignored) stands: its "<" and its ">"
// (-1 when it never closes); start -1 when the page has none. The reader and OK both take this
// one, so OK rewrites the very tag the dialog showed. The page is searched as it is: its
// lower-cased copy can be longer.
struct TagSpan {
    int start = -1, gt = -1;
};
TagSpan tagSpan(const QString &text, const QString &key) {
    const int at = text.indexOf(key, 0, Qt::CaseInsensitive);
    return at < 0 ? TagSpan{} : TagSpan{at, int(text.indexOf(QLatin1Char('>'), at))};
}

// The text of that tag through its ">"; empty when there is none.
QString tagTextAt(const QString &text, const QString &key) {
    const TagSpan tag = tagSpan(text, key);
    if (tag.start < 0)
        return QString();
    return tag.gt < 0 ? text.mid(tag.start) : text.mid(tag.start, tag.gt - tag.start + 1);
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

QList<StyleTextEdit> headTagEdits(const QString &text, const QString &tagText, const QString &startKey, bool upperCase) {
    const TagSpan tag = tagSpan(text, startKey);
    if (tag.start >= 0) {
        if (tag.gt < 0)
            return {};  // a tag without its end: nothing is guessed
        return {StyleTextEdit{tag.start, tag.gt + 1 - tag.start, tagText}};
    }
    if (tagText.isEmpty())
        return {};
    const QString line = kCrLf + QLatin1Char('\t') + tagText;
    const int head = headContentStart(text);
    if (head >= 0)
        return {StyleTextEdit{head, 0, line}};
    const QString open = upperCase ? QStringLiteral("<HEAD>") : QStringLiteral("<head>");
    const QString close = upperCase ? QStringLiteral("</HEAD>") : QStringLiteral("</head>");
    const int place = newHeadPlace(text);
    const QString block = open + line + kCrLf + close;
    return {StyleTextEdit{place, 0, place == 0 ? block + kCrLf : kCrLf + block}};
}

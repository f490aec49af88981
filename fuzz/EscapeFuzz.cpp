// Typed text in the places where a browser reads it through several layers: a link's status text
// and an image's mouse-over picture (a script string in an event handler), an e-mail link's
// protected address and subject (script strings in a "javascript:" URL), a page's title (element
// text) and the style wizard's font and colour (CSS values in a STYLE element, a preview page and
// a style attribute). Each page is read as a browser reads it: line ends made LF, the start tag
// split by the tokenizer, character references read, a "javascript:" URL percent-decoded, the
// script string literal read, the element's raw text cut at its end tag, the CSS declarations
// split. Every typed text must come back exactly, and nothing may end early: the tag, the
// string, the call, the element and the rule each end where the program wrote their end. The
// program's own readers must give the typed text back as well.
//
// Input: byte 0 picks the tag case; then the typed texts split at NULs: status text, mouse-over
// picture, picture, e-mail address, subject, font, colour, title.
#include "FuzzInput.h"

#include <QStringList>
#include <utility>

#include "dialogs/text/HyperlinkHtml.h"
#include "dialogs/text/MailToHtml.h"
#include "media/ImageHtml.h"
#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"
#include "styles/PageProperties.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleWizardText.h"
#include "support/BrowserReading.h"

namespace {

void fail(const char *what, const QString &page) {
    std::fprintf(stderr, "%s\n--- page:\n%s\n", what, qPrintable(page));
    std::abort();
}

// The value of `name` in the start tag at `lt`, its references read; the tag must end at `end`.
QString handlerCode(const QString &page, qsizetype lt, const QString &name, const QString &expectedAfter) {
    const browser::StartTag tag = browser::readStartTag(page, lt);
    if (tag.end < 0 || !page.mid(tag.end).startsWith(expectedAfter))
        fail("the tag ends early or late", page);
    const browser::Attribute *a = tag.find(name);
    if (!a)
        fail("the attribute is missing", page);
    bool sure = false;
    const QString code = browser::decodeReferences(a->value, &sure);
    if (!sure)
        fail("a reference the browser might read otherwise", page);
    return code;
}

// The string literal at `quote` of `code`: it must hold `typed` and be followed by `after`.
qsizetype requireString(const QString &code, qsizetype quote, const QString &typed, const QString &after,
                        const QString &page) {
    if (quote < 0 || quote >= code.size())
        fail("no string where one was written", page);
    const browser::ScriptString s = browser::readScriptString(code, quote);
    if (s.end < 0)
        fail("the string never ends", page);
    if (s.value != typed) {
        std::fprintf(stderr, "typed:\n%s\nread:\n%s\n", qPrintable(typed), qPrintable(s.value));
        fail("the string holds other text than was typed", page);
    }
    if (code.mid(s.end, after.size()) != after)
        fail("the string ends early", page);
    return s.end + after.size();
}

void checkStatusText(const QString &status, bool upper) {
    if (status.isEmpty())
        return;
    HyperlinkChoices c;
    c.url = QStringLiteral("a.htm");
    c.statusText = status;
    c.linkText = QStringLiteral("L");
    const QString page = browser::preprocessed(hyperlinkHtml(c, upper));
    const QString code = handlerCode(page, 0, QStringLiteral("onmouseover"), QStringLiteral("L</"));
    const QString start = QStringLiteral("window.status=");
    if (!code.startsWith(start))
        fail("the handler does not start as written", page);
    if (requireString(code, start.size(), status, QStringLiteral("; return true"), page) != code.size())
        fail("the handler goes on after its statement", page);
}

void checkMouseOver(const QString &picture, const QString &src, bool upper) {
    if (picture.isEmpty() || src.isEmpty())
        return;
    ImageChoices c;
    c.src = src;
    c.mouseOver = picture;
    const QString page = browser::preprocessed(imageHtml(c, QStringLiteral("img1234"), upper));
    for (const auto &[handler, shown] : {std::pair{QStringLiteral("onmouseover"), picture}, std::pair{QStringLiteral("onmouseout"), src}}) {
        const QString code = handlerCode(page, 0, handler, upper ? QStringLiteral("<IMG ") : QStringLiteral("<img "));
        const QString start = QStringLiteral("img1234.src=");
        if (!code.startsWith(start))
            fail("the handler does not start as written", page);
        if (requireString(code, start.size(), shown, QString(), page) != code.size())
            fail("the handler goes on after its string", page);
    }
}

void checkProtectedAddress(const QString &email, const QString &subject) {
    const int at = email.indexOf(QLatin1Char('@'));
    const int dot = at < 0 ? -1 : email.indexOf(QLatin1Char('.'), at + 1);
    if (dot < 0)
        return;  // written as a plain mailto: link, no script
    MailToChoices c;
    c.email = email;
    c.subject = subject;
    c.linkText = QStringLiteral("M");
    c.protect = true;
    const QString page = browser::preprocessed(mailToHtml(c, false).body);
    const QString url = handlerCode(page, 0, QStringLiteral("href"), QStringLiteral("M</a>"));
    const QString scheme = QStringLiteral("javascript:");
    if (!url.startsWith(scheme))
        fail("the link is not the script written", page);
    const QString script = browser::scriptOfJavascriptUrl(url.mid(scheme.size()));
    const QString call = QStringLiteral("SendEmail(");
    if (!script.startsWith(call))
        fail("the script does not start as written", page);
    const QStringList arguments = {email.left(at), email.mid(at + 1, dot - at - 1), email.mid(dot + 1), subject.trimmed()};
    qsizetype next = call.size();
    for (int i = 0; i < 4; ++i)
        next = requireString(script, next, arguments[i], i < 3 ? QStringLiteral(", ") : QStringLiteral(")"), page);
    if (next != script.size())
        fail("the script goes on after the call", page);
}

void checkTitle(const QString &title) {
    if (title.isEmpty())
        return;
    const QString written = pageTitleText(title, QString());
    if (unescapeText(written) != title)
        fail("the title box would not show the title again", written);
    const QString page = browser::preprocessed(QStringLiteral("<html><head><title>") + written + QStringLiteral("</title></head>"));
    const qsizetype end = browser::rawTextEnd(page, 19, QStringLiteral("title"));
    if (end != page.size() - 15)
        fail("the title ends early", page);
    bool sure = false;
    if (browser::decodeReferences(page.mid(19, end - 19), &sure) != title || !sure)
        fail("the title shows other text than was typed", page);
}

// The declarations of the rule body that starts at `from` of `sheet`; the rule must end where its
// "}" was written, at `closeAt`.
void requireDeclarations(const QString &body, qsizetype closeAt, const QList<QPair<QString, QString>> &expected,
                         const QString &page) {
    qsizetype closed = -1;
    const QList<browser::Declaration> read = browser::readDeclarations(body, &closed);
    if (closed != closeAt)
        fail("the rule ends early or late", page);
    if (read.size() != expected.size())
        fail("the rule holds other declarations than were written", page);
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (read[i].name != expected[i].first || read[i].value != expected[i].second.trimmed()) {
            std::fprintf(stderr, "expected %s: %s\nread %s: %s\n", qPrintable(expected[i].first), qPrintable(expected[i].second),
                         qPrintable(read[i].name), qPrintable(read[i].value));
            fail("a declaration holds other text than was typed", page);
        }
    }
}

void checkStyle(const QString &font, const QString &colour) {
    StyleChoices c;
    c.font = font;
    c.fontColor = colour;
    QList<QPair<QString, QString>> expected;
    if (!font.isEmpty())
        expected << qMakePair(QStringLiteral("font-family"), font);
    if (!colour.isEmpty())
        expected << qMakePair(QStringLiteral("color"), htmlColorValue(colour));

    // The rule in the page's STYLE element, and read back by the wizard.
    const QString listed = BuildStyleDefinition(c, true);
    QString page = QStringLiteral("<html><head><style>\r\n</style></head><body></body></html>");
    page = applyStyleTextEdits(page, styleRuleEdits(page, QStringLiteral("P"), listed, true, false));
    const CSSstyle rule = styleRuleFromDefinition(QStringLiteral("P"), FindStyleDefinition(QStringLiteral("P"), styleSheetTextOf(page, false)));
    // The reader drops the blanks written around a value (they mean nothing in CSS), and a colour
    // it reads as bare hexadecimal digits is one the program writes with its "#" again.
    const auto asRead = [](const QString &value) { return unescapeStyleValue(escapeStyleValue(value).trimmed()); };
    if (rule.FontFamily != asRead(font) || cssColorValue(rule.Color) != cssColorValue(asRead(htmlColorValue(colour)))) {
        std::fprintf(stderr, "font [%s] read [%s]\ncolour [%s] read [%s]\n", qPrintable(font), qPrintable(rule.FontFamily),
                     qPrintable(colour), qPrintable(rule.Color));
        fail("the wizard would not show the typed font and colour again", page);
    }
    for (const QString &made : {page, stylePreviewPage(QStringLiteral(".note"), listed)}) {
        const QString read = browser::preprocessed(made);
        const qsizetype open = read.indexOf(QLatin1String("<style>")) + 7;
        const qsizetype end = browser::rawTextEnd(read, open, QStringLiteral("style"));
        if (end != read.indexOf(QLatin1String("</style></head>")))
            fail("the STYLE element ends early", read);
        const qsizetype brace = read.indexOf(QLatin1Char('{'), open);
        const qsizetype close = read.lastIndexOf(QLatin1Char('}'), end);
        requireDeclarations(read.mid(brace + 1, end - brace - 1), close - brace - 1, expected, read);
    }

    // The inline style: a style attribute around a selection.
    const QString span = browser::preprocessed(inlineStyleHtml(InlinePlace::AroundSelection, BuildStyleDefinition(c, false), QStringLiteral("S")));
    const QString css = handlerCode(span, 0, QStringLiteral("style"), QStringLiteral("S</span>"));
    requireDeclarations(css, -1, expected, span);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const bool upper = data[0] & 1;
    QStringList typed;
    QString rest = fuzzText(data + 1, size - 1);
    for (int i = 0; i < 8; ++i) {
        const auto [field, after] = splitAtNul(rest);
        typed << field;
        rest = after;
    }
    checkStatusText(typed[0], upper);
    checkMouseOver(typed[1], typed[2], upper);
    checkProtectedAddress(typed[3], typed[4]);
    checkStyle(typed[5], typed[6]);
    checkTitle(typed[7]);
    return 0;
}

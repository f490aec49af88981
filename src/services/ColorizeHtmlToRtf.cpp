/*
 * Builds an RTF document that colours an HTML snippet by kind. It finds each "<" and the mark that
 * closes its run, searching an ASCII-uppercased copy so that matches ignore case while positions
 * stay those of the original. Before each stretch it writes a \cfN switch into the colour table
 * that rtfHeader builds from the settings. Quoted values inside every run but a comment take the
 * quote colour, and text between runs takes the text colour. On Esc it clears ColorizingInProgress
 * and returns an empty string.
 */
#include "services/ColorizeHtmlToRtf.h"

#include "platform/RtfEscape.h"
#include "services/ColorizeYield.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// N indexes the colour table in rtfHeader's order: 1 tag, 2 quote, 3 black text, 4 comment, 5 the
// table-tag colour used for scripts, 6 the ASP colour. Changing one side alone swaps colours.
const QString kTagSwitch = QStringLiteral("\\cf1 ");
const QString kQuoteSwitch = QStringLiteral("\\cf2 ");
const QString kTextSwitch = QStringLiteral("\\cf3 ");
const QString kCommentSwitch = QStringLiteral("\\cf4 ");
const QString kScriptSwitch = QStringLiteral("\\cf5 ");
const QString kServerSwitch = QStringLiteral("\\cf6 ");

QString colorEntry(qint32 c) {
    // Settings hold red in the low byte, so 0x0000FF gives red255\green0\blue0.
    return QStringLiteral("red%1\\green%2\\blue%3").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

QString rtfHeader() {
    const SettingVariables &s = settings();
    QString h = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ");
    h += rtfFontName(s.EditorFontName);
    h += QStringLiteral(";}}{\\colortbl ;\\");
    h += colorEntry(s.HTMLTagColor) + ";\\" + colorEntry(s.QuoteTagColor) + ";\\red0\\green0\\blue0;\\" +
         colorEntry(s.CommentTagColor) + ";\\" + colorEntry(s.TableTagColor) + ";\\" + colorEntry(s.ASPTagColor);
    h += QStringLiteral(";}\\viewkind4\\uc1\\pard\\li75\\tx0\\tx255\\tx525\\tx780\\tx1050\\tx1320\\tx1575\\tx1845"
                        "\\tx2100\\tx2370\\tx2625\\tx2895\\tx3150\\tx3420\\tx3675\\tx3945\\tx4200\\tx4470\\tx4725"
                        "\\tx4995\\tx5250\\tx5520\\tx5775\\tx6045\\tx6300\\tx6570\\tx6825\\tx7095\\tx7350\\tx7620"
                        "\\cf1\\lang1033");
    if (s.EditorFontBold == 1)
        h += QStringLiteral("\\b");
    // \fs counts half-points, so a 10-point setting writes \fs20.
    h += QStringLiteral("\\f0\\fs") + QString::number(int(s.EditorFontSize) * 2);
    return h;
}

// Copies the snippet's characters [from, to) with the RTF escapes. A CR LF pair never
// straddles two copies: every run boundary lies next to "<", ">" or a double quote.
void appendEscaped(QString &out, const QString &html, int from, int to) {
    for (int k = from; k < to; ++k) {
        const QChar c = html[k];
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '{': out += QLatin1String("\\{"); break;
        case '}': out += QLatin1String("\\}"); break;
        case '\t': out += QLatin1String("\\tab "); break;
        case '\r':
            // A CR LF pair becomes one \par, while a lone CR is copied as it stands.
            if (k + 1 < html.size() && html[k + 1] == '\n') {
                out += QLatin1String("\\par ");
                ++k;
            } else {
                out += c;
            }
            break;
        default: out += c;
        }
    }
}
}

QString asciiUpper(const QString &text) {
    QString up = text;
    QChar *p = up.data();
    for (int k = 0, n = up.size(); k < n; ++k)
        if (p[k] >= 'a' && p[k] <= 'z')
            p[k] = QChar(p[k].unicode() - 32);
    return up;
}

QString ColorizeHtmlToRtf(const QString &html, const LongWork *work) {
    ServiceState &state = services();
    const SettingVariables &s = settings();
    const int n = html.size();
    const QString up = asciiUpper(html);
    QString body;
    body.reserve(n + n / 4 + 16);
    ColorizeYield yield(work);
    // The double quote found last. Every search below starts at or after the one before it, so
    // a quote that lies ahead still answers it, and tags without quotes before a distant one
    // search the text between once, not once per tag.
    int quote = -2;
    const auto quoteFrom = [&](int from) {
        if (quote == -2 || (quote >= 0 && quote < from))
            quote = html.indexOf('"', from);
        return quote;
    };

    int i = html.indexOf('<');
    // An empty snippet leaves the body empty, so the result is the header and "\cf3}". With no
    // "<", the whole snippet is text.
    if (n == 0) {
        // nothing to colour: the body stays empty
    } else if (i < 0) {
        body += kTextSwitch;
        appendEscaped(body, html, 0, n);
    } else {
        // Text before the first "<" needs the text switch. At position 0, the run's own switch
        // follows at once.
        if (i > 0)
            body += kTextSwitch;
        int w = 0;  // the first character not yet written
        for (;;) {
            if (yield.cancelled()) {
                state.ColorizingInProgress = false;
                return QString();
            }
            QString sw = kTagSwitch;
            QString mark = QStringLiteral(">");
            const QChar next = i + 1 < n ? html[i + 1] : QChar();
            // "<%" runs to "%>" when ASP colouring is on, and "<!--" runs to "-->" when comment
            // colouring is on. "<script" in any case runs to "/SCRIPT>". Anything else, "<!"
            // without "--" included, is a tag ending at ">".
            if (next == '%') {
                if (s.ASPColorTagsOn == 1) {
                    sw = kServerSwitch;
                    mark = QStringLiteral("%>");
                }
            } else if (next == '!') {
                if (s.CommentColorTagsOn == 1 && QStringView(up).mid(i + 2, 2) == QLatin1String("--")) {
                    sw = kCommentSwitch;
                    mark = QStringLiteral("-->");
                }
            } else if (next == 's' || next == 'S') {
                if (QStringView(up).mid(i + 2, 5) == QLatin1String("CRIPT")) {
                    sw = kScriptSwitch;
                    mark = QStringLiteral("/SCRIPT>");
                }
            }
            // Writes the text since the last run in the colour still current, then switches to
            // this run's colour.
            appendEscaped(body, html, w, i);
            body += sw;
            w = i;

            // A run without its closing mark colours the rest of the snippet, and the scan stops.
            const int end = up.indexOf(mark, i);
            if (end < 0) {
                appendEscaped(body, html, w, n);
                body += sw;
                break;
            }
            // Example `<a href="x">`: end is 11. The quote at 8 writes `<a href=` in tag colour
            // and then switches to quote. The quote at 10 writes `"x"` and then switches back to
            // tag. No quote lies before 11, so the loop stops.
            if (sw != kCommentSwitch) {
                int from = i;
                for (;;) {
                    const int open = quoteFrom(from);
                    if (open < 0 || open >= end)
                        break;
                    appendEscaped(body, html, w, open);
                    body += kQuoteSwitch;
                    w = open;
                    const int close = quoteFrom(open + 1);
                    if (close < 0 || close >= end)
                        break;  // the open value runs on in the quote colour to the end of the run
                    appendEscaped(body, html, w, close + 1);
                    body += sw;
                    w = from = close + 1;
                }
            }
            // Writes through the closing mark in the colour current at that point, then switches
            // to text.
            appendEscaped(body, html, w, end + mark.size());
            body += kTextSwitch;
            w = end + mark.size();

            i = html.indexOf('<', end);
            if (i < 0) {
                appendEscaped(body, html, w, n);
                body += sw;  // colours nothing, but belongs to the text
                break;
            }
        }
    }
    // The trailing \cf3 and brace close the group that rtfHeader opened.
    return rtfHeader() + body + QStringLiteral("\\cf3}");
}

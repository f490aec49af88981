// The effect generators with any typed text: the page they write has the same structure as the
// page written from harmless text of the same length (letters for every character but digits and
// blanks). The structure is what a browser's parser would make of it: the tags with their
// attribute names and the CSS property names of their style attributes, where each SCRIPT
// element ends, the script's code outside its strings, and for each script string the same
// structure of the markup it holds. A typed quote, "</script>", line separator or ";" that broke
// out of its place shows as a different structure.
//
// Input: byte 0 picks the choices (tag case, ask method, check boxes), then the typed texts split
// at NULs.
#include "FuzzInput.h"

#include <QStringList>

#include "effects/BackgroundSoundHtml.h"
#include "effects/DigitalClockCode.h"
#include "effects/FlyingTextHtml.h"
#include "effects/GreetingCode.h"
#include "effects/IframeHtml.h"
#include "effects/JumpMenuCode.h"
#include "effects/MarqueeHtml.h"

namespace {
bool isLineEnd(QChar c) { return c == '\r' || c == '\n' || c == QChar(0x2028) || c == QChar(0x2029); }
bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool isAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Harmless text of the same length: digits and blanks stay, everything else becomes a letter.
QString harmless(const QString &typed) {
    QString out = typed;
    for (QChar &c : out)
        if (!(c >= '0' && c <= '9') && !isBlank(c))
            c = QLatin1Char('x');
    return out;
}

// An attribute value as the browser hands it on: the character references the generators write
// read as their characters.
QString decodedValue(const QString &value) {
    QString out = value;
    out.replace(QLatin1String("&#39;"), QLatin1String("'"));
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    out.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return out;
}

// The property names of a CSS declaration list, a backslash escaping the character after it.
// Quotes count as ordinary characters: a user may type a quoted font name on purpose.
QString cssStructure(const QString &css) {
    QStringList names;
    QString name;
    bool inValue = false;
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == ';' || c == '{' || c == '}') {
            if (!name.trimmed().isEmpty())
                names << name.trimmed();
            names << QString(c);
            name.clear();
            inValue = false;
        } else if (c == ':' && !inValue) {
            inValue = true;
        } else if (!inValue) {
            name += c;
        }
    }
    if (!name.trimmed().isEmpty())
        names << name.trimmed();
    return names.join(QLatin1Char(','));
}

QString scriptStructure(const QString &js);

// Tags, attribute names, comments and script elements, as a browser reads the markup. Text
// between tags is left out.
QString htmlStructure(const QString &html) {
    QString out;
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        if (html[i] != '<') {
            ++i;
            continue;
        }
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            out += end < 0 ? QStringLiteral("[open comment]") : QStringLiteral("[comment]");
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        const bool closing = i + 1 < n && html[i + 1] == '/';
        qsizetype p = i + (closing ? 2 : 1);
        if (p >= n || !isAsciiLetter(html[p])) {
            ++i;
            continue;
        }
        const qsizetype nameStart = p;
        while (p < n && !isBlank(html[p]) && html[p] != '>' && html[p] != '/')
            ++p;
        const QString name = html.mid(nameStart, p - nameStart).toLower();
        out += (closing ? QStringLiteral("</") : QStringLiteral("<")) + name;
        bool ended = false;
        while (p < n) {
            while (p < n && (isBlank(html[p]) || html[p] == '/'))
                ++p;
            if (p >= n)
                break;
            if (html[p] == '>') {
                ended = true;
                ++p;
                break;
            }
            const qsizetype attrStart = p;
            while (p < n && !isBlank(html[p]) && html[p] != '>' && html[p] != '/' && html[p] != '=')
                ++p;
            const QString attr = html.mid(attrStart, p - attrStart).toLower();
            out += QLatin1Char(' ') + attr;
            while (p < n && isBlank(html[p]))
                ++p;
            if (p < n && html[p] == '=') {
                ++p;
                while (p < n && isBlank(html[p]))
                    ++p;
                QString value;
                if (p < n && (html[p] == '"' || html[p] == '\'')) {
                    const qsizetype close = html.indexOf(html[p], p + 1);
                    if (close < 0) {
                        out += QStringLiteral("=[open value]");
                        p = n;
                        break;
                    }
                    value = html.mid(p + 1, close - p - 1);
                    p = close + 1;
                } else {
                    const qsizetype valueStart = p;
                    while (p < n && !isBlank(html[p]) && html[p] != '>')
                        ++p;
                    value = html.mid(valueStart, p - valueStart);
                }
                if (attr == QLatin1String("style"))
                    out += QStringLiteral("{") + cssStructure(decodedValue(value)) + QStringLiteral("}");
            }
        }
        out += ended ? QStringLiteral(">") : QStringLiteral("[open tag]");
        i = p;
        if (ended && !closing && name == QLatin1String("script")) {
            qsizetype end = html.indexOf(QLatin1String("</script"), i, Qt::CaseInsensitive);
            if (end < 0)
                end = n;
            out += QStringLiteral("[script ") + scriptStructure(html.mid(i, end - i)) + QStringLiteral("]");
            i = end;
        }
    }
    return out;
}

// Whether a string of the statement written so far becomes markup: it is written into the page
// (document.write, innerHTML, or the clock's text that goes there). Other strings (a prompt's
// question, a cookie's name) are plain text to the script.
bool writesMarkup(const QString &statement) {
    return statement.contains(QLatin1String("write")) || statement.contains(QLatin1String("innerHTML")) ||
           statement.contains(QLatin1String("strClock"));
}

// The code outside strings and comments as written, and each string that becomes markup as the
// structure of that markup once its escapes are read.
QString scriptStructure(const QString &js) {
    QString out;
    QString statement;  // the code since the last ";", brace or line end
    const qsizetype n = js.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = js[i];
        if (c == ';' || c == '{' || c == '}' || isLineEnd(c))
            statement.clear();
        const QStringView rest = QStringView(js).mid(i);
        if (rest.startsWith(QLatin1String("//")) || rest.startsWith(QLatin1String("<!--")) ||
            rest.startsWith(QLatin1String("-->"))) {
            while (i < n && !isLineEnd(js[i]))
                ++i;
            out += QStringLiteral("[line comment]");
            continue;
        }
        if (rest.startsWith(QLatin1String("/*"))) {
            const qsizetype end = js.indexOf(QLatin1String("*/"), i + 2);
            out += QStringLiteral("[comment]");
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c != '"' && c != '\'') {
            out += c;
            statement += c;
            ++i;
            continue;
        }
        QString value;
        qsizetype p = i + 1;
        bool closed = false;
        while (p < n) {
            const QChar d = js[p];
            if (d == c) {
                closed = true;
                ++p;
                break;
            }
            if (isLineEnd(d))
                break;  // a line ends inside the string: the script fails there
            if (d == '\\' && p + 1 < n) {
                const QChar e = js[p + 1];
                if (e == 'u' && p + 5 < n) {
                    bool ok = false;
                    value += QChar(js.mid(p + 2, 4).toUShort(&ok, 16));
                    p += ok ? 6 : 2;
                    continue;
                }
                value += e == 'r' ? QChar('\r') : e == 'n' ? QChar('\n') : e;
                p += 2;
                continue;
            }
            value += d;
            ++p;
        }
        if (!closed)
            out += QStringLiteral("[broken string]");
        else if (writesMarkup(statement))
            out += QStringLiteral("[markup ") + htmlStructure(value) + QStringLiteral("]");
        else
            out += QStringLiteral("[string]");
        i = p;
    }
    return out;
}

QString structure(const QString &page) { return htmlStructure(page); }

struct Typed {
    QStringList fields;
    QString at(int i) const { return fields.value(i); }
};

// Every generator's page from the typed texts `t`, head and body apart, one after another.
QStringList pages(const Typed &t, uint8_t choices) {
    const bool upper = choices & 1;
    QStringList out;
    out << backgroundSoundHtml(t.at(0), t.at(1));

    GreetingChoices greeting;
    greeting.question = t.at(2);
    greeting.greeting = t.at(3);
    greeting.askMethod = choices & 2 ? QStringLiteral("Popup box") : QStringLiteral("Form on the page");
    greeting.showVisits = choices & 4;
    greeting.showLastVisit = choices & 8;
    const EffectCode g = CreateHTMLcode(greeting);
    out << g.head << g.body;

    ClockChoices clock;
    clock.show = (choices >> 4) % 3;
    clock.font = t.at(4);
    clock.fontSize = t.at(5);
    clock.padding = t.at(6);
    const EffectCode k = CreateCode(clock);
    out << k.head << k.body;

    JumpMenuChoices menu;
    menu.items = {t.at(7), t.at(8)};
    menu.urls = {t.at(9), t.at(10)};
    menu.target = t.at(11);
    menu.showAllItems = choices & 16;
    const EffectCode j = jumpMenuCode(menu);
    out << j.head << j.body;

    MarqueeChoices marquee;
    marquee.text = QStringLiteral("Hello");  // the text between the tags is the user's own markup
    marquee.width = t.at(12);
    marquee.height = t.at(13);
    marquee.scrollAmount = t.at(14);
    marquee.behavior = t.at(15);
    out << marqueeHtml(marquee, upper);

    IframeChoices frame;
    frame.url = t.at(16);
    frame.width = t.at(17);
    frame.hspace = t.at(18);
    out << iframeHtml(frame, upper);
    return out;
}

// The fields that the generators read for a choice rather than write: harmless text there would
// choose differently, so they keep what was typed.
Typed harmlessOf(const Typed &typed) {
    Typed out;
    for (int i = 0; i < typed.fields.size(); ++i)
        out.fields << harmless(typed.fields[i]);
    for (int i : {7, 8})
        if (typed.at(i) == kMenuSeparator)
            out.fields[i] = typed.at(i);
    if (opensNewWindow(typed.at(11)) || typed.at(11).trimmed().isEmpty())
        out.fields[11] = typed.at(11);
    if (typed.at(15) == QLatin1String("Scroll(Default)"))
        out.fields[15] = typed.at(15);
    return out;
}

// The flying text's line keeps its two fields, whatever they hold.
void requireFlyingTextFields(const QString &one, const QString &two) {
    const QString line = flyingTextSupportLine(one, two);
    FUZZ_REQUIRE(line.endsWith(QStringLiteral("\r\n")));
    const QStringList fields = line.chopped(2).split(QLatin1Char('&'));
    FUZZ_REQUIRE(fields.size() == 2);
    FUZZ_REQUIRE(fields[0].startsWith(QStringLiteral("LineOne=")) && fields[0].count(QLatin1Char('=')) == 1);
    FUZZ_REQUIRE(fields[1].startsWith(QStringLiteral("LineTwo=")) && fields[1].count(QLatin1Char('=')) == 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t choices = data[0];
    Typed typed;
    QString rest = fuzzText(data + 1, size - 1);
    for (int i = 0; i < 19; ++i) {
        const auto [field, after] = splitAtNul(rest);
        typed.fields << field;
        rest = after;
    }
    const QStringList made = pages(typed, choices);
    const QStringList plain = pages(harmlessOf(typed), choices);
    FUZZ_REQUIRE(made.size() == plain.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        const QString a = structure(made[i]), b = structure(plain[i]);
        if (a != b) {
            std::fprintf(stderr, "page %d\n--- typed:\n%s\n--- structure:\n%s\n--- harmless:\n%s\n", int(i),
                         qPrintable(made[i]), qPrintable(a), qPrintable(b));
            FUZZ_REQUIRE(a == b);
        }
    }
    requireFlyingTextFields(typed.at(0), typed.at(1));
    return 0;
}

#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// How a browser reads back what the program wrote, step by step, independent of the program's own
// readers: a start tag's attributes as the HTML tokenizer splits them, character references,
// a "javascript:" URL's percent-decoding, a script string literal, an element's raw text and the
// declarations of a CSS rule. Each step says when the text ended somewhere else than where it was
// written to end, so a test or fuzz target can require that typed text comes back exactly.
namespace browser {

inline bool isHtmlBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
inline bool isAsciiAlnum(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

struct Attribute {
    QString name;   // lower case
    QString value;  // as written, before character references are read
};
struct StartTag {
    QString name;  // lower case
    QList<Attribute> attributes;
    qsizetype end = -1;  // the index after its ">", or -1 when the text ends inside the tag
    // The value of the first attribute of that name (as the tokenizer keeps the first of twins).
    const Attribute *find(const QString &lowerName) const {
        for (const Attribute &a : attributes)
            if (a.name == lowerName)
                return &a;
        return nullptr;
    }
};

// The page as the tokenizer gets it: every CR LF and lone CR becomes LF.
inline QString preprocessed(const QString &page) {
    QString out = page;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// The start tag whose "<" stands at `lt`, read as the HTML tokenizer reads it.
inline StartTag readStartTag(const QString &html, qsizetype lt) {
    StartTag tag;
    const qsizetype n = html.size();
    qsizetype p = lt + 1;
    while (p < n && !isHtmlBlank(html[p]) && html[p] != u'/' && html[p] != u'>')
        tag.name += html[p++].toLower();
    while (p < n) {
        while (p < n && (isHtmlBlank(html[p]) || html[p] == u'/'))
            ++p;
        if (p >= n)
            return tag;
        if (html[p] == u'>') {
            tag.end = p + 1;
            return tag;
        }
        Attribute a;
        // The first character of a name may be "=", the rest may not.
        a.name += html[p++].toLower();
        while (p < n && !isHtmlBlank(html[p]) && html[p] != u'/' && html[p] != u'>' && html[p] != u'=')
            a.name += html[p++].toLower();
        while (p < n && isHtmlBlank(html[p]))
            ++p;
        if (p < n && html[p] == u'=') {
            ++p;
            while (p < n && isHtmlBlank(html[p]))
                ++p;
            if (p < n && (html[p] == u'"' || html[p] == u'\'')) {
                const qsizetype close = html.indexOf(html[p], p + 1);
                if (close < 0)
                    return tag;
                a.value = html.mid(p + 1, close - p - 1);
                p = close + 1;
            } else {
                while (p < n && !isHtmlBlank(html[p]) && html[p] != u'>')
                    a.value += html[p++];
            }
        }
        tag.attributes << a;
    }
    return tag;
}

// Character references read as a browser reads them. Only the references a program writes are
// known here (the five markup ones and numeric ones); an "&" that could start any other reference
// clears `sure`, since a browser with its full table might read it differently.
inline QString decodeReferences(const QString &text, bool *sure) {
    static const char16_t kC1[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    static const struct {
        const char *name;
        char16_t c;
    } kNamed[] = {{"amp;", u'&'}, {"lt;", u'<'}, {"gt;", u'>'}, {"quot;", u'"'}, {"apos;", u'\''}};
    *sure = true;
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text[i] != u'&') {
            out += text[i++];
            continue;
        }
        const QStringView rest = QStringView(text).mid(i + 1);
        bool named = false;
        for (const auto &k : kNamed) {
            if (rest.startsWith(QLatin1String(k.name))) {
                out += QChar(k.c);
                i += 1 + qsizetype(qstrlen(k.name));
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (rest.startsWith(u'#')) {
            const bool hex = rest.size() > 1 && (rest[1] == u'x' || rest[1] == u'X');
            qsizetype p = hex ? 2 : 1;
            char32_t code = 0;
            bool any = false;
            while (p < rest.size() && (hex ? isAsciiAlnum(rest[p]) && QStringView(u"0123456789abcdefABCDEF").contains(rest[p])
                                           : rest[p] >= u'0' && rest[p] <= u'9')) {
                code = qMin<char32_t>(code * (hex ? 16 : 10) + char32_t(rest.mid(p, 1).toUInt(nullptr, 16)), 0x110000);
                any = true;
                ++p;
            }
            if (!any) {
                out += text[i++];
                continue;
            }
            if (p < rest.size() && rest[p] == u';')
                ++p;
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            else if (code >= 0x80 && code <= 0x9F)
                code = kC1[code - 0x80];
            out += QString::fromUcs4(&code, 1);
            i += 1 + p;
            continue;
        }
        if (!rest.isEmpty() && isAsciiAlnum(rest[0]))
            *sure = false;
        out += text[i++];
    }
    return out;
}

// A "javascript:" URL's script as it runs: the URL reader drops TABs and line breaks, then the
// text is percent-decoded and read as UTF-8.
inline QString scriptOfJavascriptUrl(const QString &url) {
    QString kept = url;
    kept.remove(u'\t').remove(u'\n').remove(u'\r');
    const QByteArray bytes = kept.toUtf8();
    QByteArray decoded;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto hexValue = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        if (bytes[i] == '%' && i + 2 < bytes.size() && hexValue(bytes[i + 1]) >= 0 && hexValue(bytes[i + 2]) >= 0) {
            decoded += char(hexValue(bytes[i + 1]) * 16 + hexValue(bytes[i + 2]));
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return QString::fromUtf8(decoded);
}

struct ScriptString {
    QString value;
    qsizetype end = -1;  // the index after the closing quote, or -1 when the string never closes
};
// The JavaScript string literal whose opening quote stands at `quote`.
inline ScriptString readScriptString(const QString &js, qsizetype quote) {
    ScriptString s;
    const QChar q = js[quote];
    const qsizetype n = js.size();
    const auto hexOf = [&](qsizetype from, qsizetype count, bool *ok) {
        *ok = from + count <= n;
        return *ok ? js.mid(from, count).toUInt(ok, 16) : 0u;
    };
    for (qsizetype p = quote + 1; p < n;) {
        const QChar c = js[p];
        if (c == q) {
            s.end = p + 1;
            return s;
        }
        if (c == u'\n' || c == u'\r')
            return s;  // a line break ends the script with an error
        if (c != u'\\') {
            s.value += c;
            ++p;
            continue;
        }
        if (p + 1 >= n)
            return s;
        const QChar e = js[p + 1];
        bool ok = true;
        switch (e.unicode()) {
        case 'n': s.value += u'\n'; p += 2; break;
        case 'r': s.value += u'\r'; p += 2; break;
        case 't': s.value += u'\t'; p += 2; break;
        case 'b': s.value += u'\b'; p += 2; break;
        case 'f': s.value += u'\f'; p += 2; break;
        case 'v': s.value += u'\v'; p += 2; break;
        case '0':
            if (p + 2 < n && js[p + 2] >= u'0' && js[p + 2] <= u'9')
                return s;  // an octal escape: not something this reader vouches for
            s.value += QChar(0);
            p += 2;
            break;
        case 'x': s.value += QChar(char16_t(hexOf(p + 2, 2, &ok))); p += 4; break;
        case 'u': s.value += QChar(char16_t(hexOf(p + 2, 4, &ok))); p += 6; break;
        case '\r':
            p += 2 + (p + 2 < n && js[p + 2] == u'\n');
            break;
        case '\n':
        case 0x2028:
        case 0x2029: p += 2; break;
        default:
            if (e >= u'1' && e <= u'9')
                return s;  // octal or a digit escape
            s.value += e;
            p += 2;
        }
        if (!ok)
            return s;
    }
    return s;
}

// The raw text of the element whose start tag ends at `from` (TITLE, STYLE): up to its end tag,
// "</name" in any case followed by a blank, "/" or ">". -1 when it never ends.
inline qsizetype rawTextEnd(const QString &html, qsizetype from, const QString &lowerName) {
    for (qsizetype at = html.indexOf(QLatin1String("</"), from); at >= 0; at = html.indexOf(QLatin1String("</"), at + 1)) {
        const qsizetype after = at + 2 + lowerName.size();
        if (html.mid(at + 2, lowerName.size()).toLower() == lowerName &&
            (after >= html.size() || isHtmlBlank(html[after]) || html[after] == u'/' || html[after] == u'>'))
            return at;
    }
    return -1;
}

struct Declaration {
    QString name;   // lower case
    QString value;  // escapes read, blanks around it trimmed
};
// The declarations of a CSS declaration list (a rule's body or a style attribute), as the CSS
// tokenizer splits them: a ";" ends one only outside strings, comments and brackets. `closed`
// tells where the list ended: the index of a "}" outside everything, or -1 at the end of text.
inline QList<Declaration> readDeclarations(const QString &css, qsizetype *closed = nullptr) {
    QList<Declaration> out;
    const qsizetype n = css.size();
    Declaration d;
    bool inValue = false;
    QString *target = &d.name;
    QList<QChar> brackets;
    QChar quote;
    const auto finish = [&] {
        d.name = d.name.trimmed().toLower();
        d.value = d.value.trimmed();
        if (!d.name.isEmpty() || !d.value.isEmpty())
            out << d;
        d = Declaration();
        inValue = false;
        target = &d.name;
    };
    if (closed)
        *closed = -1;
    for (qsizetype p = 0; p < n;) {
        const QChar c = css[p];
        if (c == u'\\' && p + 1 < n && css[p + 1] != u'\n' && css[p + 1] != u'\r' && css[p + 1] != u'\f') {
            qsizetype q = p + 1;
            char32_t code = 0;
            while (q < n && q < p + 7 && QStringView(u"0123456789abcdefABCDEF").contains(css[q]))
                code = code * 16 + char32_t(css.mid(q++, 1).toUInt(nullptr, 16));
            if (q == p + 1) {
                *target += css[p + 1];
                p += 2;
                continue;
            }
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            *target += QString::fromUcs4(&code, 1);
            if (q + 1 < n && css[q] == u'\r' && css[q + 1] == u'\n')
                ++q;
            if (q < n && QStringView(u" \t\r\n\f").contains(css[q]))
                ++q;
            p = q;
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote || c == u'\n' || c == u'\r' || c == u'\f')
                quote = QChar();
            *target += c;
            ++p;
            continue;
        }
        if (c == u'/' && p + 1 < n && css[p + 1] == u'*') {
            const qsizetype end = css.indexOf(QLatin1String("*/"), p + 2);
            p = end < 0 ? n : end + 2;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            brackets << (c == u'(' ? u')' : c == u'[' ? u']' : u'}');
        } else if (!brackets.isEmpty() && c == brackets.last()) {
            brackets.removeLast();
        } else if (brackets.isEmpty() && c == u'}') {
            finish();
            if (closed)
                *closed = p;
            return out;
        } else if (brackets.isEmpty() && c == u';') {
            finish();
            ++p;
            continue;
        } else if (brackets.isEmpty() && c == u':' && !inValue) {
            inValue = true;
            target = &d.value;
            ++p;
            continue;
        }
        *target += c;
        ++p;
    }
    finish();
    return out;
}

}  // namespace browser

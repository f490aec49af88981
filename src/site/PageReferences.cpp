#include "site/PageReferences.h"

#include "platform/Conversions.h"
#include "services/CharacterReferences.h"
#include "services/TagText.h"

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool endsEndTagName(QChar c) { return isBlank(c) || c == u'/' || c == u'>'; }

struct Attribute {
    QString name;  // lower case
    QString raw;
    qsizetype end = 0;
};

// Reads one page from start to end as a browser's tokenizer does, as far as references and
// anchors need: text, comments, start tags with their attributes, end tags, and the elements
// whose contents are no markup.
class Reader {
public:
    explicit Reader(QStringView text) : Text(text) {}

    PageReferences read() {
        qsizetype at = 0;
        while (at < Text.size()) {
            const qsizetype lt = Text.indexOf(u'<', at);
            if (lt < 0)
                break;
            at = markupAt(lt + 1);
        }
        return std::move(Found);
    }

private:
    // Compares ASCII letters in either case, every other character as it is.
    bool startsWith(qsizetype at, QLatin1String what) const {
        if (at < 0 || at + what.size() > Text.size())
            return false;
        for (qsizetype k = 0; k < what.size(); ++k) {
            const char16_t c = Text[at + k].unicode();
            if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != char16_t(uchar(what.data()[k])))
                return false;
        }
        return true;
    }

    // After a "<" at `at - 1`: reads what it opens and returns where the text goes on; the end
    // of the text when the rest is hidden (a comment or tag that never closes).
    qsizetype markupAt(qsizetype at) {
        if (at >= Text.size())
            return Text.size();
        if (startsWith(at, QLatin1String("!--")))
            return commentEndOf(Text, at - 1);
        const QChar c = Text[at];
        if (c == u'!' || c == u'?') {
            // A declaration or processing instruction ends at the first ">".
            const qsizetype gt = Text.indexOf(u'>', at);
            return gt < 0 ? Text.size() : gt + 1;
        }
        if (c == u'/') {
            if (at + 1 < Text.size() && isAsciiLetter(Text[at + 1])) {
                QList<Attribute> ignored;
                return tagAt(at + 1, ignored).second;
            }
            const qsizetype gt = Text.indexOf(u'>', at);
            return gt < 0 ? Text.size() : gt + 1;
        }
        if (!isAsciiLetter(c))
            return at;  // a "<" of the text
        QList<Attribute> attributes;
        const auto [name, next] = tagAt(at, attributes);
        if (next >= Text.size() && name.isEmpty())
            return Text.size();
        startTag(name, attributes);
        return contentsAfter(name, next);
    }

    // Reads a tag's name and attributes from `at`; returns the name (lower case) and where the
    // text goes on after the tag's ">". A tag the text never closes gives no name.
    std::pair<QString, qsizetype> tagAt(qsizetype at, QList<Attribute> &attributes) {
        qsizetype i = at;
        while (i < Text.size() && !isBlank(Text[i]) && Text[i] != u'/' && Text[i] != u'>')
            ++i;
        const QString name = asciiLower(Text.mid(at, i - at));
        QSet<QString> seen;  // of twins the first counts
        for (;;) {
            while (i < Text.size() && (isBlank(Text[i]) || Text[i] == u'/'))
                ++i;
            if (i >= Text.size())
                return {QString(), Text.size()};
            if (Text[i] == u'>')
                return {name, i + 1};
            // An attribute's name runs to a blank, "/", ">" or "="; its first character may be "=".
            const qsizetype nameStart = i++;
            while (i < Text.size() && !isBlank(Text[i]) && Text[i] != u'/' && Text[i] != u'>' && Text[i] != u'=')
                ++i;
            Attribute attribute;
            attribute.name = asciiLower(Text.mid(nameStart, i - nameStart));
            // A name without "=" has the empty value, as a browser gives it (`<a href>` is the
            // page itself); the character after the name ends it.
            attribute.end = i + 1;
            qsizetype afterName = i;
            while (afterName < Text.size() && isBlank(Text[afterName]))
                ++afterName;
            if (afterName < Text.size() && Text[afterName] == u'=') {
                i = afterName + 1;
                while (i < Text.size() && isBlank(Text[i]))
                    ++i;
                if (i >= Text.size())
                    return {QString(), Text.size()};
                const QChar quote = Text[i];
                if (quote == u'"' || quote == u'\'') {
                    const qsizetype close = Text.indexOf(quote, i + 1);
                    if (close < 0)
                        return {QString(), Text.size()};
                    attribute.raw = Text.mid(i + 1, close - i - 1).toString();
                    attribute.end = close + 1;
                    i = close + 1;
                } else if (quote != u'>') {
                    const qsizetype valueStart = i;
                    while (i < Text.size() && !isBlank(Text[i]) && Text[i] != u'>')
                        ++i;
                    attribute.raw = Text.mid(valueStart, i - valueStart).toString();
                    attribute.end = i + 1;
                } else {
                    attribute.end = i + 1;
                }
            }
            if (!seen.contains(attribute.name)) {
                seen.insert(attribute.name);
                attributes << attribute;
            }
        }
    }

    void startTag(const QString &name, const QList<Attribute> &attributes) {
        for (const Attribute &a : attributes) {
            if (a.name == u"href")
                add(LinkPass::Link, a);
            else if (a.name == u"background")
                add(LinkPass::Background, a);
            else if (a.name == u"src" && (name == u"frame" || name == u"iframe"))
                add(LinkPass::FrameSource, a);
            else if (a.name == u"src" && (name == u"img" || name == u"image"))  // a browser makes IMAGE an IMG
                add(LinkPass::Image, a);
            else if (a.name == u"id" || (a.name == u"name" && name == u"a")) {
                const QString anchor = decodeCharacterReferences(a.raw, true);
                if (!anchor.isEmpty())
                    Found.anchors.insert(anchorKey(anchor));
            }
        }
    }

    void add(LinkPass pass, const Attribute &a) { Found.passes[int(pass)] << PageReference{a.raw, a.end}; }

    // Where the text goes on after the start tag `name` that ends before `at`: past the contents
    // of an element whose contents are no markup, up to its end tag.
    qsizetype contentsAfter(const QString &name, qsizetype at) {
        static const QLatin1String rawText[] = {QLatin1String("script"), QLatin1String("style"),
                                                QLatin1String("xmp"),    QLatin1String("iframe"),
                                                QLatin1String("noembed"), QLatin1String("noframes"),
                                                QLatin1String("title"),  QLatin1String("textarea")};
        if (name == u"plaintext")
            return Text.size();
        bool raw = false;
        for (const QLatin1String r : rawText)
            raw = raw || name == r;
        if (!raw)
            return at;
        const qsizetype close = name == u"script" ? scriptEnd(at) : endTagOf(name, at);
        if (name == u"title")
            Found.passes[int(LinkPass::Title)] << PageReference{Text.mid(at, close - at).toString(), close + 1};
        if (close >= Text.size())
            return Text.size();
        QList<Attribute> ignored;
        return tagAt(close + 2, ignored).second;
    }

    // Whether "</name" followed by a blank, "/" or ">" stands at `at`; an end tag cut by the end
    // of the text is text.
    bool isEndTag(qsizetype at, QLatin1String name) const {
        const qsizetype after = at + 2 + name.size();
        return startsWith(at, QLatin1String("</")) && startsWith(at + 2, name) && after < Text.size() &&
               endsEndTagName(Text[after]);
    }

    // Where the end tag of `name` begins at or after `from`; the end of the text when there is none.
    qsizetype endTagOf(const QString &name, qsizetype from) const {
        const QByteArray latin = name.toLatin1();
        for (qsizetype at = Text.indexOf(QLatin1String("</"), from); at >= 0; at = Text.indexOf(QLatin1String("</"), at + 1))
            if (isEndTag(at, QLatin1String(latin)))
                return at;
        return Text.size();
    }

    // Where a SCRIPT element's end tag begins at or after `from`, read as a browser does: inside
    // "<!--" a "<script" opens a nested stretch in which "</script" ends nothing until its own
    // "</script" or the "-->" that closes the stretch.
    qsizetype scriptEnd(qsizetype from) const {
        const QLatin1String script("script");
        enum { Data, Escaped, DoubleEscaped } state = Data;
        qsizetype i = from;
        while (i < Text.size()) {
            if (state == Data) {
                const qsizetype lt = Text.indexOf(u'<', i);
                if (lt < 0)
                    break;
                if (isEndTag(lt, script))
                    return lt;
                if (startsWith(lt, QLatin1String("<!--"))) {
                    state = Escaped;
                    i = lt + 2;  // the dashes may also close the stretch: "<!-->"
                } else {
                    i = lt + 1;
                }
                continue;
            }
            if (Text[i] != u'-' && Text[i] != u'<') {
                ++i;
            } else if (startsWith(i, QLatin1String("-->"))) {
                state = Data;
                i += 3;
            } else if (state == Escaped && isEndTag(i, script)) {
                return i;
            } else if (startsWith(i, QLatin1String("<")) && startsWith(i + 1, script) &&
                       i + 1 + script.size() < Text.size() && endsEndTagName(Text[i + 1 + script.size()])) {
                state = state == Escaped ? DoubleEscaped : state;
                i += 1 + script.size();
            } else if (state == DoubleEscaped && isEndTag(i, script)) {
                state = Escaped;
                i += 2 + script.size();
            } else {
                ++i;
            }
        }
        return Text.size();
    }

    QStringView Text;
    PageReferences Found;
};
}  // namespace

PageReferences readPageReferences(QStringView text) { return Reader(text).read(); }

QString anchorKey(const QString &anchor) { return anchor.toCaseFolded(); }

QString shownTitle(const QString &raw) { return trimSpaces(decodeCharacterReferences(raw, false)); }

QString titleOfText(QStringView text) {
    const PageReferences references = readPageReferences(text);
    const QList<PageReference> &titles = references.of(LinkPass::Title);
    return titles.isEmpty() ? QString() : shownTitle(titles.first().raw);
}

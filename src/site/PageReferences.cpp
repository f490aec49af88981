#include "site/PageReferences.h"

#include "platform/Conversions.h"
#include "site/CharacterReferences.h"

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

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
    bool startsWith(qsizetype at, QLatin1String what) const {
        return Text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
    }

    // After a "<" at `at - 1`: reads what it opens and returns where the text goes on; the end
    // of the text when the rest is hidden (a comment or tag that never closes).
    qsizetype markupAt(qsizetype at) {
        if (at >= Text.size())
            return Text.size();
        if (startsWith(at, QLatin1String("!--"))) {
            // "<!-->" and "<!--->" are whole comments.
            const qsizetype body = at + 3;
            if (startsWith(body, QLatin1String(">")))
                return body + 1;
            if (startsWith(body, QLatin1String("->")))
                return body + 2;
            const qsizetype close = Text.indexOf(QLatin1String("-->"), body);
            return close < 0 ? Text.size() : close + 3;
        }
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
        const QString name = Text.mid(at, i - at).toString().toLower();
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
            attribute.name = Text.mid(nameStart, i - nameStart).toString().toLower();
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
            bool known = false;
            for (const Attribute &a : attributes)
                known = known || a.name == attribute.name;
            if (!known)
                attributes << attribute;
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
            else if (a.name == u"src" && name == u"img")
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
        const qsizetype close = endTagOf(name, at);
        if (name == u"title")
            Found.passes[int(LinkPass::Title)] << PageReference{Text.mid(at, close - at).toString(), close + 1};
        if (close >= Text.size())
            return Text.size();
        QList<Attribute> ignored;
        return tagAt(close + 2, ignored).second;
    }

    // Where the end tag of `name` begins at or after `from` ("</name" followed by a blank, "/" or
    // ">"); the end of the text when there is none.
    qsizetype endTagOf(const QString &name, qsizetype from) const {
        const QString open = QStringLiteral("</") + name;
        for (qsizetype at = Text.indexOf(open, from, Qt::CaseInsensitive); at >= 0;
             at = Text.indexOf(open, at + 1, Qt::CaseInsensitive)) {
            const qsizetype after = at + open.size();
            if (after >= Text.size() || isBlank(Text[after]) || Text[after] == u'/' || Text[after] == u'>')
                return at;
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

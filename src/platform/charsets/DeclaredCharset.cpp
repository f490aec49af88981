#include "platform/charsets/DeclaredCharset.h"

#include "platform/charsets/CharsetLabels.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace textcoding_detail {
namespace {

// The charset named by "charset=" in a META's content, as browsers find it; empty when none.
QByteArrayView charsetInContent(QByteArrayView content) {
    qsizetype at = 0;
    while (true) {
        qsizetype found = -1;
        for (qsizetype i = at; i + 7 <= content.size(); ++i)
            if (startsWithNoCase(content, i, "charset")) {
                found = i;
                break;
            }
        if (found < 0)
            return {};
        qsizetype p = found + 7;
        while (p < content.size() && isAsciiSpace(content[p]))
            ++p;
        if (p >= content.size() || content[p] != '=') {
            at = found + 7;
            continue;
        }
        ++p;
        while (p < content.size() && isAsciiSpace(content[p]))
            ++p;
        if (p < content.size() && (content[p] == '"' || content[p] == '\'')) {
            const qsizetype close = content.indexOf(content[p], p + 1);
            return close < 0 ? QByteArrayView() : content.sliced(p + 1, close - p - 1);
        }
        const qsizetype start = p;
        while (p < content.size() && !isAsciiSpace(content[p]) && content[p] != ';')
            ++p;
        return content.sliced(start, p - start);
    }
}

enum class Attribute { Read, None, OutOfBytes };

// One attribute of a tag, from `at`, which moves past it; `name` and `value` are views of the
// bytes, in their own letter case. None at the tag's ">"; OutOfBytes when the bytes end first,
// which ends the whole scan.
Attribute nextAttribute(QByteArrayView s, qsizetype &at, QByteArrayView &name, QByteArrayView &value) {
    const qsizetype n = s.size();
    while (at < n && (isAsciiSpace(s[at]) || s[at] == '/'))
        ++at;
    if (at >= n)
        return Attribute::OutOfBytes;
    if (s[at] == '>')
        return Attribute::None;
    value = {};
    // A name runs to "=", white space, "/" or ">"; an "=" that starts it is part of it.
    const qsizetype nameStart = at;
    while (at < n && !isAsciiSpace(s[at]) && s[at] != '/' && s[at] != '>' && (s[at] != '=' || at == nameStart))
        ++at;
    if (at >= n)
        return Attribute::OutOfBytes;
    name = s.sliced(nameStart, at - nameStart);
    if (s[at] == '/' || s[at] == '>')
        return Attribute::Read;
    while (at < n && isAsciiSpace(s[at]))
        ++at;
    if (at >= n)
        return Attribute::OutOfBytes;
    if (s[at] != '=')
        return Attribute::Read;  // a name without a value
    ++at;  // past the "="
    while (at < n && isAsciiSpace(s[at]))
        ++at;
    if (at >= n)
        return Attribute::OutOfBytes;
    const char first = s[at];
    if (first == '"' || first == '\'') {
        const qsizetype close = s.indexOf(first, at + 1);
        if (close < 0)
            return Attribute::OutOfBytes;
        value = s.sliced(at + 1, close - at - 1);
        at = close + 1;
        return Attribute::Read;
    }
    if (first == '>')
        return Attribute::Read;
    const qsizetype valueStart = at;
    for (; at < n; ++at) {
        if (isAsciiSpace(s[at]) || s[at] == '>') {
            value = s.sliced(valueStart, at - valueStart);
            return Attribute::Read;
        }
    }
    return Attribute::OutOfBytes;
}

// Passes over a tag's attributes to its ">"; false when the bytes end first.
bool skipAttributes(QByteArrayView s, qsizetype &at) {
    QByteArrayView name, value;
    Attribute got;
    while ((got = nextAttribute(s, at, name, value)) == Attribute::Read) {
    }
    return got == Attribute::None;
}

// What one META declares: its charset, or the name it gave that browsers do not know.
struct MetaDeclaration {
    TextCoding coding;
    QByteArray label;
};

// A label as the page gave it, in lower case, as it is kept to tell the user.
QByteArray loweredLabel(QByteArrayView label) {
    QByteArray lowered(label.size(), Qt::Uninitialized);
    std::transform(label.begin(), label.end(), lowered.begin(), lowerAscii);
    return lowered;
}

// The charset a label names; none for an empty label, which names none, without a search.
TextCoding codingNamed(QByteArrayView label) { return label.isEmpty() ? TextCoding() : TextCoding::named(label); }

// Reads a META's attributes from just after "<meta" to its ">" as browsers do: each attribute
// counts once (the first of a name); a charset attribute decides, and a content's "charset="
// counts only beside http-equiv="content-type" and only when no charset attribute came first.
// Only three names count, so a flag each tells whether their first was met: a META of many
// attributes is read in one pass. A label is looked up only once the META is known to count,
// so the many META tags that declare nothing cost no search.
std::optional<MetaDeclaration> readMeta(QByteArrayView s, qsizetype &at, bool &outOfBytes) {
    bool gotPragma = false, seenPragma = false, seenContent = false, seenCharset = false, contentFirst = false;
    QByteArrayView content, charset, name, value;
    while (true) {
        const Attribute got = nextAttribute(s, at, name, value);
        if (got == Attribute::OutOfBytes) {
            outOfBytes = true;
            return std::nullopt;
        }
        if (got == Attribute::None)
            break;
        if (!seenPragma && equalsNoCase(name, "http-equiv")) {
            seenPragma = true;
            gotPragma = equalsNoCase(value, "content-type");
        } else if (!seenContent && equalsNoCase(name, "content")) {
            seenContent = true;
            content = value;
            contentFirst = !seenCharset;
        } else if (!seenCharset && equalsNoCase(name, "charset")) {
            seenCharset = true;
            charset = trimmed(value);
        }
    }
    if (seenCharset) {
        const TextCoding coding = codingNamed(charset);
        if (coding.isValid() || !charset.isEmpty())
            return MetaDeclaration{coding, loweredLabel(charset)};
    }
    // A content's charset counts beside http-equiv="content-type", and only when no charset
    // attribute came first; an empty charset attribute after it still leaves a name browsers do
    // not know to be told.
    if (!gotPragma || !seenContent || (seenCharset && !contentFirst))
        return std::nullopt;
    const QByteArrayView label = trimmed(charsetInContent(content));
    if (label.isEmpty())
        return std::nullopt;
    const TextCoding coding = TextCoding::named(label);
    if (seenCharset && coding.isValid())
        return std::nullopt;  // the charset attribute after it decided: none
    return MetaDeclaration{coding, loweredLabel(label)};
}

// A META read from just after its name as the page's declaration: true when it ends the search,
// `found` then being the charset it names browsers know, or none when the bytes ended in it. The
// first name a META gave that browsers do not know goes to `unknown`.
bool metaEndsSearch(QByteArrayView s, qsizetype &at, TextCoding &found, QByteArray &label, QByteArray &unknown,
                    bool *endedInIt = nullptr) {
    bool outOfBytes = false;
    const std::optional<MetaDeclaration> meta = readMeta(s, at, outOfBytes);
    if (meta && meta->coding.isValid()) {
        found = meta->coding;
        label = meta->label;
        return true;
    }
    if (meta && unknown.isEmpty())
        unknown = meta->label;
    if (endedInIt)
        *endedInIt = outOfBytes;
    return outOfBytes;
}

// The HTML prescan over the start of a page: the first META that declares a charset browsers
// know. `unknown` gets the first name a META gave that they do not know.
TextCoding prescan(QByteArrayView s, QByteArray &label, QByteArray &unknown) {
    const qsizetype n = s.size();
    for (qsizetype at = 0; at < n; ++at) {
        if (s[at] != '<' && (at = s.indexOf('<', at)) < 0)
            break;
        if (s.sliced(at).startsWith("<!--")) {
            // A comment ends at the first "-->", which may share its dashes with the "<!--".
            const qsizetype end = s.indexOf("-->", at + 2);
            if (end < 0)
                return {};
            at = end + 2;
        } else if (startsWithNoCase(s, at, "<meta") && at + 5 < n && (isAsciiSpace(s[at + 5]) || s[at + 5] == '/')) {
            at += 5;
            TextCoding found;
            if (metaEndsSearch(s, at, found, label, unknown))
                return found;
        } else if (at + 1 < n && (isAsciiLetter(s[at + 1]) || (s[at + 1] == '/' && at + 2 < n && isAsciiLetter(s[at + 2])))) {
            // Another tag: its attributes are passed over, so a "<meta" in their values does not count.
            while (at < n && !isAsciiSpace(s[at]) && s[at] != '>')
                ++at;
            if (!skipAttributes(s, at))
                return {};
        } else if (s.sliced(at).startsWith("<!") || s.sliced(at).startsWith("</") || s.sliced(at).startsWith("<?")) {
            const qsizetype end = s.indexOf('>', at + 1);
            if (end < 0)
                return {};
            at = end;
        }
    }
    return {};
}

// Whether a tag name, in any letter case, stands at `at`, ended as a tag's name ends.
bool tagNameAt(QByteArrayView s, qsizetype at, QByteArrayView name) {
    const qsizetype end = at + name.size();
    return startsWithNoCase(s, at, name) && end < s.size() &&
           (isAsciiSpace(s[end]) || s[end] == '/' || s[end] == '>');
}

// Where `word` next stands in `s` from `from` on; -1 where it does not. Its first byte is found
// with memchr, so the text of a long comment or style in a page's head passes quickly.
qsizetype nextAt(QByteArrayView s, QByteArrayView word, qsizetype from) {
    const std::string_view text(s.data(), size_t(s.size()));
    const size_t at = text.find(std::string_view(word.data(), size_t(word.size())), size_t(from));
    return at == std::string_view::npos ? -1 : qsizetype(at);
}

// The ">" that ends a comment opened by the "<!--" at `at`, as the tokenizer ends one ("-->",
// "--!>", or at once "<!-->" and "<!--->"); -1 when it does not end.
qsizetype commentEnd(QByteArrayView s, qsizetype at) {
    const qsizetype n = s.size();
    for (qsizetype end = at + 4; end < n && end <= at + 5; ++end)
        if (s[end] == '>' && (end == at + 4 || s[end - 1] == '-'))
            return end;
    for (qsizetype i = nextAt(s, "--", at + 4); i >= 0; i = nextAt(s, "--", i + 1)) {
        if (i + 2 < n && s[i + 2] == '>')
            return i + 2;
        if (i + 3 < n && s[i + 2] == '!' && s[i + 3] == '>')
            return i + 3;
    }
    return -1;
}

// Where the text of a raw-text element (style, title ...) ends: just after the "</name" that
// closes it; -1 when nothing does.
qsizetype rawTextEnd(QByteArrayView s, qsizetype at, QByteArrayView name) {
    for (qsizetype i = nextAt(s, "</", at); i >= 0; i = nextAt(s, "</", i + 2))
        if (tagNameAt(s, i + 2, name))
            return i + 2 + name.size();
    return -1;
}

// The same for a script, whose "</script" does not close it inside a "<!--" that opens a
// "<script" of its own before its "-->".
qsizetype scriptTextEnd(QByteArrayView s, qsizetype at) {
    enum { Text, Escaped, DoubleEscaped } state = Text;
    const qsizetype n = s.size();
    for (qsizetype i = at; i < n; ++i) {
        if (state == Text && (i = s.indexOf('<', i)) < 0)
            return -1;
        if (s[i] == '-' && state != Text && s.sliced(i).startsWith("-->")) {
            state = Text;
            i += 2;
        } else if (s[i] != '<') {
        } else if (state == Text && s.sliced(i).startsWith("<!--")) {
            state = Escaped;
            ++i;  // the dashes may begin the "-->" that ends it
        } else if (i + 1 < n && s[i + 1] == '/' && tagNameAt(s, i + 2, "script")) {
            if (state != DoubleEscaped)
                return i + 8;
            state = Escaped;
        } else if (state == Escaped && tagNameAt(s, i + 1, "script")) {
            state = DoubleEscaped;
        }
    }
    return -1;
}

// Whether a tag's name, in any letter case, is one of `names`.
template <size_t N>
bool isOneOf(QByteArrayView name, const QByteArrayView (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](QByteArrayView n) { return equalsNoCase(name, n); });
}

// The tags a page's head holds; any other starts its body.
constexpr QByteArrayView kHeadTags[] = {"html",  "head",     "base",     "basefont", "bgsound", "link",    "meta",
                                        "title", "noscript", "noframes", "style",    "script",  "template"};
// The end tags that end a head.
constexpr QByteArrayView kHeadEnders[] = {"body", "html", "br"};
// The elements of the head whose text is no markup.
constexpr QByteArrayView kRawTextTags[] = {"script", "style", "title", "noscript", "noframes"};

// What the tokenizer meets in a page's head, where browsers still take a META charset when the
// prescan found none: from the start to where the body starts (a start tag that does not belong
// in a head, an end tag of body, html or br, or text other than white space after the head's end
// tag). Text before that end tag does not end it: browsers take a META after it too, after the
// bytes an attribute's quotes left out of its tag as well (JIS bytes can hold a quote and a ">").
// Comments are passed over whole, and the text of scripts, styles, titles and the like, so a
// META inside them does not count. `unknown` gets the first name a META gave that browsers do not
// know; `outOfBytes` is set where the bytes end before the body starts.
TextCoding headScan(QByteArrayView s, QByteArray &label, QByteArray &unknown, bool &outOfBytes) {
    const qsizetype n = s.size();
    const auto ranOut = [&] {
        outOfBytes = true;
        return TextCoding();
    };
    const auto isText = [&](qsizetype from, qsizetype to) {
        return std::any_of(s.begin() + from, s.begin() + to, [](char c) { return !isAsciiSpace(c); });
    };
    bool afterHead = false;  // the head's end tag was met
    qsizetype at = 0;
    while (true) {
        const qsizetype tag = s.indexOf('<', at);
        if (afterHead && isText(at, tag < 0 ? n : tag))
            return {};
        at = tag;
        if (at < 0 || at + 1 >= n)
            return ranOut();
        const char next = s[at + 1];
        const bool endTag = next == '/';
        if (s.sliced(at).startsWith("<!--")) {
            at = commentEnd(s, at);
        } else if (next == '!' || next == '?' || (endTag && at + 2 < n && !isAsciiLetter(s[at + 2]))) {
            at = s.indexOf('>', at + 2);  // a doctype, or what the tokenizer reads as a comment
        } else if (isAsciiLetter(next) || endTag) {
            const qsizetype nameStart = at + (endTag ? 2 : 1);
            at = nameStart;
            while (at < n && !isAsciiSpace(s[at]) && s[at] != '/' && s[at] != '>')
                ++at;
            if (at >= n)
                return ranOut();
            const QByteArrayView name = s.sliced(nameStart, at - nameStart);
            if (endTag ? isOneOf(name, kHeadEnders) : !isOneOf(name, kHeadTags))
                return {};
            afterHead = afterHead || (endTag && equalsNoCase(name, "head"));
            if (!endTag && equalsNoCase(name, "meta")) {
                TextCoding found;
                bool metaOutOfBytes = false;
                if (metaEndsSearch(s, at, found, label, unknown, &metaOutOfBytes))
                    return metaOutOfBytes ? ranOut() : found;
            } else if (!skipAttributes(s, at)) {
                return ranOut();
            }
            if (!endTag && isOneOf(name, kRawTextTags)) {
                at = equalsNoCase(name, "script") ? scriptTextEnd(s, at + 1) : rawTextEnd(s, at + 1, name);
                if (at < 0 || !skipAttributes(s, at))  // the closing tag's
                    return ranOut();
            }
        } else if (afterHead) {
            return {};  // a "<" that opens no tag is text
        }
        if (at < 0)
            return ranOut();
        ++at;
    }
}

// The encoding an XML declaration at the very start names; none when it names none.
QByteArrayView xmlDeclarationEncoding(QByteArrayView s) {
    if (!s.startsWith("<?xml"))
        return {};
    const qsizetype end = s.indexOf('>');
    if (end < 0)
        return {};
    const QByteArrayView declaration = s.first(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < end && uchar(s[at]) <= 0x20)
        ++at;
    if (at >= end || s[at] != '=')
        return {};
    ++at;
    while (at < end && uchar(s[at]) <= 0x20)
        ++at;
    if (at >= end || (s[at] != '"' && s[at] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(s[at], at + 1);
    if (close < 0)
        return {};
    const QByteArrayView name = s.sliced(at + 1, close - at - 1);
    if (std::any_of(name.begin(), name.end(), [](char c) { return uchar(c) <= 0x20; }))
        return {};
    return name;
}

// A charset named from inside a page's own bytes cannot be one that would not let the page's
// bytes name it: UTF-16 is read as UTF-8 then, and x-user-defined as Windows-1252.
TextCoding asPageDeclaration(const TextCoding &coding) {
    const QByteArray name = coding.name();
    if (name == "UTF-16BE" || name == "UTF-16LE")
        return TextCoding::named("utf-8");
    if (name == "x-user-defined")
        return TextCoding::named("windows-1252");
    return coding;
}

}  // namespace

TextCoding charsetPrescannedIn(QByteArrayView bytes, QByteArray *label, qsizetype reach) {
    QByteArray found, unknown;
    const TextCoding coding = prescan(bytes.first(std::min(bytes.size(), reach)), found, unknown);
    if (label)
        *label = coding.isValid() ? found : unknown;
    return coding;
}

TextCoding charsetDeclaredIn(QByteArrayView bytes, QByteArray *label, bool *wantsMore) {
    QByteArray found, unknown;
    TextCoding coding = prescan(bytes.first(std::min(bytes.size(), kPrescanBytes)), found, unknown);
    // What the prescan did not find in fewer bytes than it reads, it may find in more.
    const bool prescanCut = !coding.isValid() && bytes.size() < kPrescanBytes;
    bool outOfBytes = false;
    if (!coding.isValid()) {
        const QByteArrayView xml = xmlDeclarationEncoding(bytes);
        coding = TextCoding::named(xml);
        found = xml.toByteArray();
        outOfBytes = (bytes.startsWith("<?xml") && !bytes.contains('>')) ||
                     (bytes.size() < 5 && QByteArrayView("<?xml").startsWith(bytes));
    }
    // Nothing found before reading: browsers still switch to a META's charset met in the head.
    if (!coding.isValid())
        coding = headScan(bytes, found, unknown, outOfBytes);
    if (wantsMore)
        *wantsMore = prescanCut || (!coding.isValid() && outOfBytes);
    if (label)
        *label = coding.isValid() ? found : unknown.isEmpty() ? found : unknown;
    return asPageDeclaration(coding);
}

}  // namespace textcoding_detail

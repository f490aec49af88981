#include "services/StartTagReader.h"

#include "services/HtmlWhitespace.h"
#include "services/TagText.h"

namespace {
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool endsEndTagName(QChar c) { return isHtmlWhitespace(c) || c == u'/' || c == u'>'; }
bool inTagName(QChar c) { return !isHtmlWhitespace(c) && c != u'/' && c != u'>'; }
bool inAttributeName(QChar c) { return inTagName(c) && c != u'='; }
bool inBareValue(QChar c) { return !isHtmlWhitespace(c) && c != u'>'; }
bool betweenAttributes(QChar c) { return isHtmlWhitespace(c) || c == u'/'; }

bool isRawTextElement(const QString &name) {
    static const QLatin1String rawText[] = {QLatin1String("script"),  QLatin1String("style"),
                                            QLatin1String("xmp"),     QLatin1String("iframe"),
                                            QLatin1String("noembed"), QLatin1String("noframes"),
                                            QLatin1String("title"),   QLatin1String("textarea")};
    for (const QLatin1String r : rawText)
        if (name == r)
            return true;
    return false;
}

// Compares ASCII letters in either case, every other character as it is.
bool startsWithAscii(QStringView text, qsizetype at, QLatin1String what) {
    if (at < 0 || at + what.size() > text.size())
        return false;
    for (qsizetype k = 0; k < what.size(); ++k) {
        const char16_t c = text[at + k].unicode();
        if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != char16_t(uchar(what.data()[k])))
            return false;
    }
    return true;
}

// "</name" followed by a blank, "/" or ">" at `at`; an end tag cut by the end of the text is text.
bool isEndTagAt(QStringView text, qsizetype at, QLatin1String name) {
    const qsizetype after = at + 2 + name.size();
    return startsWithAscii(text, at, QLatin1String("</")) && startsWithAscii(text, at + 2, name) && after < text.size() &&
           endsEndTagName(text[after]);
}

// The open foreign elements that tell whether tags are HTML, one character each: the SVG and
// MathML roots and the elements inside which HTML goes on.
const QLatin1String kForeignNames[] = {QLatin1String("svg"),  QLatin1String("math"), QLatin1String("foreignobject"),
                                       QLatin1String("desc"), QLatin1String("title"), QLatin1String("mi"),
                                       QLatin1String("mo"),   QLatin1String("mn"),    QLatin1String("ms"),
                                       QLatin1String("mtext")};
enum : char { Svg, Math, FirstSvgHtmlPoint = 2, FirstMathHtmlPoint = 5, ForeignNameCount = 10 };
bool isHtmlPoint(char open) { return open >= FirstSvgHtmlPoint; }

// The start tags that end SVG or MathML content, as a browser's tree builder breaks out of it.
bool breaksOutOfForeignContent(const QString &name) {
    static const QSet<QString> names = [] {
        QSet<QString> all;
        for (const char *n : {"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em",
                              "embed", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing",
                              "menu", "meta", "nobr", "ol", "p", "pre", "ruby", "s", "small", "span", "strong",
                              "strike", "sub", "sup", "table", "tt", "u", "ul", "var"})
            all.insert(QString::fromLatin1(n));
        return all;
    }();
    return names.contains(name);
}
}  // namespace

qsizetype StartTagReader::indexOf(QChar c, qsizetype from) const {
    if (from >= Text.size())
        return -1;
    // Straight to the search, which Qt's indexOf reaches only through a general one.
    const char16_t *found = QtPrivate::qustrchr(Text.mid(from), c.unicode());
    return found == Text.utf16() + Text.size() ? -1 : found - Text.utf16();
}

bool StartTagReader::next(StartTag &tag) {
    while (At < Text.size()) {
        const qsizetype lt = indexOf(u'<', At);
        if (lt < 0)
            break;
        const qsizetype at = lt + 1;
        if (at >= Text.size()) {
            cutAt(lt, CutKind::Markup);
            break;
        }
        if (startsWith(at, QLatin1String("!--"))) {
            At = commentEndOf(Text, lt);
            if (At >= Text.size())
                cutAt(lt, CutKind::Comment);
            continue;
        }
        const QChar c = Text[at];
        // A CDATA section in foreign content is text up to its "]]>"; its opening is written in
        // capitals, as a browser matches it.
        if (c == u'!' && !inHtml() && Text.mid(at, 8) == u"![CDATA[") {
            const qsizetype close = Text.indexOf(QLatin1String("]]>"), at + 8);
            At = close < 0 ? Text.size() : close + 3;
            if (close < 0)
                cutAt(lt, CutKind::Markup);
            continue;
        }
        if (c == u'!' || c == u'?' || (c == u'/' && !(at + 1 < Text.size() && isAsciiLetter(Text[at + 1])))) {
            // A declaration, a processing instruction or a bogus end tag ends at the first ">".
            const qsizetype gt = indexOf(u'>', at);
            At = gt < 0 ? Text.size() : gt + 1;
            if (gt < 0)
                cutAt(lt, CutKind::Markup);
            continue;
        }
        if (c == u'/') {
            StartTag endTag;
            const bool closed = tagAt(at + 1, endTag, false);
            At = closed ? endTag.end : Text.size();
            if (!closed) {
                cutAt(lt, CutKind::Markup);
                continue;
            }
            followEndTag(at + 1);
            for (const QLatin1String name : EndTags) {
                const qsizetype after = at + 1 + name.size();
                if (startsWith(at + 1, name) && after < Text.size() && endsEndTagName(Text[after])) {
                    tag = StartTag{};
                    tag.name = QString(name);
                    tag.start = lt;
                    tag.end = endTag.end;
                    tag.endTag = true;
                    return true;
                }
            }
            continue;
        }
        if (!isAsciiLetter(c)) {
            At = at;  // a "<" of the text
            continue;
        }
        tag = StartTag{};
        tag.start = lt;
        if (!tagAt(at, tag, true)) {
            Unclosed = lt;
            cutAt(lt, CutKind::Markup);
            break;
        }
        At = tag.end;
        followStartTag(tag);
        if (tag.foreign) {
            // A foreign element's contents are markup.
        } else if (!tag.cut && tag.name == u"plaintext") {
            tag.contentsEnd = Text.size();
            At = Text.size();
        } else if (!tag.cut && (isRawTextElement(tag.name) || (NoscriptIsText && tag.name == u"noscript"))) {
            tag.contentsEnd = contentsEnd(tag.name, tag.end);
            StartTag endTag;
            const bool closed = tag.contentsEnd < Text.size() && tagAt(tag.contentsEnd + 2, endTag, false);
            At = closed ? endTag.end : Text.size();
            if (!closed)
                cutAt(tag.start, tag.contentsEnd < Text.size() ? CutKind::Markup : CutKind::Contents);
        }
        return true;
    }
    At = Text.size();
    return false;
}

bool StartTagReader::startsWith(qsizetype at, QLatin1String what) const { return startsWithAscii(Text, at, what); }

bool StartTagReader::keepsAttributesOf(const QString &name) const {
    if (KeepAll)
        return true;
    for (const QLatin1String kept : KeepOnly)
        if (name == kept)
            return true;
    return false;
}

bool StartTagReader::keepsAttribute(QStringView written) const {
    if (KeepAttributes.isEmpty())
        return true;
    for (const QString &kept : KeepAttributes)
        if (isAsciiName(written, kept))
            return true;
    return false;
}

// A page writes the same few tag names again and again: each is made once and shared, so that
// a tag met costs no new string.
QString StartTagReader::nameOf(QStringView written) {
    for (const QString &known : Names) {
        if (known.size() != written.size())
            continue;
        qsizetype k = 0;
        for (; k < written.size(); ++k) {
            const char16_t c = written[k].unicode();
            if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != known[k].unicode())
                break;
        }
        if (k == written.size())
            return known;
    }
    QString name = asciiLower(written);
    if (Names.size() < kSharedNames)
        Names.append(name);
    return name;
}

bool StartTagReader::tagAt(qsizetype at, StartTag &tag, bool keepAttributes) {
    qsizetype i = skip(at, inTagName);
    // An end tag's name is not wanted, only where it ends.
    if (keepAttributes) {
        tag.name = nameOf(Text.mid(at, i - at));
        keepAttributes = keepsAttributesOf(tag.name);
    }
    QSet<QString> names;  // of a tag of many attributes
    for (;;) {
        const qsizetype between = i;
        i = skip(i, betweenAttributes);
        if (i >= Text.size())
            return false;
        const QChar c = Text[i];
        if (c == u'>') {
            tag.end = i + 1;
            tag.selfClosing = i > between && Text[i - 1] == u'/';
            return true;
        }
        if (Open == OpenTags::EndAtTheNextTag && c == u'<' && i + 1 < Text.size() && isAsciiLetter(Text[i + 1])) {
            tag.end = i;
            tag.cut = true;
            return true;
        }
        // An attribute's name runs to a blank, "/", ">" or "="; its first character may be "=".
        const qsizetype nameStart = i;
        i = skip(i + 1, inAttributeName);
        const bool keep = keepAttributes && keepsAttribute(Text.mid(nameStart, i - nameStart));
        StartTagAttribute attribute;
        if (keep)
            attribute.name = asciiLower(Text.mid(nameStart, i - nameStart));
        // A name without "=" has the empty value, as a browser gives it (`<a href>` is the page
        // itself); the character after the name ends it.
        attribute.end = i + 1;
        const qsizetype afterName = skip(i, isHtmlWhitespace);
        if (afterName < Text.size() && Text[afterName] == u'=') {
            i = skip(afterName + 1, isHtmlWhitespace);
            if (i >= Text.size())
                return false;
            const QChar quote = Text[i];
            if (quote == u'"' || quote == u'\'') {
                const qsizetype close = indexOf(quote, i + 1);
                if (close < 0)
                    return false;
                if (keep)
                    attribute.raw = Text.mid(i + 1, close - i - 1).toString();
                attribute.end = close + 1;
                i = close + 1;
            } else if (quote != u'>') {
                const qsizetype valueStart = i;
                i = skip(i, inBareValue);
                if (keep)
                    attribute.raw = Text.mid(valueStart, i - valueStart).toString();
                attribute.end = i + 1;
            } else {
                attribute.end = i + 1;
            }
        }
        if (keep && isNewName(tag.attributes, names, attribute.name))
            tag.attributes.append(std::move(attribute));
    }
}

bool StartTagReader::isNewAmongMany(const QList<StartTagAttribute> &kept, QSet<QString> &names, const QString &name) const {
    if (names.isEmpty()) {
        for (const StartTagAttribute &a : kept)
            names.insert(a.name);
    }
    const qsizetype before = names.size();
    names.insert(name);
    return names.size() > before;
}

qsizetype StartTagReader::contentsEnd(const QString &name, qsizetype from) const {
    if (name == u"script")
        return scriptEnd(from);
    return endTagOf(name, from);
}

bool StartTagReader::isEndTag(qsizetype at, QLatin1String name) const { return isEndTagAt(Text, at, name); }

void StartTagReader::cutAt(qsizetype lt, CutKind kind) {
    Cut = lt;
    CutIs = kind;
}

qsizetype StartTagReader::endTagOf(const QString &name, qsizetype from) const {
    return ContentsEndSearch::contentsOf(name).find(Text, from, true);
}

qsizetype StartTagReader::scriptEnd(qsizetype from) const {
    return ContentsEndSearch::contentsOf(QStringLiteral("script")).find(Text, from, true);
}

bool StartTagReader::inHtml() const { return !Foreign || htmlWithin(*Foreign); }

bool StartTagReader::htmlWithin(const QByteArray &open) { return open.isEmpty() || isHtmlPoint(open.back()); }

void StartTagReader::followStartTag(StartTag &tag) {
    if (!Foreign)
        return;
    // A tag that breaks out closes the foreign elements up to one inside which HTML goes on.
    if (!inHtml() && breaksOutOfForeignContent(tag.name))
        while (!Foreign->isEmpty() && !isHtmlPoint(Foreign->back()))
            Foreign->chop(1);
    tag.foreign = !inHtml();
    if (tag.selfClosing || tag.cut)
        return;
    if (!tag.foreign) {
        if (tag.name == u"svg" || tag.name == u"math")
            Foreign->append(tag.name == u"svg" ? char(Svg) : char(Math));
        return;
    }
    // The nearest root tells whose elements let HTML in.
    qsizetype root = Foreign->size() - 1;
    while (root > 0 && isHtmlPoint(Foreign->at(root)))
        --root;
    const bool svg = Foreign->at(root) == Svg;
    for (char k = svg ? FirstSvgHtmlPoint : FirstMathHtmlPoint; k < (svg ? FirstMathHtmlPoint : ForeignNameCount); ++k)
        if (tag.name == kForeignNames[int(k)])
            Foreign->append(k);
}

void StartTagReader::followEndTag(qsizetype nameAt) {
    if (!Foreign)
        return;
    // The nearest open element of that name closes, with all opened inside it.
    for (qsizetype k = Foreign->size() - 1; k >= 0; --k) {
        const QLatin1String name = kForeignNames[int(Foreign->at(k))];
        const qsizetype after = nameAt + name.size();
        if (startsWith(nameAt, name) && after < Text.size() && endsEndTagName(Text[after])) {
            Foreign->truncate(k);
            return;
        }
    }
}

ContentsEndSearch ContentsEndSearch::comment() { return ContentsEndSearch(Kind::Comment, QString()); }

ContentsEndSearch ContentsEndSearch::declaration() { return ContentsEndSearch(Kind::Declaration, QString()); }
ContentsEndSearch ContentsEndSearch::cdata() { return ContentsEndSearch(Kind::Cdata, QString()); }

ContentsEndSearch ContentsEndSearch::contentsOf(const QString &name) {
    return ContentsEndSearch(name == u"script" ? Kind::Script : Kind::Contents, name);
}

qsizetype ContentsEndSearch::find(QStringView text, qsizetype from, bool atEnd) {
    switch (What) {
    case Kind::Comment:
        return findComment(text, from, atEnd);
    case Kind::Contents:
        return findContents(text, from, atEnd);
    case Kind::Declaration:
    case Kind::Cdata:
        return findClose(text, from, atEnd);
    case Kind::Script:
        break;
    }
    return findScript(text, from, atEnd);
}

// Past its "<!--", a comment ends at "-->" or "--!>".
qsizetype ContentsEndSearch::findComment(QStringView text, qsizetype from, bool atEnd) {
    const qsizetype n = text.size();
    // Each "--" in turn, found a "-" at a time: a comment is passed at the speed of that search.
    const auto nextDashes = [text, n](qsizetype at) {
        for (; at + 1 < n; ++at) {
            at = QtPrivate::qustrchr(text.mid(at), u'-') - text.utf16();
            if (at + 1 < n && text[at + 1] == u'-')
                return at;
        }
        return qsizetype(-1);
    };
    for (qsizetype dashes = nextDashes(from); dashes >= 0; dashes = nextDashes(dashes + 1)) {
        if (!atEnd && dashes + 4 > n) {
            Resume = dashes;
            return -1;
        }
        if (startsWithAscii(text, dashes + 2, QLatin1String(">")))
            return dashes + 3;
        if (startsWithAscii(text, dashes + 2, QLatin1String("!>")))
            return dashes + 4;
    }
    Resume = qMax(from, n - 1);  // a "-" at the end may begin the close
    return atEnd ? n : -1;
}

qsizetype ContentsEndSearch::findClose(QStringView text, qsizetype from, bool atEnd) {
    const QLatin1String close = What == Kind::Cdata ? QLatin1String("]]>") : QLatin1String(">");
    const qsizetype n = text.size();
    const qsizetype at = text.indexOf(close, qMin(from, n));
    if (at >= 0)
        return at + close.size();
    Resume = qMax(from, n - (close.size() - 1));  // "]" at the end may begin the close
    return atEnd ? n : -1;
}

qsizetype ContentsEndSearch::findContents(QStringView text, qsizetype from, bool atEnd) {
    const qsizetype n = text.size();
    const QLatin1String name(Name);
    for (qsizetype at = text.indexOf(QLatin1String("</"), from); at >= 0; at = text.indexOf(QLatin1String("</"), at + 1)) {
        if (!atEnd && at + 3 + name.size() > n) {
            Resume = at;
            return -1;
        }
        if (isEndTagAt(text, at, name))
            return at;
    }
    Resume = qMax(from, n - 1);  // a "<" at the end may begin the end tag
    return atEnd ? n : -1;
}

// Inside "<!--" a "<script" opens a nested stretch in which "</script" ends nothing until its own
// "</script" or the "-->" that closes the stretch, as a browser reads a script.
qsizetype ContentsEndSearch::findScript(QStringView text, qsizetype from, bool atEnd) {
    const QLatin1String script("script");
    const qsizetype n = text.size();
    // From here on, what the next characters say may lie past the text's end.
    const qsizetype sure = atEnd ? n : n - qsizetype(sizeof "</script");
    const auto stopAt = [&](qsizetype at) {
        Resume = at;
        return atEnd ? n : qsizetype(-1);
    };
    qsizetype i = from;
    while (i < n) {
        if (ScriptState == Data) {
            const qsizetype lt = text.indexOf(u'<', i);
            if (lt < 0)
                return stopAt(n);
            if (lt >= sure)
                return stopAt(lt);
            if (isEndTagAt(text, lt, script))
                return lt;
            if (startsWithAscii(text, lt, QLatin1String("<!--"))) {
                ScriptState = Escaped;
                i = lt + 2;  // the dashes may also close the stretch: "<!-->"
            } else {
                i = lt + 1;
            }
            continue;
        }
        // In a stretch opened by "<!--" only a "-" or a "<" can change the state.
        while (i < n && text[i] != u'-' && text[i] != u'<')
            ++i;
        if (i >= sure)
            return stopAt(qMin(i, n));
        if (startsWithAscii(text, i, QLatin1String("-->"))) {
            ScriptState = Data;
            i += 3;
        } else if (ScriptState == Escaped && isEndTagAt(text, i, script)) {
            return i;
        } else if (startsWithAscii(text, i, QLatin1String("<")) && startsWithAscii(text, i + 1, script) &&
                   i + 1 + script.size() < n && endsEndTagName(text[i + 1 + script.size()])) {
            ScriptState = ScriptState == Escaped ? DoubleEscaped : ScriptState;
            i += 1 + script.size();
        } else if (ScriptState == DoubleEscaped && isEndTagAt(text, i, script)) {
            ScriptState = Escaped;
            i += 2 + script.size();
        } else {
            ++i;
        }
    }
    return stopAt(n);
}

qsizetype TagEndSearch::find(QStringView text, qsizetype from, bool atEnd) {
    const qsizetype n = text.size();
    const char16_t *const chars = text.utf16();
    qsizetype i = from;
    // Each state takes the characters it holds and hands the next one to the state after it, as
    // StartTagReader::tagAt reads them.
    while (i < n) {
        const QChar c = chars[i];
        switch (Now) {
        case State::TagName:
            if (inTagName(c))
                ++i;
            else
                Now = State::Between;
            break;
        case State::Between:
            if (betweenAttributes(c)) {
                ++i;
                break;
            }
            if (c == u'>')
                return i + 1;
            if (c == u'<') {
                if (i + 1 >= n && !atEnd) {
                    Resume = i;  // the next character tells whether a tag begins here
                    return -1;
                }
                if (i + 1 < n && isAsciiLetter(chars[i + 1])) {
                    Cut = true;
                    return i;
                }
            }
            Now = State::Name;  // its first character may be "="
            ++i;
            break;
        case State::Name:
            if (inAttributeName(c))
                ++i;
            else
                Now = State::AfterName;
            break;
        case State::AfterName:
            if (isHtmlWhitespace(c)) {
                ++i;
            } else if (c == u'=') {
                Now = State::BeforeValue;
                ++i;
            } else {
                Now = State::Between;
            }
            break;
        case State::BeforeValue:
            if (isHtmlWhitespace(c)) {
                ++i;
            } else if (c == u'"' || c == u'\'') {
                Quote = c.unicode();
                Now = State::Quoted;
                ++i;
            } else {
                Now = c == u'>' ? State::Between : State::Bare;
            }
            break;
        case State::Quoted: {
            const char16_t *close = QtPrivate::qustrchr(text.mid(i), Quote);
            i = close - chars;
            if (i < n) {
                ++i;
                Now = State::Between;
            }
            break;
        }
        case State::Bare:
            if (inBareValue(c))
                ++i;
            else
                Now = State::Between;
            break;
        }
    }
    Resume = n;
    return -1;
}

qsizetype browserTagAround(QStringView text, qsizetype at) {
    StartTagReader reader(text);
    reader.keepAttributesOnlyOf({});
    for (StartTag tag; reader.next(tag);) {
        if (tag.start >= at)
            return -1;
        if (at < tag.end || (tag.hasRawContents() && at <= tag.contentsEnd))
            return tag.start;
    }
    const qsizetype open = reader.unclosedTagStart();
    return open >= 0 && open < at ? open : -1;
}

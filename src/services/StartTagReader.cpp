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
            Cut = lt;
            break;
        }
        if (startsWith(at, QLatin1String("!--"))) {
            At = commentEndOf(Text, lt);
            if (At >= Text.size())
                Cut = lt;
            continue;
        }
        const QChar c = Text[at];
        if (c == u'!' || c == u'?' || (c == u'/' && !(at + 1 < Text.size() && isAsciiLetter(Text[at + 1])))) {
            // A declaration, a processing instruction or a bogus end tag ends at the first ">".
            const qsizetype gt = indexOf(u'>', at);
            At = gt < 0 ? Text.size() : gt + 1;
            if (gt < 0)
                Cut = lt;
            continue;
        }
        if (c == u'/') {
            StartTag endTag;
            const bool closed = tagAt(at + 1, endTag, false);
            At = closed ? endTag.end : Text.size();
            if (!closed) {
                Cut = lt;
                continue;
            }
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
            Cut = lt;
            break;
        }
        At = tag.end;
        if (!tag.cut && tag.name == u"plaintext") {
            tag.contentsEnd = Text.size();
            At = Text.size();
        } else if (!tag.cut && (isRawTextElement(tag.name) || (NoscriptIsText && tag.name == u"noscript"))) {
            tag.contentsEnd = contentsEnd(tag.name, tag.end);
            StartTag endTag;
            const bool closed = tag.contentsEnd < Text.size() && tagAt(tag.contentsEnd + 2, endTag, false);
            At = closed ? endTag.end : Text.size();
            if (!closed)
                Cut = tag.start;
        }
        return true;
    }
    At = Text.size();
    return false;
}

// Compares ASCII letters in either case, every other character as it is.
bool StartTagReader::startsWith(qsizetype at, QLatin1String what) const {
    if (at < 0 || at + what.size() > Text.size())
        return false;
    const QStringView here = Text.mid(at, what.size());
    for (qsizetype k = 0; k < what.size(); ++k) {
        const char16_t c = here[k].unicode();
        if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != char16_t(uchar(what.data()[k])))
            return false;
    }
    return true;
}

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
        i = skip(i, betweenAttributes);
        if (i >= Text.size())
            return false;
        const QChar c = Text[i];
        if (c == u'>') {
            tag.end = i + 1;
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

// Whether "</name" followed by a blank, "/" or ">" stands at `at`; an end tag cut by the end of
// the text is text.
bool StartTagReader::isEndTag(qsizetype at, QLatin1String name) const {
    const qsizetype after = at + 2 + name.size();
    return startsWith(at, QLatin1String("</")) && startsWith(at + 2, name) && after < Text.size() &&
           endsEndTagName(Text[after]);
}

// Where the end tag of `name` begins at or after `from`; the end of the text when there is none.
qsizetype StartTagReader::endTagOf(const QString &name, qsizetype from) const {
    const QByteArray latin = name.toLatin1();
    for (qsizetype at = Text.indexOf(QLatin1String("</"), from); at >= 0; at = Text.indexOf(QLatin1String("</"), at + 1))
        if (isEndTag(at, QLatin1String(latin)))
            return at;
    return Text.size();
}

// Where a SCRIPT element's end tag begins at or after `from`, read as a browser does: inside
// "<!--" a "<script" opens a nested stretch in which "</script" ends nothing until its own
// "</script" or the "-->" that closes the stretch.
qsizetype StartTagReader::scriptEnd(qsizetype from) const {
    const QLatin1String script("script");
    enum { Data, Escaped, DoubleEscaped } state = Data;
    qsizetype i = from;
    while (i < Text.size()) {
        if (state == Data) {
            const qsizetype lt = indexOf(u'<', i);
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
        // In a stretch opened by "<!--" only a "-" or a "<" can change the state.
        i = skip(i, [](QChar c) { return c != u'-' && c != u'<'; });
        if (i >= Text.size())
            break;
        if (startsWith(i, QLatin1String("-->"))) {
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

/*
 * Splits a start tag into its opening, a list of attributes that each keep every piece of their
 * source text, and the closing text, so text() joins them back unchanged. AttributeScanner reads
 * the tag once by the browser's rules, one attribute per next(). The constructor copies its spans,
 * while valuesOf reads values from them without keeping any. Edits find an attribute by its name
 * in any ASCII letter case, take the first one so named and rewrite only that entry. endOf and
 * commentEndOf find where a tag or comment ends in a longer text.
 */
#include "services/TagText.h"

#include "services/CharacterReferences.h"
#include "services/HtmlEscape.h"
#include "services/HtmlWhitespace.h"

namespace {

// Characters that end an attribute name; the first character is taken before this is checked, so a
// name may start with "=".
bool endsName(QChar c) { return isHtmlWhitespace(c) || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('='); }

// A value that can stand without quotes and still mean the same to every reader.
bool safeBare(const QString &value) {
    if (value.isEmpty())
        return false;
    // Only ASCII letters, digits and . - % # _ pass: "50%" stays bare, while "a b", "x/y" or an
    // empty value need quotes.
    for (const QChar c : value)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('%') && c != QLatin1Char('#') && c != QLatin1Char('_'))
            return false;
    return true;
}

// A bare value goes out as given, since set leaves a value bare only when safeBare takes it;
// inside single quotes the apostrophe also becomes &#39;.
QString escapedFor(QChar quote, const QString &value) {
    if (quote.isNull())
        return value;
    QString out = escapeAttribute(value);
    if (quote == QLatin1Char('\''))
        out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

// One attribute as written, in the tag's own text.
struct AttributeSpan {
    QStringView lead;  // the blanks, line breaks and stray slashes before the name
    QStringView name;
    bool hasValue = false;
    QStringView assign;  // "=" with any blanks around it
    QChar quote;         // '"', '\'' or none for a bare value
    QStringView raw;     // the value as written, without its quotes
    bool closed = true;  // the closing quote is there
};

// Goes over a start tag's attributes as a browser reads them, one at a time, keeping none.
class AttributeScanner {
public:
    explicit AttributeScanner(QStringView source) : Source(source) {
        const qsizetype n = Source.size();
        // Skips the "<", then takes the name up to a blank, "/" or ">": for "<img src=x>" OpenEnd
        // is 4.
        qsizetype i = Source.startsWith(QLatin1Char('<')) ? 1 : 0;
        while (i < n && !isHtmlWhitespace(Source.at(i)) && Source.at(i) != QLatin1Char('/') && Source.at(i) != QLatin1Char('>'))
            ++i;
        OpenEnd = At = i;
    }
    // "<" and the tag name.
    QStringView open() const { return Source.left(OpenEnd); }
    // What follows the last attribute (blanks, "/" and ">"), once next() has said there is none.
    QStringView rest() const { return Source.mid(At); }

    bool next(AttributeSpan &a) {
        if (Done)
            return false;
        const QStringView source = Source;
        const qsizetype n = source.size();
        const qsizetype start = At;
        qsizetype i = start;
        // Blanks separate attributes; a slash not followed by ">" is passed over as browsers do.
        while (i < n && (isHtmlWhitespace(source.at(i)) ||
                         (source.at(i) == QLatin1Char('/') && i + 1 < n && source.at(i + 1) != QLatin1Char('>'))))
            ++i;
        // Nothing is consumed here: At still points at the blanks, so they and the closing "/" or
        // ">" go to rest(), and Done ends every later call.
        if (i >= n || source.at(i) == QLatin1Char('>') || source.at(i) == QLatin1Char('/')) {
            Done = true;
            return false;
        }
        a = AttributeSpan();
        a.lead = source.mid(start, i - start);
        const qsizetype nameStart = i++;  // a name may begin with "="
        while (i < n && !endsName(source.at(i)))
            ++i;
        a.name = source.mid(nameStart, i - nameStart);
        // Looks past blanks for "=" with a second index; without one At stays at the name's end,
        // so in "checked >" the blank goes to what follows.
        qsizetype j = i;
        while (j < n && isHtmlWhitespace(source.at(j)))
            ++j;
        if (j < n && source.at(j) == QLatin1Char('=')) {
            ++j;
            while (j < n && isHtmlWhitespace(source.at(j)))
                ++j;
            a.hasValue = true;
            // The blanks on both sides of "=" are kept: "a = 'x'" gives assign " = " and quote
            // "'".
            a.assign = source.mid(i, j - i);
            if (j < n && (source.at(j) == QLatin1Char('"') || source.at(j) == QLatin1Char('\''))) {
                a.quote = source.at(j);
                // The value runs to the next quote of the same kind; the other kind, ">" and
                // blanks inside it belong to the value.
                const qsizetype end = source.indexOf(a.quote, j + 1);
                if (end >= 0) {
                    a.raw = source.mid(j + 1, end - j - 1);
                    i = end + 1;
                } else {
                    // An unclosed quote: the tag's own ">" stays the tag's.
                    const qsizetype last = source.endsWith(QLatin1Char('>')) ? n - 1 : n;
                    a.raw = source.mid(j + 1, qMax(qsizetype(0), last - j - 1));
                    a.closed = false;
                    // With "<a title=\"x>" raw is "x", closed is false, and i stops on the ">" so
                    // the next call ends the scan and rest() gets it.
                    i = qMax(j + 1, last);
                }
            } else {
                // A bare value ends only at a blank or ">", so "/" and quotes stay in it:
                // href=a/b/ keeps its last slash.
                qsizetype end = j;
                while (end < n && !isHtmlWhitespace(source.at(end)) && source.at(end) != QLatin1Char('>'))
                    ++end;
                a.raw = source.mid(j, end - j);
                i = end;
            }
        }
        At = i;
        return true;
    }

private:
    QStringView Source;
    qsizetype OpenEnd = 0;
    qsizetype At = 0;  // where the next attribute's blanks begin
    bool Done = false;
};

}  // namespace

// Only A to Z are lowered, so lengths stay equal and a size mismatch rejects at once; an
// upper-case letter in lowerName matches nothing.
bool isAsciiName(QStringView name, QStringView lowerName) {
    if (name.size() != lowerName.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const QChar lower = c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
        if (lower != lowerName.at(i))
            return false;
    }
    return true;
}

QString asciiLower(QStringView name) {
    QString out = name.toString();
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

qsizetype commentEndOf(QStringView text, qsizetype lt) {
    const qsizetype body = lt + 4;
    const QStringView after = text.mid(qMin(body, text.size()));
    if (after.startsWith(QLatin1Char('>')))
        return body + 1;
    if (after.startsWith(QLatin1String("->")))
        return body + 2;
    // Searching again from one past the dashes lets "--->" close: the first "--" sees "->", the
    // next one, one further on, sees ">".
    for (qsizetype dashes = text.indexOf(QLatin1String("--"), body); dashes >= 0;
         dashes = text.indexOf(QLatin1String("--"), dashes + 1)) {
        const QStringView close = text.mid(dashes + 2);
        if (close.startsWith(QLatin1Char('>')))
            return dashes + 3;
        if (close.startsWith(QLatin1String("!>")))
            return dashes + 4;
    }
    return text.size();
}

// The scanner's spans point into source, so each is copied and the TagText no longer depends on
// source.
TagText::TagText(const QString &source) {
    AttributeScanner scan(source);
    m_open = scan.open().toString();
    for (AttributeSpan s; scan.next(s);) {
        Attribute a;
        a.lead = s.lead.toString();
        a.name = s.name.toString();
        a.hasValue = s.hasValue;
        a.assign = s.assign.toString();
        a.quote = s.quote;
        a.raw = s.raw.toString();
        a.closed = s.closed;
        m_attributes.append(std::move(a));
    }
    m_close = scan.rest().toString();
}

// missing counts names still unfound so the scan stops early; a filled name is skipped, so the
// first attribute so named wins, as in find.
QList<std::optional<QString>> TagText::valuesOf(QStringView source, const QList<QStringView> &names) {
    QList<std::optional<QString>> values(names.size());
    qsizetype missing = names.size();
    AttributeScanner scan(source);
    for (AttributeSpan s; missing > 0 && scan.next(s);)
        for (qsizetype k = 0; k < names.size(); ++k)
            if (!values.at(k) && isAsciiName(s.name, names.at(k))) {
                values[k] = decodeCharacterReferences(s.raw, true);
                --missing;
            }
    return values;
}

QString TagText::Attribute::text() const {
    if (!hasValue)
        return lead + name;
    QString out = lead + name + assign;
    if (!quote.isNull())
        out += quote;
    out += raw;
    if (!quote.isNull() && closed)
        out += quote;
    return out;
}

// The first attribute whose name matches wins, so a later duplicate is never read, set or removed.
int TagText::find(const QString &attribute) const {
    const QString key = asciiLower(attribute);
    for (int i = 0; i < m_attributes.size(); ++i)
        if (isAsciiName(m_attributes.at(i).name, key))
            return i;
    return -1;
}

QString TagText::value(const QString &attribute) const {
    const int i = find(attribute);
    return i < 0 ? QString() : decodeCharacterReferences(m_attributes.at(i).raw, true);
}

QString TagText::rawValue(const QString &attribute) const {
    const int i = find(attribute);
    return i < 0 ? QString() : m_attributes.at(i).raw;
}

void TagText::set(const QString &attribute, const QString &value) {
    const int i = find(attribute);
    if (i < 0) {
        Attribute a;
        // A new attribute is a blank, the name from newName, "=" and a double-quoted escaped
        // value.
        a.lead = QStringLiteral(" ");
        a.name = newName(attribute);
        a.hasValue = true;
        a.assign = QStringLiteral("=");
        a.quote = QLatin1Char('"');
        a.raw = escapedFor(a.quote, value);
        m_attributes.append(a);
        return;
    }
    Attribute &a = m_attributes[i];
    // Compares the decoded value, so "&amp;" set to "&" counts as unchanged and keeps its source
    // text.
    if (decodeCharacterReferences(a.raw, true) == value)
        return;
    if (!a.hasValue) {
        a.hasValue = true;
        a.assign = QStringLiteral("=");
        a.quote = QLatin1Char('"');
    }
    // A bare value stays bare only when safeBare takes the new one: width=50 set to "50 %" becomes
    // width="50 %".
    if (a.quote.isNull() && !safeBare(value))
        a.quote = QLatin1Char('"');
    // The value is rewritten whole, so an unclosed quote is closed from now on.
    a.closed = true;
    a.raw = escapedFor(a.quote, value);
}

// Only presence changes: a flag already there, even with a value, stays as written; an added one
// is a blank and the name.
void TagText::setFlag(const QString &attribute, bool on) {
    const int i = find(attribute);
    if (on && i < 0) {
        Attribute a;
        a.lead = QStringLiteral(" ");
        a.name = newName(attribute);
        m_attributes.append(a);
    } else if (!on && i >= 0) {
        m_attributes.removeAt(i);
    }
}

void TagText::remove(const QString &attribute) {
    const int i = find(attribute);
    if (i >= 0)
        m_attributes.removeAt(i);
}

// An unchanged box writes nothing whatever the tag holds; an emptied one removes the attribute
// rather than writing "".
void TagText::change(const QString &attribute, const QString &was, const QString &now) {
    if (now == was)
        return;
    if (now.isEmpty())
        remove(attribute);
    else
        set(attribute, now);
}

QString TagText::newName(const QString &attribute) const {
    if (!m_foldNewNames)
        return attribute;
    return m_upperNewNames ? attribute.toUpper() : attribute.toLower();
}

QString TagText::text() const {
    QString out = m_open;
    for (const Attribute &a : m_attributes)
        out += a.text();
    return out + m_close;
}

// Returns the index of the ">" itself, which ends the tag in every state except inside a quoted
// value: in <a title="x>y"> the ">" after x is skipped; an unclosed quote gives -1.
int TagText::endOf(const QString &text, int lt) {
    // The tokenizer's states from the tag name on: a quote opens a value only where a value
    // starts, and a bare value runs to a blank or ">" whatever it holds ("=" and quotes included).
    enum { Name, BeforeAttribute, AttributeName, AfterName, BeforeValue, Bare } state = Name;
    for (int i = lt + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('>'))
            return i;
        switch (state) {
        case Name:
            if (isHtmlWhitespace(c) || c == QLatin1Char('/'))
                state = BeforeAttribute;
            break;
        case Bare:
            if (isHtmlWhitespace(c))
                state = BeforeAttribute;
            break;
        case BeforeAttribute:
            if (!isHtmlWhitespace(c) && c != QLatin1Char('/'))
                state = AttributeName;  // a name may begin with "="
            break;
        case AttributeName:
            if (c == QLatin1Char('='))
                state = BeforeValue;
            else if (isHtmlWhitespace(c))
                state = AfterName;
            else if (c == QLatin1Char('/'))
                state = BeforeAttribute;
            break;
        case AfterName:
            if (c == QLatin1Char('='))
                state = BeforeValue;
            else if (c == QLatin1Char('/'))
                state = BeforeAttribute;
            else if (!isHtmlWhitespace(c))
                state = AttributeName;
            break;
        case BeforeValue:
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const int close = text.indexOf(c, i + 1);
                if (close < 0)
                    return -1;
                i = close;
                state = BeforeAttribute;
            } else if (!isHtmlWhitespace(c)) {
                state = Bare;
            }
            break;
        }
    }
    return -1;
}

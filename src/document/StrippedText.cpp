#include "document/StrippedText.h"

#include <iterator>

#include "services/CrLf.h"
#include "services/TagText.h"

namespace {

struct TagRule {
    const char *after;  // the characters after "<", upper case
    const char *written;
};
// Tested in this order; the first that matches writes its text.
const TagRule kTagRules[] = {
    {"BR>", "\r\n"},
    {"HR", "\r\n---------------------------------------------------------------------------------------------\r\n"},
    {"LI>", "\r\n"},
    {"/H", "\r\n"},  // closing headings, and </HEAD> and </HTML> as well
    {"/CENTER", "\r\n"},
    {"/TR", "\r\n"},
};

struct EntityRule {
    const char *name;  // with its ";", lower case
    QString written;
};
const EntityRule kEntityRules[] = {
    {"quot;", QStringLiteral("\"")},  {"nbsp;", QStringLiteral(" ")},       {"lt;", QStringLiteral("<")},
    {"gt;", QStringLiteral(">")},     {"amp;", QStringLiteral("&")},        {"copy;", QStringLiteral("copyright")},
    {"ouml;", QStringLiteral("o")},   {"ntilde;", QString(QChar(0x00F1))},
};
// Accented letters keep their base letter; "ae" is tested before the single letters.
const char *const kBaseLetters[] = {"ae", "a", "e", "o", "u", "i", "c", "y"};

bool startsAt(const QString &text, int pos, const char *what, Qt::CaseSensitivity cs) {
    return QStringView(text).mid(pos).startsWith(QLatin1String(what), cs);
}

// The rest of an accented letter's entity ("acute;" after the "e" of an e-acute): letters or
// digits up to a ";". Its length with the ";", or 0 when the text is no entity name.
int entityTail(const QString &text, int pos) {
    int end = pos;
    while (end < text.size() && text.at(end).isLetterOrNumber())
        ++end;
    return end < text.size() && text.at(end) == QLatin1Char(';') ? end + 1 - pos : 0;
}
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Just past the markup whose "<" stands at `lt`, ended where a browser ends it: a comment after
// its "-->" or "--!>", a tag at its ">" outside any quoted value (a script's "a>b" in an onclick
// stays inside), anything else at the next ">". The text's end when it never ends.
int markupEnd(const QString &html, int lt) {
    if (QStringView(html).mid(lt).startsWith(QLatin1String("<!--")))
        return int(commentEndOf(html, lt));
    const int name = lt + 1 < html.size() && html.at(lt + 1) == QLatin1Char('/') ? lt + 2 : lt + 1;
    const int close = name < html.size() && isAsciiLetter(html.at(name)) ? TagText::endOf(html, lt)
                                                                         : int(html.indexOf(QLatin1Char('>'), lt + 1));
    return close < 0 ? int(html.size()) : close + 1;
}
}  // namespace

QString StrippedText(const QString &html) {
    QString out;
    out.reserve(html.size());
    int i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            for (const TagRule &rule : kTagRules) {
                if (startsAt(html, i + 1, rule.after, Qt::CaseInsensitive)) {
                    out += QLatin1String(rule.written);
                    break;
                }
            }
            // The tag itself is never written. The skip starts right after the "<", so a short
            // closing heading ("</H>") cannot swallow the text that follows it.
            i = markupEnd(html, i);
        } else if (c == QLatin1Char('\r') && i + 1 < html.size() && html.at(i + 1) == QLatin1Char('\n')) {
            out += QLatin1Char(' ');
            i += 2;
        } else if (c != QLatin1Char('&')) {
            out += c;
            ++i;
        } else {
            ++i;  // the "&" itself is never written
            bool matched = false;
            for (const EntityRule &rule : kEntityRules) {
                if (startsAt(html, i, rule.name, Qt::CaseInsensitive)) {
                    out += rule.written;
                    i += int(qstrlen(rule.name));
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
            for (const char *letters : kBaseLetters) {
                if (startsAt(html, i, letters, Qt::CaseInsensitive)) {
                    out += QLatin1String(letters);
                    i += int(qstrlen(letters));
                    // An accented letter's entity name is dropped after its base letter.
                    i += entityTail(html, i);
                    break;
                }
            }
        }
    }
    return out;
}

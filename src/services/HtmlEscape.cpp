/*
 * Escapes text a user typed for each place generated markup puts it: double-quoted attribute
 * values, JavaScript strings (plain, inside an attribute, inside a "javascript:" URL), element
 * text and CSS declaration values, and reads attribute, text and style values back. The two
 * script-in-markup escapes run escapeScriptString first and then escape its output for the markup
 * around it, so a later pass never undoes an earlier one. The style escape works in two passes:
 * unpairedStyleMarks marks every quote and bracket without a partner, then escapeStyleValue
 * escapes those marks along with a fixed set of characters. unescapeStyleValue reads the resulting
 * "\hex " escapes back.
 */
#include "services/HtmlEscape.h"

#include <QList>

#include "services/CharacterReferences.h"

QString escapeAttribute(const QString &text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("&quot;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeAttribute(const QString &value) {
    // Each replacement undoes one of escapeAttribute's three references; an "&" the user typed was
    // never escaped, so a typed "&amp;" stays. No replacement's output contains another's pattern,
    // so their order does not change the result.
    QString out = value;
    out.replace(QLatin1String("&quot;"), QLatin1String("\""));
    out.replace(QLatin1String("&lt;"), QLatin1String("<"));
    out.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return out;
}

QString escapeScriptString(const QString &text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Only backslashes the user typed are doubled, and each case below adds its own backslash
        // after that: "a\'b" becomes "a\\\'b".
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// Script text on its way into a quoted attribute (and with `inUrl`, a "javascript:" URL there).
QString scriptStringForMarkup(const QString &text, bool inUrl) {
    // The script escape comes first so its backslashes are in place before the references go in: a
    // typed "'" becomes \' here and then \&#39; below, which the browser reads back to \' before
    // the script runs.
    const QString script = escapeScriptString(text);
    QString out;
    out.reserve(script.size() + 16);
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        // A valid pair is copied as its two units; the i + 1 check keeps a high surrogate at the
        // very end from reading past the string.
        if (c.isHighSurrogate() && i + 1 < script.size() && script[i + 1].isLowSurrogate()) {
            out += c;
            out += script[++i];
            continue;
        }
        if (c.isSurrogate()) {
            out += QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0'));
            continue;
        }
        switch (c.unicode()) {
        case 0: out += QLatin1String("\\x00"); break;
        case '<': out += QLatin1String("\\x3C"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        // Only the URL form changes "%" and TAB; in a plain attribute both pass through as typed.
        case '%': out += inUrl ? QLatin1String("%25") : QLatin1String("%"); break;
        case '\t': out += inUrl ? QLatin1String("\\t") : QLatin1String("\t"); break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

QString escapeScriptStringInAttribute(const QString &text) { return scriptStringForMarkup(text, false); }

QString escapeScriptStringInScriptUrl(const QString &text) { return scriptStringForMarkup(text, true); }

QString escapeText(const QString &text) {
    QString out = text;
    // "&" must go first, or the "&" of each "&lt;" and "&#13;" added after it would itself become
    // "&amp;".
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    // A browser reads a CR as a line end and gives LF for it; the reference keeps it a CR.
    out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return out;
}

QString escapeTextKeepingReferences(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<') {
            out += QLatin1String("&lt;");
        } else if (c == u'&') {
            // A non-zero result is taken as the length of the reference starting at i; it is
            // copied whole and i moves to its last character, so the loop's ++i resumes just after
            // it.
            const qsizetype reference = referenceWithSemicolonAt(text, i);
            if (reference == 0) {
                out += QLatin1String("&amp;");
            } else {
                out += QStringView(text).mid(i, reference);
                i += reference - 1;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeText(const QString &written) { return decodeCharacterReferences(written, false); }

namespace {

bool isHexDigit(QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The quotes and brackets of a style value that have no partner: a string runs to the next quote
// of its kind, and brackets outside strings pair up as they nest.
QList<bool> unpairedStyleMarks(const QString &text) {
    // lone[i] is set for a quote or bracket at i that has no partner; `open` is a stack of the
    // positions of "(" and "[" not yet closed.
    QList<bool> lone(text.size(), false);
    QList<qsizetype> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"' || c == '\'') {
            // A quote jumps to its partner, so brackets and the other kind of quote inside a
            // string are not counted: in "a(')')" the ")" between the quotes is skipped and the
            // last ")" pairs with "(".
            const qsizetype close = text.indexOf(c, i + 1);
            if (close < 0)
                lone[i] = true;
            else
                i = close;
        } else if (c == '(' || c == '[') {
            open << i;
        } else if (c == ')' || c == ']') {
            const QChar partner = c == ')' ? QLatin1Char('(') : QLatin1Char('[');
            // A closer pairs only with the innermost open bracket, and only if that bracket is of
            // its kind: in "(]" the "]" is lone, and the "(" stays on the stack.
            if (!open.isEmpty() && text[open.last()] == partner)
                open.removeLast();
            else
                lone[i] = true;
        }
    }
    // Openers still on the stack were never closed.
    for (const qsizetype at : open)
        lone[at] = true;
    return lone;
}

}  // namespace

QString escapeStyleValue(const QString &text) {
    const QList<bool> lone = unpairedStyleMarks(text);
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a "/" that has "*" after it is escaped, so a slash elsewhere, as in "1/2", stays.
        const bool comment = c == '/' && i + 1 < text.size() && text[i + 1] == '*';
        if (lone[i] || comment || QStringView(u";{}<>&\\\r\n\t\f").contains(c) || c.unicode() == 0)
            out += QLatin1Char('\\') + QString::number(c.unicode(), 16).toUpper() + QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

QString unescapeStyleValue(const QString &written) {
    QString out;
    out.reserve(written.size());
    const qsizetype n = written.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = written[i];
        // A backslash at the end, or before a line break, is copied as written.
        if (c != '\\' || i + 1 >= n || written[i + 1] == '\n' || written[i + 1] == '\r' || written[i + 1] == '\f') {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        char32_t code = 0;
        // At most six hex digits form the code, since j stops at i + 7.
        while (j < n && j < i + 7 && isHexDigit(written[j]))
            code = code * 16 + char32_t(QStringView(written).mid(j++, 1).toUInt(nullptr, 16));
        if (j == i + 1) {
            out += written[++i];  // a backslash before any other character stands for that character
            continue;
        }
        // A zero code, a code past U+10FFFF or a surrogate reads as U+FFFD: "\D800 " gives U+FFFD.
        if (code == 0 || code > 0x10FFFF || QChar::isSurrogate(code))
            code = 0xFFFD;
        out += QString::fromUcs4(&code, 1);
        // One blank after a hexadecimal escape belongs to it (a CR LF counts as one).
        if (j < n && written[j] == '\r' && j + 1 < n && written[j + 1] == '\n')
            ++j;
        if (j < n && QStringView(u" \t\r\n\f").contains(written[j]))
            ++j;
        // i lands on the last character used, so the loop's ++i starts after the escape and its
        // blank: "\3B x" reads as ";x".
        i = j - 1;
    }
    return out;
}

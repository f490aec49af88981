#include "services/CharacterReferences.h"

#include <algorithm>
#include <cstring>

#include "platform/charsets/TextCoding.h"

namespace {

struct NamedReference {
    const char *name;
    const char16_t *text;
};

#include "NamedReferenceTable.inc"  // generated beside this file

// The longest name in the table, its ";" included.
constexpr qsizetype kLongestName = 32;

const NamedReference *findNamed(const char *name) {
    const auto end = std::end(kNamedReferences);
    const auto found = std::lower_bound(std::begin(kNamedReferences), end, name,
                                        [](const NamedReference &r, const char *n) { return std::strcmp(r.name, n) < 0; });
    return found != end && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

bool isAsciiAlnum(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int digitValue(QChar c, bool hex) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

void appendCode(QString &out, char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    // Codes 0x80 to 0x9F name the Windows-1252 characters that old pages meant by them; the five
    // codes Windows-1252 leaves unused stay.
    if (code >= 0x80 && code <= 0x9F)
        code = windows1252Char(uchar(code));
    out += QString::fromUcs4(&code, 1);
}

// "&#" at `at`: appends the character and returns where the text goes on, or `at` when no digit
// follows.
qsizetype readNumeric(QStringView text, qsizetype at, QString &out) {
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
    if (hex)
        ++i;
    const qsizetype digitsStart = i;
    char32_t code = 0;
    for (int digit; i < text.size() && (digit = digitValue(text[i], hex)) >= 0; ++i) {
        // Past the last character every further digit only keeps the code too large.
        if (code <= 0x10FFFF)
            code = code * (hex ? 16 : 10) + char32_t(digit);
    }
    if (i == digitsStart)
        return at;
    if (i < text.size() && text[i] == u';')
        ++i;
    appendCode(out, code);
    return i;
}

// "&" and a letter or digit at `at`: appends what the longest name that fits stands for and
// returns where the text goes on, or `at` when the text stays as written.
qsizetype readNamed(QStringView text, qsizetype at, bool inAttribute, QString &out) {
    char name[kLongestName + 1];
    qsizetype length = 0;
    for (qsizetype i = at + 1; i < text.size() && length < kLongestName && isAsciiAlnum(text[i]); ++i)
        name[length++] = char(text[i].unicode());
    // Every name with a ";" is letters and digits up to it, so only the whole run can take one.
    const qsizetype afterRun = at + 1 + length;
    if (length < kLongestName && afterRun < text.size() && text[afterRun] == u';') {
        name[length] = ';';
        name[length + 1] = '\0';
        if (const NamedReference *found = findNamed(name)) {
            out += QString::fromUtf16(found->text);
            return afterRun + 1;
        }
    }
    for (; length > 0; --length) {
        name[length] = '\0';
        if (const NamedReference *found = findNamed(name)) {
            const qsizetype after = at + 1 + length;
            if (inAttribute && after < text.size() && (text[after] == u'=' || isAsciiAlnum(text[after])))
                return at;
            out += QString::fromUtf16(found->text);
            return after;
        }
    }
    return at;
}

}  // namespace

QString decodeCharacterReferences(QStringView text, bool inAttribute) {
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            const qsizetype after = next == u'#'        ? readNumeric(text, i, out)
                                    : isAsciiAlnum(next) ? readNamed(text, i, inAttribute, out)
                                                         : i;
            if (after != i) {
                i = after;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

QString attributeValueAsRead(QStringView written) {
    if (!written.contains(u'\r'))
        return decodeCharacterReferences(written, true);
    QString lines;
    lines.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] != u'\r')
            lines += written[i];
        else if (i + 1 == written.size() || written[i + 1] != u'\n')
            lines += u'\n';
    }
    return decodeCharacterReferences(lines, true);
}

qsizetype referenceWithSemicolonAt(QStringView text, qsizetype at) {
    if (at + 2 >= text.size() || text[at] != u'&')
        return 0;
    QString decoded;
    const QChar next = text[at + 1];
    const qsizetype after = next == u'#'        ? readNumeric(text, at, decoded)
                            : isAsciiAlnum(next) ? readNamed(text, at, false, decoded)
                                                 : at;
    return after > at && text[after - 1] == u';' ? after - at : 0;
}

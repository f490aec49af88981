/*
 * Decodes HTML character references and URL percent escapes in text taken from pages. A table of
 * named references is built once, from three space-separated runs of names that each take
 * consecutive codes from a start value, plus a list of single names with their codes; each entry
 * notes whether it may go without its ";". decodeCharacterReferences hands each "&" to
 * readReference, which either appends the decoded character and returns the position after the
 * reference, or returns the same position so the "&" is copied as written. Every decoded code
 * passes through appendCode.
 */
#include "site/CharacterReferences.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

namespace {
// The Latin-1 names, from U+00A0 on, in code order.
const char kLatin1Names[] =
    "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 "
    "acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml "
    "Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde "
    "Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig "
    "ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide "
    "oslash ugrave uacute ucirc uuml yacute thorn yuml";
// The Greek letters, capitals from U+0391 and small ones from U+03B1 ("-" is a code left unused).
const char kGreekNames[] = "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa Lambda Mu Nu Xi Omicron Pi Rho - "
                           "Sigma Tau Upsilon Phi Chi Psi Omega";
const char kSmallGreekNames[] = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi "
                                "rho sigmaf sigma tau upsilon phi chi psi omega";

// A name with its code, for names that fall in no consecutive run.
struct NamedCode {
    const char *name;
    char32_t code;
};
const NamedCode kOtherNames[] = {
    {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62}, {"OElig", 338}, {"oelig", 339},
    {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"fnof", 402}, {"circ", 710}, {"tilde", 732},
    {"thetasym", 977}, {"upsih", 978}, {"piv", 982}, {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201},
    {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206}, {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212},
    {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222},
    {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226}, {"hellip", 8230}, {"permil", 8240}, {"prime", 8242},
    {"Prime", 8243}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"oline", 8254}, {"frasl", 8260}, {"euro", 8364},
    {"image", 8465}, {"weierp", 8472}, {"real", 8476}, {"trade", 8482}, {"alefsym", 8501}, {"larr", 8592},
    {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596}, {"crarr", 8629}, {"lArr", 8656},
    {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660}, {"forall", 8704}, {"part", 8706},
    {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712}, {"notin", 8713}, {"ni", 8715},
    {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733},
    {"infin", 8734}, {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746}, {"int", 8747},
    {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801},
    {"le", 8804}, {"ge", 8805}, {"sub", 8834}, {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839},
    {"oplus", 8853}, {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969},
    {"lfloor", 8970}, {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002}, {"loz", 9674}, {"spades", 9824},
    {"clubs", 9827}, {"hearts", 9829}, {"diams", 9830},
};

struct Named {
    char32_t code = 0;
    bool bareAllowed = false;  // may be written without its ";"
};

// Built once, on the first call, and reused by every later lookup.
const QHash<QString, Named> &namedReferences() {
    static const QHash<QString, Named> table = [] {
        QHash<QString, Named> t;
        auto addRun = [&t](const char *names, char32_t first, bool bare) {
            char32_t code = first;
            // Each name takes the next code: in kGreekNames "Alpha" gets 0x391, "Rho" 0x3A1, the
            // "-" uses up 0x3A2 without being stored, and "Sigma" gets 0x3A3.
            for (const QString &name : QString::fromLatin1(names).split(QLatin1Char(' '))) {
                if (name != QLatin1String("-"))
                    t.insert(name, {code, bare});
                ++code;
            }
        };
        addRun(kLatin1Names, 0xA0, true);
        addRun(kGreekNames, 0x391, false);
        addRun(kSmallGreekNames, 0x3B1, false);
        for (const NamedCode &n : kOtherNames) {
            const QString name = QString::fromLatin1(n.name);
            t.insert(name, {n.code, name == u"amp" || name == u"lt" || name == u"gt" || name == u"quot"});
        }
        return t;
    }();
    return table;
}

// Codes 0x80 to 0x9F name the Windows-1252 characters that old pages meant by them.
char32_t windows1252(char32_t code) {
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // Only 0x80 to 0x9F are remapped, by the index code - 0x80; every other code passes through.
    return code >= 0x80 && code <= 0x9F ? high[code - 0x80] : code;
}

void appendCode(QString &out, char32_t code) {
    // Zero, codes past the last Unicode code point and surrogate halves all become U+FFFD before
    // the remap, so fromUcs4 gets a single valid code point.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    code = windows1252(code);
    out += QString::fromUcs4(&code, 1);
}

bool isAsciiAlnum(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The digit's value, or -1 when c is no digit of the base; a-f and A-F count only when hex is set.
int digitValue(QChar c, bool hex) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (hex && c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (hex && c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Reads the reference at `text[at]` ("&..."); appends what it stands for and returns where the text
// goes on, or returns `at` when it is no reference.
qsizetype readReference(QStringView text, qsizetype at, bool inAttribute, QString &out) {
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#') {
        ++i;
        // An "x" or "X" right after "#" makes the digits hexadecimal.
        const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
        const qsizetype digitsStart = i;
        char32_t code = 0;
        while (i < text.size()) {
            const int digit = digitValue(text[i], hex);
            if (digit < 0)
                break;
            // Past the last character every further digit only keeps the code too large.
            if (code <= 0x10FFFF)
                code = code * (hex ? 16 : 10) + char32_t(digit);
            ++i;
        }
        // No digits at all, as in "&#;" or "&#x;", means no reference, and the text stays as
        // written.
        if (i == digitsStart)
            return at;
        if (i < text.size() && text[i] == u';')
            ++i;
        // A code that grew too large, as from "&#x110000;", becomes U+FFFD in appendCode.
        appendCode(out, code);
        return i;
    }
    while (i < text.size() && isAsciiAlnum(text[i]))
        ++i;
    if (i == at + 1)
        return at;
    // The lookup is case-sensitive: "&Eacute;" and "&eacute;" are different entries, and "&AMP;"
    // is no reference.
    const auto found = namedReferences().constFind(text.mid(at + 1, i - at - 1).toString());
    if (found == namedReferences().constEnd())
        return at;
    if (i < text.size() && text[i] == u';') {
        appendCode(out, found->code);
        return i + 1;
    }
    // For "&alpha x" the name is found but needs its ";", so the text stays as written.
    if (!found->bareAllowed || (inAttribute && i < text.size() && text[i] == u'='))
        return at;
    appendCode(out, found->code);
    return i;
}
}  // namespace

QString decodeCharacterReferences(QStringView text, bool inAttribute) {
    // Text with no "&" is returned unchanged without a scan.
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'&') {
            const qsizetype next = readReference(text, i, inAttribute, out);
            // When readReference gives back i unchanged, the "&" falls through and is copied like
            // any other character.
            if (next != i) {
                i = next;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

QString decodePercentEscapes(const QString &text) {
    // Works on the UTF-8 bytes so that a multi-byte sequence such as "%C3%A9" joins into one
    // character when read back.
    if (!text.contains(QLatin1Char('%')))
        return text;
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // i + 2 < size makes sure both digits exist; a "%" in the last two bytes is copied as is.
        const int high = i + 2 < bytes.size() ? digitValue(QLatin1Char(bytes[i + 1]), true) : -1;
        const int low = i + 2 < bytes.size() ? digitValue(QLatin1Char(bytes[i + 2]), true) : -1;
        if (bytes[i] == '%' && high >= 0 && low >= 0) {
            // For "a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, one byte, and i skips past both
            // digits.
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return QString::fromUtf8(decoded);
}

#include "styles/StyleSheetText.h"

#include "services/CrLf.h"
#include "services/HtmlEscape.h"
#include "styles/StyleState.h"

namespace {

// A colour field holds hexadecimal digits without their "#", which writing puts back; any other
// "#" is part of the value ("#navy", "a#b") and stays, so the rule writes back what it read.
QString colorField(const QString &value) {
    return value.startsWith(QLatin1Char('#')) && cssColorValue(value.mid(1)) == value ? value.mid(1) : value;
}

bool isLayoutSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The rules of a text searched front to back for one selector. Every question below is asked
// at positions that only grow, so each keeps its last answer while it still holds: a text of
// many near-misses ("A A A ... {", "<STYLE" far behind) is read a bounded number of times, not
// once per candidate.
class RuleSelectorScan {
public:
    RuleSelectorScan(const QString &text, const QString &selector, bool page)
        : t(text), sel(selector), page(page) {}

    // Position of the next rule whose whole selector is `selector`, from `from` on; -1 when none.
    // `brace` receives the position of the rule's "{". In a page (`page`) only rules inside
    // STYLE blocks count, so text in the body that looks like a rule (a CSS example) is never
    // rewritten.
    int find(int from, int *brace) {
        if (sel.isEmpty())
            return -1;
        for (int m = t.indexOf(sel, from, Qt::CaseInsensitive); m >= 0; m = t.indexOf(sel, m + 1, Qt::CaseInsensitive)) {
            const int afterSelector = m + int(sel.length());
            const int b = braceFrom(afterSelector);
            if (b < 0)
                return -1;
            if (nonSpaceFrom(afterSelector) == b && startsSelector(m) && (!page || insideStyleBlock(m))) {
                *brace = b;
                return m;
            }
        }
        return -1;
    }

private:
    // Each cache holds the answer for the last position asked; kUnknown before the first.
    static constexpr int kUnknown = -2;

    int braceFrom(int pos) {
        if (brace == kUnknown || (brace >= 0 && brace < pos))
            brace = t.indexOf(QLatin1Char('{'), pos);
        return brace;
    }

    // The first character at or after pos that is not layout space (the text's length if none).
    int nonSpaceFrom(int pos) {
        if (nonSpace == kUnknown || nonSpace < pos) {
            nonSpace = pos;
            while (nonSpace < t.length() && isLayoutSpace(t.at(nonSpace)))
                ++nonSpace;
        }
        return nonSpace;
    }

    // A selector only counts where a selector can begin: at the start, or after the end of a
    // rule, an at-rule, a comment or a tag, with nothing but layout space between. Without this
    // test the rule "A" would be found inside "UL A" or ".a", and "hover" inside "A:hover".
    bool startsSelector(int pos) {
        for (; read < pos; ++read)  // the last character before pos that is not layout space
            if (!isLayoutSpace(t.at(read)))
                lastNonSpace = read;
        const int p = lastNonSpace;
        if (p < 0)
            return true;
        const QChar c = t.at(p);
        if (c == QLatin1Char('}') || c == QLatin1Char('{') || c == QLatin1Char(';') || c == QLatin1Char('>'))
            return true;
        const QStringView before = QStringView(t).left(p + 1);
        return before.endsWith(QLatin1String("*/")) || before.endsWith(QLatin1String("<!--"));
    }

    // Whether `pos` of a page lies inside a STYLE element, after its start tag: the last
    // "<STYLE" at or before pos comes after the last "</STYLE" and has its ">" before pos.
    bool insideStyleBlock(int pos) {
        lastOpen = lastAtOrBefore(QLatin1String("<STYLE"), pos, nextOpen, lastOpen);
        lastClose = lastAtOrBefore(QLatin1String("</STYLE"), pos, nextClose, lastClose);
        if (lastOpen < 0 || lastClose >= lastOpen)
            return false;
        if (openGt == kUnknown || openGtFor != lastOpen) {
            openGtFor = lastOpen;
            if (openGt == kUnknown || (openGt >= 0 && openGt < lastOpen))
                openGt = t.indexOf(QLatin1Char('>'), lastOpen);
        }
        return openGt >= 0 && openGt < pos;
    }

    // The last occurrence of mark starting at or before pos, walking forwards through the
    // occurrences (next holds the first one not yet passed).
    int lastAtOrBefore(QLatin1String mark, int pos, int &next, int last) {
        if (next == kUnknown)
            next = t.indexOf(mark, 0, Qt::CaseInsensitive);
        while (next >= 0 && next <= pos) {
            last = next;
            next = t.indexOf(mark, next + 1, Qt::CaseInsensitive);
        }
        return last;
    }

    const QString &t;
    const QString &sel;
    const bool page;
    int brace = kUnknown, nonSpace = kUnknown;
    int read = 0, lastNonSpace = -1;
    int nextOpen = kUnknown, lastOpen = -1, nextClose = kUnknown, lastClose = -1;
    int openGt = kUnknown, openGtFor = -1;
};

int findRuleSelector(const QString &text, const QString &selector, int from, int *brace, bool page = false) {
    return RuleSelectorScan(text, selector, page).find(from, brace);
}

// Where a page without a STYLE block gets one, and the text of that block.
StyleTextEdit newStyleBlock(const QString &text) {
    const int head = text.indexOf(QLatin1String("</HEAD>"), 0, Qt::CaseInsensitive);
    if (head > 0)
        return {head, 0, kCrLf + QStringLiteral("<STYLE type=\"text/css\">") + kCrLf + kCrLf + QStringLiteral("</STYLE>") + kCrLf + kCrLf};
    const QString block = kCrLf + QStringLiteral("<HEAD>") + kCrLf + QStringLiteral("<STYLE type='text/css'>") + kCrLf + kCrLf +
                          QStringLiteral("</STYLE>") + kCrLf + kCrLf + QStringLiteral("</HEAD>");
    const int html = text.indexOf(QLatin1String("<HTML>"), 0, Qt::CaseInsensitive);
    if (html >= 0)
        return {html + 6, 0, block};
    // An HTML start tag with attributes, or none at all (a fragment): after the tag, or at the start.
    for (int tag = text.indexOf(QLatin1String("<HTML"), 0, Qt::CaseInsensitive); tag >= 0;
         tag = text.indexOf(QLatin1String("<HTML"), tag + 1, Qt::CaseInsensitive)) {
        const QChar next = tag + 5 < text.length() ? text.at(tag + 5) : QChar();
        if (isLayoutSpace(next)) {
            const int gt = text.indexOf(QLatin1Char('>'), tag);
            if (gt < 0)
                break;  // no later tag has its ">" either
            return {gt + 1, 0, block};
        }
    }
    return {0, 0, block.mid(2) + kCrLf};
}

}  // namespace

bool isStyleSheetDocument(const QString &caption) {
    return caption.endsWith(QLatin1String(".css"), Qt::CaseInsensitive);
}

QString styleSheetTextOf(const QString &documentText, bool styleSheetDocument) {
    if (styleSheetDocument)
        return documentText;
    const int start = documentText.indexOf(QLatin1String("<STYLE"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const int gt = documentText.indexOf(QLatin1Char('>'), start);
    if (gt < 0)
        return QString();
    const int end = documentText.indexOf(QLatin1String("</STYLE"), gt, Qt::CaseInsensitive);
    if (end < 0)
        return QString();
    return documentText.mid(gt + 1, end - gt - 1);
}

QString styleSheetTextOf(const TextPieces &pieces, int length) {
    const QLatin1String open("<STYLE"), close("</STYLE");
    QString text;        // the page from `offset` on, as far as read
    int offset = 0;
    qsizetype from = 0;  // where the search in `text` goes on
    qsizetype start = -1, gt = -1;
    for (int step = 1 << 14;; step = qMin(step * 2, 1 << 22)) {
        if (start < 0) {
            start = text.indexOf(open, from, Qt::CaseInsensitive);
            if (start < 0) {
                // Only what may be the beginning of "<STYLE" is kept.
                const qsizetype keep = qMin(text.size(), qsizetype(open.size() - 1));
                offset += int(text.size() - keep);
                text = text.right(keep);
                from = 0;
            }
        }
        if (start >= 0 && gt < 0) {
            gt = text.indexOf(QLatin1Char('>'), qMax(from, start));
            if (gt < 0)
                from = text.size();
        }
        if (gt >= 0) {
            const qsizetype end = text.indexOf(close, qMax(from, gt), Qt::CaseInsensitive);
            if (end >= 0)
                return text.mid(gt + 1, end - gt - 1);
            from = qMax(gt, text.size() - (close.size() - 1));
        }
        const int pos = offset + int(text.size());
        if (pos >= length)
            return QString();
        int at = pos;
        const QString piece = pieces(pos, step, &at);
        if (piece.isEmpty())
            return QString();
        text += QStringView(piece).mid(pos - at);
    }
}

QString FindStyleDefinition(const QString &selector, const QString &sheet) {
    int brace = -1;
    if (findRuleSelector(sheet, selector, 0, &brace) < 0)
        return QString();
    const int close = sheet.indexOf(QLatin1Char('}'), brace);
    if (close < 0)
        return QString();
    QString body = sheet.mid(brace + 1, close - brace - 1);
    body.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return body;
}

void SplitValueAndUnit(const QString &value, QString &unit, QString &number) {
    const QString v = value.trimmed();
    unit.clear();
    number.clear();
    if (v.isEmpty())
        return;
    // The number is the leading run of digits; a sign or a leading point may stand before it
    // ("-5px", ".5em"). A point after digits starts the unit ("1.5em" -> "1", ".5em"), which
    // written back together reads the same.
    const auto isDigit = [&v](int at) { return at < v.length() && v.at(at) >= QLatin1Char('0') && v.at(at) <= QLatin1Char('9'); };
    int i = 0;
    if (v.at(0) == QLatin1Char('-') || v.at(0) == QLatin1Char('+'))
        ++i;
    if (i < v.length() && v.at(i) == QLatin1Char('.') && isDigit(i + 1))
        ++i;
    const int digitsFrom = i;
    while (isDigit(i))
        ++i;
    if (i == digitsFrom) {
        unit = v;  // no number at its start: all unit
        return;
    }
    number = v.left(i).trimmed();
    unit = v.mid(i).trimmed();
}

CSSstyle styleRuleFromDefinition(const QString &selector, const QString &body) {
    CSSstyle r;
    r.StyleName = selector;
    r.Definition = body;
    const QStringList pieces = body.split(QLatin1Char(';'));
    for (const QString &raw : pieces) {
        const QString piece = raw.trimmed();
        const int colon = piece.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? QString() : piece.left(colon).trimmed();
        const QString written = colon < 0 ? piece : piece.mid(colon + 1).trimmed();
        // The fields hold values as typed; a declaration kept whole keeps its escapes.
        const QString value = unescapeStyleValue(written);
        const QString key = name.toLower();
        QString unused;
        if (key == QLatin1String("font-size"))
            SplitValueAndUnit(value, r.FontSizeUnit, r.FontSize);
        else if (key == QLatin1String("font-weight"))
            SplitValueAndUnit(value, r.FontWeight, unused);
        else if (key == QLatin1String("font-family"))
            r.FontFamily = value;
        else if (key == QLatin1String("font-style"))
            r.FontStyle = value;
        else if (key == QLatin1String("font-variant"))
            r.FontVariant = value;
        else if (key == QLatin1String("color"))
            r.Color = colorField(value);
        else if (key == QLatin1String("text-decoration"))
            r.TextDecoration = value;
        else if (key == QLatin1String("text-transform"))
            r.TextTransform = value;
        else if (key == QLatin1String("text-indent"))
            SplitValueAndUnit(value, r.TextIndentUnit, r.TextIndent);
        else if (key == QLatin1String("letter-spacing"))
            SplitValueAndUnit(value, r.LetterSpacingUnit, r.LetterSpacing);
        else if (key == QLatin1String("line-height"))
            SplitValueAndUnit(value, r.LineHeightUnit, r.LineHeight);
        else if (key == QLatin1String("text-align"))
            r.TextAlign = value;
        else if (key == QLatin1String("vertical-align"))
            r.VerticalAlign = value;
        else if (key == QLatin1String("background")) {
            r.BackgroundImage = value;
            r.BackgroundShorthand = true;
        }
        else if (key == QLatin1String("background-color"))
            r.BackgroundColor = colorField(value);
        else if (key == QLatin1String("width"))
            SplitValueAndUnit(value, r.StyleWidthUnit, r.StyleWidth);
        else if (key == QLatin1String("height"))
            SplitValueAndUnit(value, r.StyleHeightUnit, r.StyleHeight);
        else if (key == QLatin1String("left"))
            SplitValueAndUnit(value, r.StyleLeftUnit, r.StyleLeft);
        else if (key == QLatin1String("top"))
            SplitValueAndUnit(value, r.StyleTopUnit, r.StyleTop);
        else if (key == QLatin1String("position"))
            r.Position = value;
        else if (key == QLatin1String("visibility"))
            r.Visibility = value;
        else if (key == QLatin1String("z-index"))
            r.ZIndex = value;
        else if (!name.isEmpty() && !written.isEmpty())
            r.ExtraAttributes += name + QLatin1Char(':') + written + QLatin1Char(';') + kCrLf;
    }
    return r;
}

void ParseStyleDefinition(const QString &selector, const QString &body) {
    StyleState &s = styleState();
    const CSSstyle rule = styleRuleFromDefinition(selector, body);
    CSSStyleCollection::Rule added = s.PageStyles ? s.PageStyles->Add(rule, selector) : nullptr;
    s.CurrentStyle = added ? added : std::make_shared<CSSstyle>(rule);
}

QString FormatStyleDefinition(QString &body, int mode) {
    QString t = body;
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
    t.replace(QLatin1String("; "), QLatin1String(";"));
    if (mode == 1) {
        t = QStringLiteral("    ") + t;
        t.replace(QLatin1String(";"), QLatin1String(";\r\n    "));
        t = kCrLf + t;
    } else if (mode == 2) {
        t = QLatin1Char('\t') + t;
        t.replace(QLatin1String(";"), QLatin1String(";\r\n\t"));
        if (t.endsWith(QLatin1String("\r\n\t")))
            t.chop(3);
    }
    body = t;
    return t;
}

QList<StyleTextEdit> styleRuleEdits(const QString &text, const QString &selector, const QString &body,
                                    bool page, bool remove) {
    QList<StyleTextEdit> edits;
    QString t = text;
    int insertAt = t.length();
    if (page) {
        if (t.indexOf(QLatin1String("<STYLE"), 0, Qt::CaseInsensitive) < 0) {
            edits << newStyleBlock(t);
            t = applyStyleTextEdits(t, {edits.last()});
        }
        const int style = t.indexOf(QLatin1String("<STYLE"), 0, Qt::CaseInsensitive);
        const int gt = t.indexOf(QLatin1Char('>'), style);
        insertAt = gt < 0 ? -1 : gt + 1;  // a STYLE tag left open gives no place for a new rule
    }
    int brace = -1;
    const int match = findRuleSelector(t, selector, 0, &brace, page);
    if (match >= 0) {
        const int close = t.indexOf(QLatin1Char('}'), brace);
        const int blockEnd = page ? t.indexOf(QLatin1String("</STYLE"), brace, Qt::CaseInsensitive) : -1;
        if (close < 0 || (blockEnd >= 0 && close > blockEnd))
            return edits;  // a rule without its end: nothing is written rather than guessed
        if (remove)
            edits << StyleTextEdit{match, close - match + 1, QString()};
        else
            edits << StyleTextEdit{brace, close - brace + 1, QLatin1Char('{') + kCrLf + body + kCrLf + QLatin1Char('}')};
    } else if (!remove && insertAt >= 0 && !selector.isEmpty()) {
        edits << StyleTextEdit{insertAt, 0, kCrLf + selector + kCrLf + QLatin1Char('{') + kCrLf + body + kCrLf + QLatin1Char('}') + kCrLf};
    }
    if (remove && match < 0)
        return {};  // removing a rule that is not there changes nothing, not even the STYLE block
    return edits;
}

QString applyStyleTextEdits(QString text, const QList<StyleTextEdit> &edits) {
    for (const StyleTextEdit &e : edits)
        text.replace(e.start, e.length, e.text);
    return text;
}

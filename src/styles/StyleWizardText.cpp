/*
 * Turns the style wizard's plain choices into CSS text and back. Declarations skips empty values
 * and joins the rest in one of two layouts. styleChoicesOf and storeStyleChoices copy the text
 * fields both ways through one table, kTextFields, and derive the tick boxes from weight, style,
 * variant and decoration. The caret helpers choose where inline style HTML goes.
 */
#include "styles/StyleWizardText.h"

#include <utility>

#include "services/CColor.h"
#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"

namespace {
// Both trim and ignore letter case, so " Normal " counts as normal.
bool isNormal(const QString &value) { return value.trimmed().compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0; }
bool isNone(const QString &value) { return value.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0; }

// Collects declarations in one of the two layouts.
class Declarations {
public:
    // listFormat picks the layout once for every declaration added.
    explicit Declarations(bool listFormat) : list(listFormat) {}
    // Each declaration is followed by its separator, and result() takes the last one off.
    void add(const QString &declaration) {
        text += declaration;
        text += list ? QStringLiteral("\r\n\t") : QStringLiteral(" ");
    }
    // Typed values are escaped: they land in a STYLE element or a style attribute.
    void value(const char *name, const QString &v) {
        if (!v.isEmpty())
            add(QLatin1String(name) + escapeStyleValue(v) + QLatin1Char(';'));
    }
    // A unit without a number writes nothing, while number "12" with unit "pt" writes "12pt".
    void measure(const char *name, const QString &number, const QString &unit) {
        if (!number.isEmpty())
            add(QLatin1String(name) + escapeStyleValue(number + unit) + QLatin1Char(';'));
    }
    QString result() const {
        if (text.isEmpty())
            return QString();
        // List example: "a:1;" and "b:2;" collect as "a:1;\r\n\tb:2;\r\n\t". Chopping three
        // characters and putting a TAB in front gives "\ta:1;\r\n\tb:2;".
        return list ? QLatin1Char('\t') + text.chopped(3) : text.trimmed();
    }

private:
    bool list;
    QString text;
};
}  // namespace

// Only line-through has no trailing blank, so underline alone gives "underline " with its blank.
QString decorationWordsOf(bool underline, bool overline, bool strikethrough) {
    QString words;
    if (underline)
        words += QLatin1String("underline ");
    if (overline)
        words += QLatin1String("overline ");
    if (strikethrough)
        words += QLatin1String("line-through");
    return words;
}

// The order of the calls is the order of the output. A colour whose htmlColorValue comes back
// empty is left out.
QString BuildStyleDefinition(const StyleChoices &c, bool listFormat) {
    Declarations d(listFormat);
    d.value("font-family:", c.font);
    d.measure("font-size:", c.fontSize, c.fontSizeUnit);
    d.value("color:", htmlColorValue(c.fontColor));
    d.value("text-transform:", c.fontCase);
    // Tick boxes write fixed declarations.
    if (c.bold)
        d.add(QStringLiteral("font-weight:bold;"));
    if (c.italic)
        d.add(QStringLiteral("font-style:italic;"));
    if (c.smallCaps)
        d.add(QStringLiteral("font-variant:small-caps;"));
    d.value("text-decoration:", decorationWordsOf(c.underline, c.overline, c.strikethrough));
    d.value("vertical-align:", c.vertAlign);
    d.value("text-align:", c.horizAlign);
    d.measure("text-indent:", c.indent, c.indentUnit);
    d.measure("letter-spacing:", c.letterSpacing, c.letterSpacingUnit);
    d.measure("line-height:", c.lineHeight, c.lineHeightUnit);
    d.value("background-color:", htmlColorValue(c.bgColor));
    d.value("background-image:", c.bgImage);
    d.value("background-repeat:", c.bgImageTile);
    d.measure("height:", c.height, c.heightUnit);
    d.measure("width:", c.width, c.widthUnit);
    d.measure("left:", c.left, c.leftUnit);
    d.measure("top:", c.top, c.topUnit);
    d.value("position:", c.position);
    d.value("visibility:", c.visibility);
    d.value("z-index:", c.zIndex);
    return d.result();
}

QString styleNameOf(StyleNameKind kind, const QString &element, const QString &customName, bool classChosen) {
    if (kind == StyleNameKind::Element)
        return element;
    if (kind != StyleNameKind::Custom)
        return QString();
    // "note" as a class gives ".note", and ".note" stays as it is.
    const QChar mark = classChosen ? QLatin1Char('.') : QLatin1Char('#');
    return customName.startsWith(mark) ? customName : mark + customName;
}

namespace {
// The wizard's text fields and the rule's fields they stand for.
const std::pair<QString StyleChoices::*, QString CSSstyle::*> kTextFields[] = {
    {&StyleChoices::font, &CSSstyle::FontFamily},
    {&StyleChoices::fontSize, &CSSstyle::FontSize},
    {&StyleChoices::fontSizeUnit, &CSSstyle::FontSizeUnit},
    {&StyleChoices::fontColor, &CSSstyle::Color},
    {&StyleChoices::fontCase, &CSSstyle::TextTransform},
    {&StyleChoices::vertAlign, &CSSstyle::VerticalAlign},
    {&StyleChoices::horizAlign, &CSSstyle::TextAlign},
    {&StyleChoices::indent, &CSSstyle::TextIndent},
    {&StyleChoices::indentUnit, &CSSstyle::TextIndentUnit},
    {&StyleChoices::letterSpacing, &CSSstyle::LetterSpacing},
    {&StyleChoices::letterSpacingUnit, &CSSstyle::LetterSpacingUnit},
    {&StyleChoices::lineHeight, &CSSstyle::LineHeight},
    {&StyleChoices::lineHeightUnit, &CSSstyle::LineHeightUnit},
    {&StyleChoices::bgColor, &CSSstyle::BackgroundColor},
    {&StyleChoices::bgImage, &CSSstyle::BackgroundImage},
    {&StyleChoices::bgImageTile, &CSSstyle::BackgroundRepeat},
    {&StyleChoices::height, &CSSstyle::StyleHeight},
    {&StyleChoices::heightUnit, &CSSstyle::StyleHeightUnit},
    {&StyleChoices::width, &CSSstyle::StyleWidth},
    {&StyleChoices::widthUnit, &CSSstyle::StyleWidthUnit},
    {&StyleChoices::left, &CSSstyle::StyleLeft},
    {&StyleChoices::leftUnit, &CSSstyle::StyleLeftUnit},
    {&StyleChoices::top, &CSSstyle::StyleTop},
    {&StyleChoices::topUnit, &CSSstyle::StyleTopUnit},
    {&StyleChoices::position, &CSSstyle::Position},
    {&StyleChoices::visibility, &CSSstyle::Visibility},
    {&StyleChoices::zIndex, &CSSstyle::ZIndex},
};
}  // namespace

// kTextFields is walked one way here and the other way in storeStyleChoices, so one row serves
// both.
StyleChoices styleChoicesOf(const CSSstyle &r) {
    StyleChoices c;
    for (const auto &[choice, field] : kTextFields)
        c.*choice = r.*field;
    // Any weight but empty or "normal" ticks bold, "700" and "bolder" too; style and variant work
    // alike.
    c.bold = !r.FontWeight.isEmpty() && !isNormal(r.FontWeight);
    c.italic = !r.FontStyle.isEmpty() && !isNormal(r.FontStyle);
    c.smallCaps = !r.FontVariant.isEmpty() && !isNormal(r.FontVariant);
    // These are case-sensitive substring tests: "underline overline" ticks two boxes, and "none"
    // ticks none.
    c.underline = r.TextDecoration.contains(QLatin1String("underline"));
    c.overline = r.TextDecoration.contains(QLatin1String("overline"));
    c.strikethrough = r.TextDecoration.contains(QLatin1String("line-through"));
    return c;
}

void storeStyleChoices(CSSstyle &r, const StyleChoices &c) {
    // The text fields go first, so the lines below overwrite only what the boxes stand for.
    for (const auto &[choice, field] : kTextFields)
        r.*field = c.*choice;
    // A cleared box means "not bold" for a rule that said nothing, and still "normal" for one
    // that said so: dropping "normal" would let the element's own weight come back.
    r.FontWeight = c.bold ? QStringLiteral("bold") : (isNormal(r.FontWeight) ? r.FontWeight : QString());
    r.FontStyle = c.italic ? QStringLiteral("italic") : (isNormal(r.FontStyle) ? r.FontStyle : QString());
    r.FontVariant = c.smallCaps ? QStringLiteral("small caps") : (isNormal(r.FontVariant) ? r.FontVariant : QString());
    const QString words = decorationWordsOf(c.underline, c.overline, c.strikethrough);
    // With no box ticked, a decoration of "none" stays and any other decoration is cleared.
    r.TextDecoration = !words.isEmpty() ? words : (isNone(r.TextDecoration) ? r.TextDecoration : QString());
    r.Status = 1;
    // The Definition is rebuilt only after every field is stored, so it takes in these choices.
    r.GetStyleDefinition();
}

qint32 styleColorPreview(const QString &text) {
    CColor c;
    QString hex = text;
    // The loop does not stop at a match, so the last row with that name wins; unmatched text is
    // read as it stands.
    for (const auto &row : c.WebColors())
        if (row[0] == text)
            hex = row[1];
    c.ConvertHexToRGB(hex);
    // Red 255, green 128, blue 0 gives 255 | 32768 = 33023.
    return qint32(c.intRed) | (qint32(c.intGreen) << 8) | (qint32(c.intBlue) << 16);
}

QString stylePreviewPage(const QString &name, const QString &styleText) {
    // Only one leading mark goes: ".note" and "#note" both give "note".
    const QString cls = name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
    return QStringLiteral("<html><head><style>\r\n.") + escapeStyleValue(cls) + QStringLiteral(" {") + styleText +
           QStringLiteral("}</style></head><body><span class=\"") + escapeAttribute(cls) +
           QStringLiteral("\">This is a preview of the Style that you've created.</span></body></html>\r\n");
}

bool caretInsideTag(const QString &text, int caret) {
    // The caret is clamped to the text. In "<b>x", caret 2 sees "<b" and is inside, while caret 4
    // sees "<b>x" and is not.
    const QStringView before = QStringView(text).left(qBound(0, caret, int(text.size())));
    const int lt = int(before.lastIndexOf(QLatin1Char('<')));
    return lt >= 0 && lt > before.lastIndexOf(QLatin1Char('>'));
}

bool caretInsideEndTag(const QString &text, int caret) {
    if (!caretInsideTag(text, caret))
        return false;
    // caretInsideTag has found a "<" before the caret. In "</p>", caret 2 finds it at 0 and "/" at
    // 1.
    const qsizetype lt = QStringView(text).left(caret).lastIndexOf(QLatin1Char('<'));
    return lt + 1 < text.size() && text[lt + 1] == QLatin1Char('/');
}

bool caretInsideEndTag(const TextPieces &pieces, int length, int caret) {
    // A caret at or before the start is never inside a tag.
    caret = qMin(caret, length);
    if (caret <= 0)
        return false;
    // The stretch doubles from 4096 characters until it holds a "<" or ">" before the caret or
    // reaches the start; only the nearest of these decides.
    for (int reach = 1 << 12;; reach *= 2) {
        const int from = qMax(0, caret - reach);
        int at = from;
        // Through the character after the caret, which tells an end tag whose "<" is just before it.
        const QString piece = pieces(from, caret + 1 - from, &at);
        const QStringView before = QStringView(piece).left(caret - at);
        // The caret is passed relative to the piece's start `at`.
        if (at == 0 || before.contains(QLatin1Char('<')) || before.contains(QLatin1Char('>')))
            return caretInsideEndTag(piece, caret - at);
    }
}

InlinePlace inlineStylePlace(const QString &text, int caret, const QString &selected) {
    // A selection wins wherever the caret stands.
    if (!selected.isEmpty())
        return InlinePlace::AroundSelection;
    return caretInsideTag(text, caret) ? InlinePlace::InsideTag : InlinePlace::EmptySpan;
}

QString inlineStyleHtml(InlinePlace place, const QString &styleText, const QString &selected) {
    // The style text is escaped for an attribute and quoted; the selection goes in unchanged.
    const QString value = QLatin1Char('"') + escapeAttribute(styleText) + QLatin1Char('"');
    switch (place) {
    case InlinePlace::AroundSelection: return QStringLiteral("<span style=") + value + QLatin1Char('>') + selected + QStringLiteral("</span>");
    // Blanks on both sides keep the attribute apart from the tag name and its neighbours.
    case InlinePlace::InsideTag: return QStringLiteral(" style=") + value + QLatin1Char(' ');
    case InlinePlace::EmptySpan: break;
    }
    // EmptySpan, and any value not returned above, ends here.
    return QStringLiteral("<span style=") + value + QStringLiteral("></span>");
}

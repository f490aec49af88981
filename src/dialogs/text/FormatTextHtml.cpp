/*
 * Turns Format Text choices into HTML: a FONT tag with face, colour and size, with style and
 * position tags nested inside it, or an edited copy of an existing FONT tag. Also holds the
 * preview-size helpers and the search for a FONT start tag's end tag.
 */
#include "dialogs/text/FormatTextHtml.h"

#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"
#include "services/TagText.h"

namespace {
// Indexed like FormatTextChoices::styles, which FormatChar::choices fills in this order.
const char *const kStyleTags[11] = {"B", "I", "U", "S", "TT", "CODE", "EM", "KBD", "SAMP", "STRONG", "VAR"};

// Example: FACE with Arial gives ' FACE="Arial"', with the value escaped for a quoted attribute.
QString attribute(const char *name, const QString &value) {
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + escapeAttribute(value) + QLatin1Char('"');
}

// Open tags are appended and close tags prepended, so each later tag sits inside the earlier ones.
// FONT, then B, then SUB gives <FONT ...><B><SUB> and </SUB></B></FONT>.
void nest(FormatTextTags &t, const QString &tag) {
    t.open += QLatin1Char('<') + tag + QLatin1Char('>');
    t.close.prepend(QStringLiteral("</") + tag + QLatin1Char('>'));
}

// The SIZE value of a size box's text; "" writes none.
QString sizeValue(const QString &size) {
    if (size.isEmpty() || size == QLatin1String("Default"))
        return QString();
    // Only the two labelled ends are shortened; "3" or any typed value is written as it stands.
    return size == QLatin1String("1 - small")   ? QStringLiteral("1")
           : size == QLatin1String("7 - large") ? QStringLiteral("7")
                                                 : size;
}

bool isNameEnd(const QString &text, int i) {
    return i >= text.size() || text[i] == '>' || text[i] == '/' || text[i].isSpace();
}
}

FormatTextTags formatTextTags(const FormatTextChoices &c, bool fontOnly) {
    QString attributes;
    if (!c.face.isEmpty())
        attributes += attribute("FACE", c.face);
    if (!c.color.isEmpty())
        attributes += attribute("COLOR", htmlColorValue(c.color));
    if (!sizeValue(c.size).isEmpty())
        attributes += attribute("SIZE", sizeValue(c.size));
    FormatTextTags t;
    // FONT is written only when there is at least one attribute. All boxes empty with no styles
    // gives two empty strings.
    if (!attributes.isEmpty()) {
        t.open = QStringLiteral("<FONT") + attributes + QLatin1Char('>');
        t.close = QStringLiteral("</FONT>");
    }
    if (fontOnly)
        return t;
    for (int i = 0; i < 11; ++i)
        if (c.styles[size_t(i)])
            nest(t, QLatin1String(kStyleTags[i]));
    if (c.position == QLatin1String("Subscript"))
        nest(t, QStringLiteral("SUB"));
    else if (c.position == QLatin1String("Superscript"))
        nest(t, QStringLiteral("SUP"));
    return t;
}

QString editedFontTag(const QString &source, const FormatTextChoices &was, const FormatTextChoices &now,
                      bool upperCase) {
    TagText tag = readTag(source);
    tag.setNewNameCase(upperCase);
    tag.change(QStringLiteral("face"), was.face, now.face);
    const auto color = [](const QString &box) { return box.isEmpty() ? QString() : htmlColorValue(box); };
    // Old and new colours go through the same conversion formatTextTags uses, with an empty box
    // staying empty; sizes likewise pass through sizeValue.
    tag.change(QStringLiteral("color"), color(was.color), color(now.color));
    tag.change(QStringLiteral("size"), sizeValue(was.size), sizeValue(now.size));
    return tag.text();
}

int leadingDigits(const QString &text) {
    int i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int value = 0;
    // Only spaces are skipped. Reading stops once the value reaches 100000, so it stays within
    // int: " 12px" gives 12 and "Default" gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return value;
}

int formatPreviewPointSize(const QString &sizeText, int current) {
    // The first character decides, so "10" gives 7 and "75" gives 34. "0", "8" and text without
    // digits keep the current size.
    if (sizeText.startsWith(QLatin1Char('1')))
        return 7;
    if (sizeText.startsWith(QLatin1Char('7')))
        return 34;
    switch (leadingDigits(sizeText)) {
    case 2: return 9;
    case 3: return 11;
    case 4: return 14;
    case 5: return 17;
    case 6: return 22;
    default: return current;
    }
}

TextRange matchingFontEndTag(const QString &text, int from) {
    // Depth starts at one for the start tag before from; each FONT start tag adds one and each end
    // tag takes one away.
    int depth = 1;
    int i = qMax(0, from);
    while (true) {
        const int lt = text.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            return {};
        i = lt + 1;
        const bool closing = lt + 1 < text.size() && text[lt + 1] == '/';
        const int name = lt + (closing ? 2 : 1);
        if (text.mid(name, 4).compare(QLatin1String("FONT"), Qt::CaseInsensitive) != 0 || !isNameEnd(text, name + 4))
            continue;
        depth += closing ? -1 : 1;
        if (depth == 0) {
            const int gt = text.indexOf(QLatin1Char('>'), name + 4);
            if (gt < 0)
                return {};
            // Example: after from, "<font>a</font></FONT>" reaches zero at the second end tag and
            // returns its start and a length of 7.
            return {lt, gt - lt + 1};
        }
    }
}

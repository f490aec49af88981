#include "tables/TableHtml.h"

#include "services/HtmlColorValue.h"
#include "services/HtmlEscape.h"
#include "tables/TableModel.h"

namespace {
enum class Form { Upper, Lower, Preview };

bool isBareSafe(const QString &value) {
    if (value.isEmpty())
        return false;
    for (const QChar c : value) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '%' || c == '#';
        if (!ok)
            return false;
    }
    return true;
}

// Lower-cases the ASCII letters of out from `from` up to `to`, in place.
void foldRange(QString &out, qsizetype from, qsizetype to) {
    QChar *p = out.data();
    for (qsizetype i = from; i < to; ++i)
        if (p[i] >= 'A' && p[i] <= 'Z')
            p[i] = QChar(p[i].unicode() + 32);
}

void foldTail(QString &out, qsizetype from) { foldRange(out, from, out.size()); }

// A value inside double quotes: a quote or angle bracket in it cannot end the attribute or the tag.
void appendQuoted(QString &out, const QString &value, bool fold) {
    out += QLatin1Char('"');
    const qsizetype from = out.size();
    out += escapeAttribute(value);
    if (fold)
        foldTail(out, from);
    out += QLatin1Char('"');
}

// A stored attribute (` NAME="value"` or a bare ` NAME`) with its name in lower case; the value
// is what the user typed or picked and keeps its case.
void appendWithLowerName(QString &out, const QString &attribute) {
    const qsizetype from = out.size();
    const qsizetype quote = attribute.indexOf(QLatin1Char('"'));
    out += attribute;
    foldRange(out, from, quote < 0 ? out.size() : from + quote);
}

// A name of the writer's own, spelt in both cases so that writing it costs no conversion.
struct Name {
    QLatin1String upper, lower;
};

class Writer {
public:
    Writer(const TableModel &m, const CellTextReader &text, Form form) : m(m), text(text), form(form) {}

    QString table() const {
        QString out;
        out.reserve(256 + qsizetype(m.TableRows) * (16 + m.TableColumns * 64));
        startTagLine(out);
        for (int r = 1; r <= m.TableRows; ++r) {
            out += QLatin1Char('\t');
            put(out, {QLatin1String("<TR>"), QLatin1String("<tr>")});
            out += QLatin1String("\r\n");
            for (int c = 1; c <= m.TableColumns; ++c)
                cellLine(out, r, c);
            put(out, {QLatin1String("</TR>"), QLatin1String("</tr>")});
            out += QLatin1String("\r\n");
        }
        put(out, {QLatin1String("</TABLE>"), QLatin1String("</table>")});
        return out;
    }

private:
    bool lower() const { return form == Form::Lower; }
    void put(QString &out, Name n) const { out += lower() ? n.lower : n.upper; }

    void startTagLine(QString &out) const {
        put(out, {QLatin1String("<TABLE"), QLatin1String("<table")});
        for (const QString *s : {&m.TableBorderAttribute, &m.TableCellSpacingAttribute, &m.TableCellPaddingAttribute,
                                 &m.TableWidthAttribute, &m.TableHeightAttribute, &m.TableBgColorAttribute,
                                 &m.TableBorderColorAttribute, &m.TableBorderColorLightAttribute,
                                 &m.TableBorderColorDarkAttribute}) {
            if (lower())
                appendWithLowerName(out, *s);
            else
                out += *s;
        }
        out += QLatin1Char('>');
        out += m.TableCaption;
        out += QLatin1String("\r\n");
    }

    // One attribute of a cell tag. A colour is the user's: it gets "#" only before bare hex
    // digits and keeps its case; other values are numbers or the program's own keywords.
    void attribute(QString &out, Name name, const QString &value, bool colour) const {
        if (value.isEmpty())
            return;
        put(out, name);
        if (form == Form::Preview) {
            // The preview writes values bare, as long as that cannot break the tag.
            if (isBareSafe(value))
                out += value;
            else
                appendQuoted(out, value, false);
            return;
        }
        if (!colour) {
            appendQuoted(out, value, lower());
            return;
        }
        appendQuoted(out, htmlColorValue(value), false);
    }

    void cellLine(QString &out, int r, int c) const {
        const bool header = m.CellHeaderFlags.at(r, c) == QLatin1String("1");
        const Name tag = header ? Name{QLatin1String("TH"), QLatin1String("th")}
                                : Name{QLatin1String("TD"), QLatin1String("td")};
        out += QLatin1String("\t\t<");
        put(out, tag);
        attribute(out, {QLatin1String(" COLSPAN="), QLatin1String(" colspan=")}, m.CellColSpans.at(r, c), false);
        attribute(out, {QLatin1String(" ROWSPAN="), QLatin1String(" rowspan=")}, m.CellRowSpans.at(r, c), false);
        attribute(out, {QLatin1String(" ALIGN="), QLatin1String(" align=")}, m.CellAligns.at(r, c), false);
        attribute(out, {QLatin1String(" VALIGN="), QLatin1String(" valign=")}, m.CellVAligns.at(r, c), false);
        attribute(out, {QLatin1String(" BGCOLOR="), QLatin1String(" bgcolor=")}, m.CellBgColors.at(r, c), true);
        attribute(out, {QLatin1String(" BORDERCOLOR="), QLatin1String(" bordercolor=")}, m.CellBorderColors.at(r, c),
                  true);
        attribute(out, {QLatin1String(" BORDERCOLORLIGHT="), QLatin1String(" bordercolorlight=")},
                  m.CellBorderColorLights.at(r, c), true);
        attribute(out, {QLatin1String(" BORDERCOLORDARK="), QLatin1String(" bordercolordark=")},
                  m.CellBorderColorDarks.at(r, c), true);
        out += QLatin1Char('>');

        const QString &face = m.CellFontFaces.at(r, c);
        const QString &size = m.CellFontSizes.at(r, c);
        const QString &colour = m.CellFontColors.at(r, c);
        const bool font = !face.isEmpty() || !size.isEmpty() || !colour.isEmpty();
        if (font) {
            put(out, {QLatin1String("<FONT"), QLatin1String("<font")});
            if (!face.isEmpty()) {
                // A font name is the user's, in every tag case.
                put(out, {QLatin1String(" FACE="), QLatin1String(" face=")});
                appendQuoted(out, face, false);
            }
            attribute(out, {QLatin1String(" SIZE="), QLatin1String(" size=")}, size, false);
            attribute(out, {QLatin1String(" COLOR="), QLatin1String(" color=")}, colour, true);
            out += QLatin1Char('>');
        }
        out += text(r, c);
        if (font)
            put(out, {QLatin1String("</FONT>"), QLatin1String("</font>")});
        out += QLatin1String("</");
        put(out, tag);
        out += QLatin1String(">\r\n");
    }

    const TableModel &m;
    const CellTextReader &text;
    Form form;
};
}

QString tableHtml(const TableModel &model, const CellTextReader &text, bool upperCase) {
    return Writer(model, text, upperCase ? Form::Upper : Form::Lower).table();
}

QString tablePreviewHtml(const TableModel &model, const CellTextReader &text) {
    return Writer(model, text, Form::Preview).table();
}

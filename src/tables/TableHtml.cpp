#include "tables/TableHtml.h"

#include "tables/TableModel.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

enum class Form { Upper, Lower, Preview };

// A typed value inside double quotes: a quote in it cannot end the attribute.
QString quoted(const QString &value) {
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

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

// The preview writes values bare, as long as that cannot break the tag.
QString bare(const QString &value) { return isBareSafe(value) ? value : quoted(value); }

class Writer {
public:
    Writer(const TableModel &m, const CellTextReader &text, Form form) : m(m), text(text), form(form) {}

    QString table() const {
        QString out;
        out.reserve(64 + m.TableRows * (16 + m.TableColumns * 48));
        out += startTagLine();
        for (int r = 1; r <= m.TableRows; ++r) {
            out += QLatin1Char('\t') + name("<TR>") + kCrLf;
            for (int c = 1; c <= m.TableColumns; ++c)
                cellLine(out, r, c);
            out += name("</TR>") + kCrLf;
        }
        out += name("</TABLE>");
        return out;
    }

private:
    bool lower() const { return form == Form::Lower; }
    QString name(const char *upper) const {
        const QString n = QLatin1String(upper);
        return lower() ? n.toLower() : n;
    }

    QString startTagLine() const {
        QString attributes = m.TableBorderAttribute + m.TableCellSpacingAttribute + m.TableCellPaddingAttribute +
                             m.TableWidthAttribute + m.TableHeightAttribute + m.TableBgColorAttribute +
                             m.TableBorderColorAttribute + m.TableBorderColorLightAttribute +
                             m.TableBorderColorDarkAttribute;
        if (lower())
            attributes = attributes.toLower();
        return name("<TABLE") + attributes + QLatin1Char('>') + m.TableCaption + kCrLf;
    }

    // One attribute of a cell tag; `colour` values are led by "#" where Done writes them.
    void attribute(QString &out, const char *attributeName, const QString &value, bool colour) const {
        if (value.isEmpty())
            return;
        out += name(attributeName);
        if (form == Form::Preview) {
            out += bare(value);
            return;
        }
        const QString v = colour ? QLatin1Char('#') + value : value;
        out += quoted(lower() ? v.toLower() : v);
    }

    void cellLine(QString &out, int r, int c) const {
        const bool header = m.CellHeaderFlags.at(r, c) == QLatin1String("1");
        const QString tag = name(header ? "TH" : "TD");
        out += QLatin1String("\t\t<") + tag;
        attribute(out, " COLSPAN=", m.CellColSpans.at(r, c), false);
        attribute(out, " ROWSPAN=", m.CellRowSpans.at(r, c), false);
        attribute(out, " ALIGN=", m.CellAligns.at(r, c), false);
        attribute(out, " VALIGN=", m.CellVAligns.at(r, c), false);
        attribute(out, " BGCOLOR=", m.CellBgColors.at(r, c), true);
        attribute(out, " BORDERCOLOR=", m.CellBorderColors.at(r, c), true);
        attribute(out, " BORDERCOLORLIGHT=", m.CellBorderColorLights.at(r, c), true);
        attribute(out, " BORDERCOLORDARK=", m.CellBorderColorDarks.at(r, c), true);
        out += QLatin1Char('>');

        const QString face = m.CellFontFaces.at(r, c);
        const QString size = m.CellFontSizes.at(r, c);
        const QString colour = m.CellFontColors.at(r, c);
        const bool font = !face.isEmpty() || !size.isEmpty() || !colour.isEmpty();
        if (font) {
            out += name("<FONT");
            if (!face.isEmpty())
                out += name(" FACE=") + quoted(face);  // a font name is the user's, in every case
            attribute(out, " SIZE=", size, false);
            attribute(out, " COLOR=", colour, true);
            out += QLatin1Char('>');
        }
        out += text(r, c);
        if (font)
            out += name("</FONT>");
        out += QLatin1String("</") + tag + QLatin1Char('>') + kCrLf;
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

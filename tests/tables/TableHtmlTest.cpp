/*
 * Checks the exact text that tableHtml and tablePreviewHtml build from a TableModel and a
 * cell-text reader. Each test fills a Fixture's model and text map, then compares the whole
 * output, tabs and CR LF included, often through oneRow. One case table goes through every cell
 * feature in upper and lower tag case. Further tests cover rows and spans, out-of-range entries,
 * the table's own attribute strings and the preview's quoting.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <memory>

#include "support/TestDocument.h"  // PrintTo: texts shown with their line breaks
#include "tables/TableHtml.h"
#include "tables/TableModel.h"

namespace {

// A table of `rows` by `columns` (the grid editor's counts) with the texts given per cell.
struct Fixture {
    // The counts are the last valid 1-based row and column; tableHtml walks rows 1..TableRows and
    // columns 1..TableColumns.
    Fixture(int rows, int columns) : model(std::make_unique<TableModel>()) {
        model->TableRows = rows;
        model->TableColumns = columns;
    }
    QString html(bool upper) const { return tableHtml(*model, reader(), upper); }
    QString preview() const { return tablePreviewHtml(*model, reader()); }
    // The lambda captures this, so the reader must not outlive the Fixture; a cell absent from
    // texts reads as an empty string through QMap::value, which gives empty cells such as
    // <TD></TD>.
    CellTextReader reader() const {
        return [this](int r, int c) { return texts.value({r, c}); };
    }
    std::unique_ptr<TableModel> model;
    QMap<QPair<int, int>, QString> texts;
};

// The expected table text: `cells` are the cell lines of a 1 x N table without their tabs and CR LF.
QString oneRow(const QString &start, const QStringList &cells, bool upper = true) {
    // For start "<TABLE>" and cells {"<TD>x</TD>"} the result is
    // "<TABLE>\r\n\t<TR>\r\n\t\t<TD>x</TD>\r\n</TR>\r\n</TABLE>"; the row's end tag has no tab,
    // unlike its start tag.
    QString t = start + "\r\n\t" + (upper ? "<TR>" : "<tr>") + "\r\n";
    for (const QString &c : cells)
        t += "\t\t" + c + "\r\n";
    return t + (upper ? "</TR>\r\n</TABLE>" : "</tr>\r\n</table>");
}

// ---- Cells: one table of cases per tag case ----

struct CellCase {
    // Labels the failing case in the test output.
    const char *what;
    // Fills cell (1, 1) of a fresh model; an empty lambda leaves every cell array unset.
    std::function<void(TableModel &)> set;
    const char *text;
    const char *upperLine;
    const char *lowerLine;
};

// Each case is written into a 1 x 1 table at cell (1, 1) and compared in both tag cases; the tags
// and attribute names follow the case, while the cell text is written unchanged and unescaped.
const CellCase kCellCases[] = {
    {"plain text", [](TableModel &) {}, "x", "<TD>x</TD>", "<td>x</td>"},
    {"empty cell", [](TableModel &) {}, "", "<TD></TD>", "<td></td>"},
    {"text keeps its case and is not escaped", [](TableModel &) {}, "<B>Sales</B> & Co", "<TD><B>Sales</B> & Co</TD>",
     "<td><B>Sales</B> & Co</td>"},
    {"header cell", [](TableModel &m) { m.CellHeaderFlags.set(1, 1, "1"); }, "H", "<TH>H</TH>", "<th>H</th>"},
    {"header released again", [](TableModel &m) { m.CellHeaderFlags.set(1, 1, "0"); }, "H", "<TD>H</TD>", "<td>H</td>"},
    {"font colour alone", [](TableModel &m) { m.CellFontColors.set(1, 1, "FF0000"); }, "x",
     "<TD><FONT COLOR=\"#FF0000\">x</FONT></TD>", "<td><font color=\"#FF0000\">x</font></td>"},
    {"font in the order face, size, colour",
     [](TableModel &m) {
         // The arrays are set in reverse on purpose: the output keeps face, size, colour whatever
         // the order of the set calls.
         m.CellFontColors.set(1, 1, "00FF00");
         m.CellFontSizes.set(1, 1, "3");
         m.CellFontFaces.set(1, 1, "Arial");
     },
     "x", "<TD><FONT FACE=\"Arial\" SIZE=\"3\" COLOR=\"#00FF00\">x</FONT></TD>",
     "<td><font face=\"Arial\" size=\"3\" color=\"#00FF00\">x</font></td>"},
    {"size alone", [](TableModel &m) { m.CellFontSizes.set(1, 1, "+1"); }, "", "<TD><FONT SIZE=\"+1\"></FONT></TD>",
     "<td><font size=\"+1\"></font></td>"},
    {"alignment folds with the tag case, the face does not",
     [](TableModel &m) {
         // In lower case the align value "Center" becomes "center", but the font face keeps its
         // capitals.
         m.CellAligns.set(1, 1, "Center");
         m.CellFontFaces.set(1, 1, "Times New Roman");
     },
     "Total", "<TD ALIGN=\"Center\"><FONT FACE=\"Times New Roman\">Total</FONT></TD>",
     "<td align=\"center\"><font face=\"Times New Roman\">Total</font></td>"},
    {"every cell attribute in its order",
     [](TableModel &m) {
         // Set from last to first so the expected line proves a fixed attribute order: COLSPAN,
         // ROWSPAN, ALIGN, VALIGN, BGCOLOR, BORDERCOLOR, BORDERCOLORLIGHT, BORDERCOLORDARK;
         // six-digit colours gain a leading #.
         m.CellBorderColorDarks.set(1, 1, "000080");
         m.CellBorderColorLights.set(1, 1, "C0C0C0");
         m.CellBorderColors.set(1, 1, "808080");
         m.CellBgColors.set(1, 1, "FFCC00");
         m.CellVAligns.set(1, 1, "Top");
         m.CellAligns.set(1, 1, "Right");
         m.CellRowSpans.set(1, 1, "2");
         m.CellColSpans.set(1, 1, "3");
     },
     "x",
     "<TD COLSPAN=\"3\" ROWSPAN=\"2\" ALIGN=\"Right\" VALIGN=\"Top\" BGCOLOR=\"#FFCC00\" BORDERCOLOR=\"#808080\" "
     "BORDERCOLORLIGHT=\"#C0C0C0\" BORDERCOLORDARK=\"#000080\">x</TD>",
     "<td colspan=\"3\" rowspan=\"2\" align=\"right\" valign=\"top\" bgcolor=\"#FFCC00\" bordercolor=\"#808080\" "
     "bordercolorlight=\"#C0C0C0\" bordercolordark=\"#000080\">x</td>"},
    {"border highlight without border colour", [](TableModel &m) { m.CellBorderColorLights.set(1, 1, "FFFFFF"); },
     "", "<TD BORDERCOLORLIGHT=\"#FFFFFF\"></TD>", "<td bordercolorlight=\"#FFFFFF\"></td>"},
    {"shadow after highlight",
     [](TableModel &m) {
         // Only the two shadow-side arrays are set, so BORDERCOLOR is left out and the light
         // colour still comes before the dark one.
         m.CellBorderColorDarks.set(1, 1, "000000");
         m.CellBorderColorLights.set(1, 1, "FFFFFF");
     },
     "", "<TD BORDERCOLORLIGHT=\"#FFFFFF\" BORDERCOLORDARK=\"#000000\"></TD>",
     "<td bordercolorlight=\"#FFFFFF\" bordercolordark=\"#000000\"></td>"},
    {"header cell with attributes and font",
     [](TableModel &m) {
         m.CellHeaderFlags.set(1, 1, "1");
         m.CellVAligns.set(1, 1, "Middle");
         m.CellFontFaces.set(1, 1, "Courier");
     },
     "Name", "<TH VALIGN=\"Middle\"><FONT FACE=\"Courier\">Name</FONT></TH>",
     "<th valign=\"middle\"><font face=\"Courier\">Name</font></th>"},
    {"a quote typed into a value cannot end the attribute",
     [](TableModel &m) {
         // Values are escaped inside the quotes: a typed " becomes &quot;, so ALIGN="a"b" cannot
         // occur.
         m.CellAligns.set(1, 1, "a\"b");
         m.CellFontFaces.set(1, 1, "My \"Font\"");
     },
     "", "<TD ALIGN=\"a&quot;b\"><FONT FACE=\"My &quot;Font&quot;\"></FONT></TD>",
     "<td align=\"a&quot;b\"><font face=\"My &quot;Font&quot;\"></font></td>"},
    {"a colour typed with its # or as a name is written as typed, in either case",
     [](TableModel &m) {
         // A value that already starts with # or is a colour name gets no extra #, and the
         // lower-case output does not fold it.
         m.CellBgColors.set(1, 1, "#E0E0FF");
         m.CellFontColors.set(1, 1, "yellow");
     },
     "", "<TD BGCOLOR=\"#E0E0FF\"><FONT COLOR=\"yellow\"></FONT></TD>",
     "<td bgcolor=\"#E0E0FF\"><font color=\"yellow\"></font></td>"},
    {"angle brackets typed into a value cannot end the tag", [](TableModel &m) { m.CellFontFaces.set(1, 1, "<b>"); }, "",
     "<TD><FONT FACE=\"&lt;b&gt;\"></FONT></TD>", "<td><font face=\"&lt;b&gt;\"></font></td>"},
    {"an image tag in the text keeps its case", [](TableModel &m) { m.CellAligns.set(1, 1, "Left"); },
     "<IMG SRC=\"pics/Logo.gif\" />", "<TD ALIGN=\"Left\"><IMG SRC=\"pics/Logo.gif\" /></TD>",
     "<td align=\"left\"><IMG SRC=\"pics/Logo.gif\" /></td>"},
};

// A fresh Fixture per case keeps one case's arrays from reaching the next.
TEST(TableHtml, WritesEachCellInBothTagCases) {
    for (const CellCase &c : kCellCases) {
        Fixture f(1, 1);
        c.set(*f.model);
        f.texts[{1, 1}] = c.text;
        EXPECT_EQ(f.html(true), oneRow("<TABLE>", {c.upperLine})) << c.what;
        EXPECT_EQ(f.html(false), oneRow("<table>", {c.lowerLine}, false)) << c.what;
    }
}

// ---- Rows, spans and the table's own attributes ----

TEST(TableHtml, WritesEveryRowAndEveryCellEvenUnderASpan) {
    // A 2 x 3 table where (1, 1) spans two columns and (1, 3) spans two rows; all six cells are
    // still written, so the spans do not hide the cells they cover.
    Fixture f(2, 3);
    f.model->CellColSpans.set(1, 1, "2");
    f.model->CellRowSpans.set(1, 3, "2");
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            f.texts[{r, c}] = QString::number(r) + QString::number(c);
    EXPECT_EQ(f.html(true),
              "<TABLE>\r\n"
              "\t<TR>\r\n"
              "\t\t<TD COLSPAN=\"2\">11</TD>\r\n"
              "\t\t<TD>12</TD>\r\n"
              "\t\t<TD ROWSPAN=\"2\">13</TD>\r\n"
              "</TR>\r\n"
              "\t<TR>\r\n"
              "\t\t<TD>21</TD>\r\n"
              "\t\t<TD>22</TD>\r\n"
              "\t\t<TD>23</TD>\r\n"
              "</TR>\r\n"
              "</TABLE>");
}

// Row 0, column 0 and (2, 2) lie outside the 1 x 1 table, so none of these bgcolor entries may
// reach the output; only cell (1, 1) is written.
TEST(TableHtml, EntriesOutsideTheTableNeverReachTheHtml) {
    Fixture f(1, 1);
    f.model->CellBgColors.set(0, 0, "FF0000");
    f.model->CellBgColors.set(0, 1, "FF0000");
    f.model->CellBgColors.set(1, 0, "FF0000");
    f.model->CellBgColors.set(2, 2, "FF0000");
    f.texts[{1, 1}] = "x";
    EXPECT_EQ(f.html(true), oneRow("<TABLE>", {"<TD>x</TD>"}));
}

// The table strings are stored with their leading blank, so they can be joined straight onto
// "<TABLE".
void setTableStrings(TableModel &m) {
    m.TableBorderAttribute = " BORDER=\"2\"";
    m.TableCellSpacingAttribute = " CELLSPACING=\"3\"";
    m.TableCellPaddingAttribute = " CELLPADDING=\"4\"";
    m.TableWidthAttribute = " WIDTH=\"80%\"";
    m.TableHeightAttribute = " HEIGHT=\"200\"";
    m.TableBgColorAttribute = " BGCOLOR=\"#FFCC00\"";
    m.TableBorderColorAttribute = " BORDERCOLOR=\"#808080\"";
    m.TableBorderColorLightAttribute = " BORDERCOLORLIGHT=\"#C0C0C0\"";
    m.TableBorderColorDarkAttribute = " BORDERCOLORDARK=\"#000080\"";
    m.TableCaption = "\r\n<CAPTION ALIGN=\"Top\">Q1 Sales</CAPTION>";
}

// Expects the strings in the order border, spacing, padding, width, height, bgcolor, border
// colours light then dark, with the caption after the start tag's closing > and its own leading CR
// LF.
TEST(TableHtml, TheStartTagCarriesTheTableStringsInTheirOrderAndTheCaptionOnItsOwnLine) {
    Fixture f(1, 1);
    setTableStrings(*f.model);
    EXPECT_EQ(f.html(true), oneRow("<TABLE BORDER=\"2\" CELLSPACING=\"3\" CELLPADDING=\"4\" WIDTH=\"80%\" HEIGHT=\"200\" "
                                   "BGCOLOR=\"#FFCC00\" BORDERCOLOR=\"#808080\" BORDERCOLORLIGHT=\"#C0C0C0\" "
                                   "BORDERCOLORDARK=\"#000080\">\r\n<CAPTION ALIGN=\"Top\">Q1 Sales</CAPTION>",
                                   {"<TD></TD>"}));
    // Lower case: the names lower-cased, the values (colours the user typed or picked) and the caption as stored.
    EXPECT_EQ(f.html(false), oneRow("<table border=\"2\" cellspacing=\"3\" cellpadding=\"4\" width=\"80%\" height=\"200\" "
                                    "bgcolor=\"#FFCC00\" bordercolor=\"#808080\" bordercolorlight=\"#C0C0C0\" "
                                    "bordercolordark=\"#000080\">\r\n<CAPTION ALIGN=\"Top\">Q1 Sales</CAPTION>",
                                    {"<td></td>"}, false));
}

// A bare " BORDER" with no value is lower-cased to " border" like the valued strings.
TEST(TableHtml, TheBareBorderIsLowerCasedWithTheOtherTableAttributes) {
    Fixture f(1, 1);
    f.model->TableBorderAttribute = " BORDER";
    EXPECT_EQ(f.html(false), oneRow("<table border>", {"<td></td>"}, false));
}

// With no rows no <TR> is written, only the start and end tags joined by CR LF.
TEST(TableHtml, ATableWithoutRowsIsJustItsTags) {
    Fixture f(0, 0);
    EXPECT_EQ(f.html(true), "<TABLE>\r\n</TABLE>");
}

// ---- Preview ----

TEST(TableHtml, PreviewWritesCellValuesBareAndTheTableStringsAsStored) {
    // The preview writes the table strings and caption unchanged, whatever the tag case, while its
    // cell values are written bare where possible.
    Fixture f(1, 2);
    setTableStrings(*f.model);
    f.model->TableCaption = "\r\n<caption align=\"top\">Q1</caption>";
    f.model->CellBgColors.set(1, 1, "FF0000");
    f.model->CellColSpans.set(1, 1, "2");
    f.model->CellAligns.set(1, 1, "Center");
    f.model->CellFontFaces.set(1, 1, "Arial");
    f.model->CellFontSizes.set(1, 1, "4");
    f.model->CellFontColors.set(1, 1, "0000FF");
    f.model->CellHeaderFlags.set(1, 2, "1");
    f.model->CellVAligns.set(1, 2, "top left");  // a blank would end a bare value: quoted
    f.texts[{1, 1}] = "a";
    f.texts[{1, 2}] = "b";
    // The font face is quoted here even though Arial alone would need no quotes, while SIZE=4 and
    // COLOR=0000FF stay bare and get no #.
    EXPECT_EQ(f.preview(),
              "<TABLE BORDER=\"2\" CELLSPACING=\"3\" CELLPADDING=\"4\" WIDTH=\"80%\" HEIGHT=\"200\" BGCOLOR=\"#FFCC00\" "
              "BORDERCOLOR=\"#808080\" BORDERCOLORLIGHT=\"#C0C0C0\" BORDERCOLORDARK=\"#000080\">\r\n"
              "<caption align=\"top\">Q1</caption>\r\n"
              "\t<TR>\r\n"
              "\t\t<TD COLSPAN=2 ALIGN=Center BGCOLOR=FF0000><FONT FACE=\"Arial\" SIZE=4 COLOR=0000FF>a</FONT></TD>\r\n"
              "\t\t<TH VALIGN=\"top left\">b</TH>\r\n"
              "</TR>\r\n"
              "</TABLE>");
}

// Each value goes through ALIGN of a 1 x 1 preview: digits, %, - and . stay bare; >, ", + and a
// blank make it quoted, with > and " escaped.
TEST(TableHtml, PreviewQuotesOnlyValuesThatWouldBreakTheTag) {
    struct Case { const char *value, *written; };
    const Case cases[] = {{"FF0000", "FF0000"}, {"50%", "50%"}, {"-1", "-1"}, {"1.5", "1.5"},
                          {"a>b", "\"a&gt;b\""}, {"a\"b", "\"a&quot;b\""}, {"+1", "\"+1\""}, {"x y", "\"x y\""}};
    for (const Case &c : cases) {
        Fixture f(1, 1);
        f.model->CellAligns.set(1, 1, c.value);
        EXPECT_EQ(f.preview(), oneRow("<TABLE>", {QString("<TD ALIGN=") + c.written + "></TD>"})) << c.value;
    }
}

}

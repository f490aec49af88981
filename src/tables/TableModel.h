#pragma once
#include <QString>
#include <vector>

// The table under construction, shared by the size dialog, the grid editor and the cell
// properties dialog. The cell texts are not here: they live only in the grid editor's grid.

// Largest table, in rows and in columns.
constexpr int kMaxTableSize = 100;

// One text per cell of the largest table, indexed (row, column) from 0 to 100; index 0 belongs to
// the grid's number row or column and never reaches the HTML. Entries outside the table read ""
// and ignore writes.
class CellArray {
public:
    const QString &at(int row, int column) const;
    void set(int row, int column, const QString &value);
    // Every entry back to "".
    void erase();
    // Entries of rows past `rows` and of columns past `columns` back to "".
    void eraseOutside(int rows, int columns);

private:
    static constexpr int kSide = kMaxTableSize + 1;
    static bool inside(int row, int column) { return row >= 0 && row < kSide && column >= 0 && column < kSide; }
    std::vector<QString> values;  // empty until the first entry is set
};

struct TableModel {
    // While the size dialog hands over: the count plus one (the grid's own count, number row or
    // column included). While the grid editor is open and after it: the table's count.
    int TableRows = 0;
    int TableColumns = 0;

    // Each empty or one whole attribute with its leading blank, ready to follow "<TABLE" in this order.
    QString TableBorderAttribute;
    QString TableCellSpacingAttribute;
    QString TableCellPaddingAttribute;
    QString TableWidthAttribute;
    QString TableHeightAttribute;
    QString TableBgColorAttribute;
    QString TableBorderColorAttribute;
    QString TableBorderColorLightAttribute;
    QString TableBorderColorDarkAttribute;
    // The whole caption element led by CR LF, written right after the start tag; or "".
    QString TableCaption;
    // " ALIGN=" with "Top" or "Bottom" quoted, or ""; used only while building TableCaption.
    QString TableCaptionAlign;

    // Per cell, as the user's controls held them; colours are RRGGBB without "#".
    CellArray CellColSpans;
    CellArray CellRowSpans;
    CellArray CellAligns;
    CellArray CellVAligns;
    CellArray CellBgColors;
    CellArray CellBorderColors;
    CellArray CellBorderColorLights;
    CellArray CellBorderColorDarks;
    // "1" when the cell was last marked a header cell (TH), "0" when unmarked, "" before either.
    CellArray CellHeaderFlags;
    CellArray CellFontFaces;
    CellArray CellFontSizes;
    CellArray CellFontColors;  // up to six hexadecimal digits without "#"

    // The spans, alignments, colours and header marks (Done empties these before closing).
    void eraseCellAttributes();
    // All twelve arrays (the grid editor closing).
    void eraseCellArrays();
    // All twelve arrays outside a table of `rows` by `columns`: a shrink loses what the removed
    // cells held, so growing again starts them fresh.
    void eraseCellsOutside(int rows, int columns);
};

// The one table model of the program.
TableModel &tableModel();
// Tests start from the state at program start: counts 0, every string and entry empty.
void resetTableModelForTest();

#pragma once
#include <QTableWidget>

// The grid of the table editor. Its counts include a number row and a number column (grid row 0
// and column 0, shown as the headers), so grid row r and column c, from 1, hold table cell (r, c).
// The grid is never edited in place.
class TableGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TableGrid(QWidget *parent = nullptr);

    // Counts with the number row and column.
    int Rows() const { return rowCount() + 1; }
    int Cols() const { return columnCount() + 1; }
    // Drops or adds table rows or columns at the end; new ones are empty and take the size of
    // the others.
    void setRows(int rows);
    void setCols(int cols);
    // The current cell, from 1.
    int Row() const { return currentRow() + 1; }
    int Col() const { return currentColumn() + 1; }
    // Makes a cell current and the only one selected.
    void setCurrentCellAt(int row, int col);

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);
    // The row and column numbers in the number column and row.
    void numberHeaders();

    // A rectangle of cells, from 1.
    struct Range {
        int startRow = 1, endRow = 1, startCol = 1, endCol = 1;
        bool single() const { return startRow == endRow && startCol == endCol; }
    };
    // The selection; the current cell when nothing is selected.
    Range selection() const;
    // Where per-cell settings go: the current cell when one cell is selected, else the selection.
    Range targetCells() const;

    // Heights and widths in twips of every table row or column; the number row and column keep theirs.
    void setTableRowHeights(int twips);
    void setTableColumnWidths(int twips);
    int rowHeightTwips(int row) const;
    int colWidthTwips(int col) const;
};

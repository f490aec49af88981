/*
 * Wraps QTableWidget as a grid addressed from 1: row and column indices 1 up to Rows() - 1 and
 * Cols() - 1 map to widget rows and columns 0 onward, index 0 being the number header. Cells are
 * never edited in place; text goes in through setCellText, and sizes come in twips, converted to
 * pixels and applied to every row or column at once.
 */
#include "tables/TableGrid.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/ProgramFolder.h"

TableGrid::TableGrid(QWidget *parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(true);
    // Rows and columns may be made as small as the scroll bars allow.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TableGrid::setRows(int rows) {
    // New rows copy the first row's height, or the header's default when the grid was empty;
    // shrinking keeps the remaining heights.
    const int size = rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
    const int before = rowCount();
    // A count of 1 or less leaves no rows.
    setRowCount(std::max(0, rows - 1));
    for (int r = before; r < rowCount(); ++r)
        setRowHeight(r, size);
}

void TableGrid::setCols(int cols) {
    const int size = columnCount() > 0 ? columnWidth(0) : horizontalHeader()->defaultSectionSize();
    const int before = columnCount();
    setColumnCount(std::max(0, cols - 1));
    for (int c = before; c < columnCount(); ++c)
        setColumnWidth(c, size);
}

void TableGrid::setCurrentCellAt(int row, int col) {
    // Indices outside the table are ignored, so a move past the last row or column does nothing.
    if (row >= 1 && row < Rows() && col >= 1 && col < Cols())
        setCurrentCell(row - 1, col - 1, QItemSelectionModel::ClearAndSelect);
}

QString TableGrid::cellText(int row, int col) const {
    const QTableWidgetItem *i = item(row - 1, col - 1);
    return i ? i->text() : QString();
}

void TableGrid::setCellText(int row, int col, const QString &text) {
    if (row < 1 || row >= Rows() || col < 1 || col >= Cols())
        return;
    if (QTableWidgetItem *i = item(row - 1, col - 1))
        i->setText(text);
    else
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
}

void TableGrid::numberHeaders() {
    QStringList rows, cols;
    for (int r = 1; r < Rows(); ++r)
        rows << QString::number(r);
    for (int c = 1; c < Cols(); ++c)
        cols << QString::number(c);
    setVerticalHeaderLabels(rows);
    setHorizontalHeaderLabels(cols);
}

TableGrid::Range TableGrid::selection() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return {Row(), Row(), Col(), Col()};
    // The bounding box of every selected range, in 1-based indices; with nothing selected, the
    // current cell.
    Range r{ranges[0].topRow() + 1, ranges[0].bottomRow() + 1, ranges[0].leftColumn() + 1, ranges[0].rightColumn() + 1};
    for (const QTableWidgetSelectionRange &s : ranges) {
        r.startRow = std::min(r.startRow, s.topRow() + 1);
        r.endRow = std::max(r.endRow, s.bottomRow() + 1);
        r.startCol = std::min(r.startCol, s.leftColumn() + 1);
        r.endCol = std::max(r.endCol, s.rightColumn() + 1);
    }
    return r;
}

TableGrid::Range TableGrid::targetCells() const {
    const Range s = selection();
    // A single selected cell stands for the current cell.
    return s.single() ? Range{Row(), Row(), Col(), Col()} : s;
}

void TableGrid::setTableRowHeights(int twips) {
    const int px = twipsToPixelsY(twips);
    // The default size also applies to rows that setRows adds to an empty grid.
    verticalHeader()->setDefaultSectionSize(px);
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, px);
}

void TableGrid::setTableColumnWidths(int twips) {
    const int px = twipsToPixelsX(twips);
    horizontalHeader()->setDefaultSectionSize(px);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, px);
}

// Pixels back to twips, for a 1-based row or column.
int TableGrid::rowHeightTwips(int row) const { return pixelsToTwipsY(rowHeight(row - 1)); }

int TableGrid::colWidthTwips(int col) const { return pixelsToTwipsX(columnWidth(col - 1)); }

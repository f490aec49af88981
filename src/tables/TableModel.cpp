/*
 * Keeps per-cell settings in flat arrays of 101 by 101 strings, each allocated only on its first
 * write, and lets the one shared table model erase them in groups. The nine attribute arrays and
 * the three font arrays are visited through two helpers, so erasing the attributes leaves the font
 * settings, while erasing all or trimming to a size covers all twelve.
 */
#include "tables/TableModel.h"

// An index off the grid, or an array never written, reads a static empty string; otherwise row 2,
// column 3 sits at 2 * 101 + 3 = 205.
const QString &CellArray::at(int row, int column) const {
    static const QString empty;
    return inside(row, column) && !values.empty() ? values[size_t(row) * kSide + column] : empty;
}

void CellArray::set(int row, int column, const QString &value) {
    if (!inside(row, column))
        return;
    // Most arrays of a table stay empty: they take room only once something is set.
    if (values.empty())
        values.resize(size_t(kSide) * kSide);
    values[size_t(row) * kSide + column] = value;
}

void CellArray::erase() { values.clear(); }

// Keeps the allocation and clears entries one by one; row 0 and column 0 always stay. With rows 3
// and columns 2, entries (4, 1) and (3, 5) are cleared and (3, 2) stays.
void CellArray::eraseOutside(int rows, int columns) {
    if (values.empty())
        return;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (r > rows || c > columns)
                values[size_t(r) * kSide + c].clear();
}

namespace {
template <class F>
void forEachAttributeArray(TableModel &m, F f) {
    // The font arrays are left out here, so eraseCellAttributes keeps the font settings.
    for (CellArray *a : {&m.CellColSpans, &m.CellRowSpans, &m.CellAligns, &m.CellVAligns, &m.CellBgColors,
                         &m.CellBorderColors, &m.CellBorderColorLights, &m.CellBorderColorDarks, &m.CellHeaderFlags})
        f(*a);
}

template <class F>
void forEachArray(TableModel &m, F f) {
    forEachAttributeArray(m, f);
    for (CellArray *a : {&m.CellFontFaces, &m.CellFontSizes, &m.CellFontColors})
        f(*a);
}
}

void TableModel::eraseCellAttributes() {
    forEachAttributeArray(*this, [](CellArray &a) { a.erase(); });
}

void TableModel::eraseCellArrays() {
    forEachArray(*this, [](CellArray &a) { a.erase(); });
}

void TableModel::eraseCellsOutside(int rows, int columns) {
    forEachArray(*this, [rows, columns](CellArray &a) { a.eraseOutside(rows, columns); });
}

// Built on the first call and shared by every caller for the rest of the run.
TableModel &tableModel() {
    static TableModel model;
    return model;
}

void resetTableModelForTest() {
    TableModel &m = tableModel();
    m.eraseCellArrays();
    m.TableRows = m.TableColumns = 0;
    for (QString *s : {&m.TableBorderAttribute, &m.TableCellSpacingAttribute, &m.TableCellPaddingAttribute,
                       &m.TableWidthAttribute, &m.TableHeightAttribute, &m.TableBgColorAttribute,
                       &m.TableBorderColorAttribute, &m.TableBorderColorLightAttribute,
                       &m.TableBorderColorDarkAttribute, &m.TableCaption, &m.TableCaptionAlign})
        s->clear();
}

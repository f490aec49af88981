#pragma once
#include <QString>
#include <functional>

struct TableModel;

// The TABLE element of the table model, with the cell texts read through `text` (row and
// column from 1). Every cell is written, also a cell that another cell's span covers.

using CellTextReader = std::function<QString(int row, int column)>;

// What Done inserts. Upper case: tags, attribute names and values as stored. Lower case: tags
// and attribute names lower-cased with the table-level values and the cells' keyword, span,
// size and colour values; a font face, the caption and the cell texts stay as typed. Values
// stand in double quotes, colours led by "#". No line break after "</TABLE>".
QString tableHtml(const TableModel &model, const CellTextReader &text, bool upperCase);

// The preview page's text: upper case always, the table-level strings as stored, and the cell
// values bare (no quotes, no "#") except the font face; a bare value holding anything but
// letters, digits and . - % # is quoted all the same, so it cannot break the tag.
QString tablePreviewHtml(const TableModel &model, const CellTextReader &text);

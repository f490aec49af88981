#pragma once
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

// The three character pictures of the special characters window. Each page is a stack of rows
// (bands of y) with their own cell edges in x, in the picture's pixel coordinates. A cell covers
// left <= x < right and top <= y < bottom, except that an edge at 0 is excluded: a release
// exactly on the picture's left or top border hits nothing.
enum SpecialCharacterPage { VowelsPage = 0, VariousPage = 1, MathPage = 2 };

struct SpecialCharacterCell {
    QRectF area;
    QString html;   // what a click inserts; empty for a cell that inserts nothing
    QString glyph;  // what the picture shows in the cell
};

// The text that a release at (x, y) on `page` inserts: empty outside every cell and on a blank
// cell. The first row holding y decides, then the first cell of that row holding x.
QString specialCharacterAt(int page, double x, double y);

// The cells of a page that show a glyph, for drawing the picture.
QList<SpecialCharacterCell> specialCharacterCells(int page);

// The size of a page's picture in pixels.
QSize specialCharacterPictureSize(int page);

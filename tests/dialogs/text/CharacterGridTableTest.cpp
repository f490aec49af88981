/*
 * Checks hit-testing on the special character pictures. specialCharacterAt maps a point on a
 * page's picture to the HTML of the cell there, or to an empty string on a border, a blank cell, a
 * set symbol or past a row's end. A second test walks every cell that specialCharacterCells lists.
 * Each cell must lie inside specialCharacterPictureSize, and its centre must hit its own HTML, so
 * the drawn grid and the hit table agree.
 */
#include <gtest/gtest.h>

#include "dialogs/text/CharacterGridTable.h"
#include "support/QStringPrinting.h"

namespace {
// Letters on the math page are Symbol-font letters wrapped in a FONT tag, as this first one shows.
const char *const kSymbolA = "<FONT FACE=\"Symbol\">A</FONT>";

// A page, a point on its picture and the HTML that point should insert.
struct HitCase {
    int page;
    double x, y;
    const char *expected;
};
}

TEST(CharacterGridTable, HitsTheCellsAtTheirBoundaries) {
    const HitCase cases[] = {
        {VowelsPage, 10, 10, "&Agrave;"},
        {VowelsPage, 0, 10, ""},            // the left border belongs to no cell
        {VowelsPage, 10, 0, ""},            // nor does the top border
        {VowelsPage, 0.5, 0.5, "&Agrave;"},
        {VowelsPage, 36.9, 10, "&Agrave;"},
        {VowelsPage, 37, 10, "&Aacute;"},   // an edge belongs to the cell on its right
        {VowelsPage, 10, 27.9, "&Agrave;"},
        {VowelsPage, 10, 28, "&agrave;"},   // and to the row below it
        {VowelsPage, 266.9, 10, "&AElig;"},
        {VowelsPage, 267, 10, ""},          // right of row 1's last cell
        {VowelsPage, 299, 60, "&Iuml;"},
        {VowelsPage, 379.9, 110, "&Yacute;"},
        {VowelsPage, 380, 110, ""},
        {VowelsPage, 414.9, 149.9, "&yuml;"},
        {VowelsPage, 10, 150, ""},          // below the last row
        {VariousPage, 10, 10, "&#185;"},
        {VariousPage, 280.9, 22.9, "&#153;"},
        {VariousPage, 160, 30, ""},         // a blank cell in row 2
        {VariousPage, 153, 30, ""},
        {VariousPage, 152.9, 30, "&#187;"},
        {VariousPage, 179, 30, "&#166;"},
        {VariousPage, 140, 60, "&quot;"},
        {VariousPage, 240, 60, "&amp;"},
        {VariousPage, 60, 80, "&Oslash;"},
        {VariousPage, 140, 80, "&szlig;"},
        {VariousPage, 140, 100, ""},
        {VariousPage, 10, 127, ""},
        {MathPage, 10, 10, kSymbolA},
        {MathPage, 167.5, 10, "<FONT FACE=\"Symbol\">F</FONT>"},
        {MathPage, 168, 10, "<FONT FACE=\"Symbol\">G</FONT>"},
        {MathPage, 359.9, 55.9, "<FONT FACE=\"Symbol\">Z</FONT>"},
        {MathPage, 360, 40, ""},
        {MathPage, 312.9, 60, "<FONT FACE=\"Symbol\">m</FONT>"},
        {MathPage, 313, 60, ""},
        {MathPage, 329.9, 90, "<FONT FACE=\"Symbol\">z</FONT>"},
        {MathPage, 100, 120, ""},           // the set symbols insert nothing
        {MathPage, 201.9, 120, ""},
        {MathPage, 202, 120, "&equiv;"},
        {MathPage, 229, 120, "&nequiv;"},
        {MathPage, 257, 120, ""},
        {MathPage, 10, 140, "&lt;"},
        {MathPage, 159.9, 159.9, "&infin;"},
        {MathPage, 10, 160, ""},
    };
    // The message names the page and point, since the same expected string appears in several
    // cases.
    for (const auto &c : cases)
        EXPECT_EQ(specialCharacterAt(c.page, c.x, c.y), QString::fromUtf8(c.expected))
            << "page " << c.page << " at " << c.x << "," << c.y;
}

TEST(CharacterGridTable, EveryDrawnCellInsertsWhatItsCentreHits) {
    for (int page : {VowelsPage, VariousPage, MathPage}) {
        const QRectF picture(QPointF(0, 0), specialCharacterPictureSize(page));
        for (const SpecialCharacterCell &cell : specialCharacterCells(page)) {
            // The whole cell area must fit inside the picture, not just its centre.
            EXPECT_TRUE(picture.contains(cell.area)) << cell.glyph.toStdString();
            const QPointF c = cell.area.center();
            // The glyph names the failing cell in the message.
            EXPECT_EQ(specialCharacterAt(page, c.x(), c.y()), cell.html) << cell.glyph.toStdString();
        }
    }
}

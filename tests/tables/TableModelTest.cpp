/*
 * Checks CellArray's bounds and the TableModel calls that clear its per-cell arrays. CellArray
 * reads empty for any unset or refused index, which lets each test check clearing with at(...) ==
 * "". setEveryArray puts "v" into all twelve arrays at one cell, and each test then checks which
 * arrays eraseCellAttributes, eraseCellArrays and eraseCellsOutside clear.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tables/TableModel.h"

namespace {

// Indexes 0 to 100 are stored, 0 included; a set at 101 or -1 is dropped, and reading there gives
// "" instead of failing.
TEST(CellArray, ReadsEmptyUntilSetAndIgnoresIndexesOutsideTheLargestTable) {
    CellArray a;
    EXPECT_EQ(a.at(1, 1), "");
    a.set(100, 100, "x");
    a.set(0, 0, "header");
    a.set(101, 1, "lost");
    a.set(1, -1, "lost");
    EXPECT_EQ(a.at(100, 100), "x");
    EXPECT_EQ(a.at(0, 0), "header");
    EXPECT_EQ(a.at(101, 1), "");
    EXPECT_EQ(a.at(1, -1), "");
}

// The twelve arrays: nine cell attributes followed by the three font arrays.
void setEveryArray(TableModel &m, int r, int c) {
    for (CellArray *a : {&m.CellColSpans, &m.CellRowSpans, &m.CellAligns, &m.CellVAligns, &m.CellBgColors,
                         &m.CellBorderColors, &m.CellBorderColorLights, &m.CellBorderColorDarks, &m.CellHeaderFlags,
                         &m.CellFontFaces, &m.CellFontSizes, &m.CellFontColors})
        a->set(r, c, "v");
}

TEST(TableModel, DoneKeepsOnlyTheFontsAndClosingErasesEverything) {
    auto m = std::make_unique<TableModel>();
    setEveryArray(*m, 3, 4);
    // eraseCellAttributes clears the nine attribute arrays and keeps the three font arrays;
    // eraseCellArrays then clears the fonts too.
    m->eraseCellAttributes();
    for (const CellArray *a : {&m->CellColSpans, &m->CellRowSpans, &m->CellAligns, &m->CellVAligns, &m->CellBgColors,
                               &m->CellBorderColors, &m->CellBorderColorLights, &m->CellBorderColorDarks,
                               &m->CellHeaderFlags})
        EXPECT_EQ(a->at(3, 4), "");
    EXPECT_EQ(m->CellFontFaces.at(3, 4), "v");
    EXPECT_EQ(m->CellFontSizes.at(3, 4), "v");
    EXPECT_EQ(m->CellFontColors.at(3, 4), "v");
    m->eraseCellArrays();
    EXPECT_EQ(m->CellFontFaces.at(3, 4), "");
    EXPECT_EQ(m->CellFontSizes.at(3, 4), "");
    EXPECT_EQ(m->CellFontColors.at(3, 4), "");
}

TEST(TableModel, AShrinkErasesTheRemovedRowsAndColumnsOnly) {
    auto m = std::make_unique<TableModel>();
    setEveryArray(*m, 3, 3);
    setEveryArray(*m, 4, 1);
    setEveryArray(*m, 1, 4);
    setEveryArray(*m, 100, 100);
    // With bounds 3 x 3, cell (3, 3) keeps its values in attribute and font arrays alike, while
    // (4, 1), (1, 4) and (100, 100) are cleared, so a cell is erased when its row or its column
    // lies past the bound.
    m->eraseCellsOutside(3, 3);
    EXPECT_EQ(m->CellBgColors.at(3, 3), "v");
    EXPECT_EQ(m->CellFontFaces.at(3, 3), "v");
    for (const auto &[r, c] : {std::pair{4, 1}, std::pair{1, 4}, std::pair{100, 100}}) {
        EXPECT_EQ(m->CellBgColors.at(r, c), "");
        EXPECT_EQ(m->CellHeaderFlags.at(r, c), "");
        EXPECT_EQ(m->CellFontColors.at(r, c), "");
    }
}

}

/*
 * Drives the table-properties dialog, frmTableChange, over a live HTMLTable editor whose cells
 * read their own row and column (row 2, column 3 holds "23"). EditorTest sets the program-wide
 * table model's counts, opens the editor and offers select() and open(), so each test picks cells,
 * opens the dialog on the grid, fills its boxes and presses OK. The tests then check the model's
 * per-cell maps and the grid. They cover loading one cell's values, writing only the fields the
 * user touched, colour swatches, span limits, growing and shrinking with their prompts, refused
 * sizes and closing without OK.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "platform/UpDown.h"
#include "services/ColorSwatchLabel.h"
#include "tables/frmTableChange.h"
#include "tables/HTMLTable.h"
#include "tables/TableFixture.h"

namespace {

// A table editor open on a table of `rows` by `columns` whose cells hold their row and column.
struct EditorTest : TableTest {
    // The model keeps each count one above the table's size, so a 5 by 5 table is stored as 6 and
    // 6; the dialog shows 5.
    EditorTest(int rows, int columns) {
        tableModel().TableRows = rows + 1;
        tableModel().TableColumns = columns + 1;
        editor = std::make_unique<HTMLTable>();
        editor->show();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                editor->Grid1->setCellText(r, c, QString::number(r) + QString::number(c));
        // The current cell starts at the top-left, so a test that selects nothing edits cell 1,1.
        editor->Grid1->setCurrentCellAt(1, 1);
    }
    TableGrid *grid() const { return editor->Grid1; }
    void select(int r1, int c1, int r2, int c2) const {
        grid()->setCurrentCellAt(r1, c1);
        // setCurrentCellAt counts from 1, while QTableWidgetSelectionRange counts from 0, hence
        // the minus ones.
        grid()->setRangeSelected(QTableWidgetSelectionRange(r1 - 1, c1 - 1, r2 - 1, c2 - 1), true);
    }
    std::unique_ptr<frmTableChange> open() const {
        auto d = std::make_unique<frmTableChange>(grid(), editor.get());
        d->show();
        return d;
    }
    std::unique_ptr<HTMLTable> editor;
};

// The swatch shows its colour as the palette's Window colour; an empty box leaves it grey,
// 192,192,192.
QColor swatchColour(const ColorSwatchLabel *l) { return l->palette().color(QPalette::Window); }

// ---- Loading ----

TEST(frmTableChange, OpensWithTheSingleCellsValuesAndWritesThemBackUnchanged) {
    EditorTest t(5, 5);
    TableModel &m = tableModel();
    m.TableBorderAttribute = " BORDER=\"1\"";
    // Only cell 2,3 gets values, which the dialog must load because it is the current cell.
    m.CellRowSpans.set(2, 3, "3");
    m.CellBgColors.set(2, 3, "FFCC00");
    m.CellAligns.set(2, 3, "Center");
    m.CellBorderColorDarks.set(2, 3, "000080");
    t.grid()->setCurrentCellAt(2, 3);
    auto d = t.open();
    EXPECT_EQ(d->windowTitle(), "Change Table properties");
    EXPECT_EQ(d->txtRowSpan->text(), "3");
    // A span never set opens as an empty box, not as 0 or 1.
    EXPECT_EQ(d->txtColSpan->text(), "");
    EXPECT_EQ(d->txtBackgroundColor->text(), "FFCC00");
    EXPECT_EQ(swatchColour(d->lblBackgroundColor), QColor(0xFF, 0xCC, 0x00));
    EXPECT_EQ(d->cmbHorizAlign->currentText(), "Center");
    EXPECT_EQ(d->txtBorderShadow->text(), "000080");
    EXPECT_EQ(swatchColour(d->lblBorderColor), QColor(192, 192, 192));
    // The size boxes show the table's size, one below the stored counts.
    EXPECT_EQ(d->txtRow->text(), "5");
    EXPECT_EQ(d->txtCol->text(), "5");
    EXPECT_EQ(d->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(d->focusWidget(), d->txtRowSpan);
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    // OK with nothing touched writes the loaded values back as they were.
    EXPECT_EQ(m.CellRowSpans.at(2, 3), "3");
    EXPECT_EQ(m.CellColSpans.at(2, 3), "");
    EXPECT_EQ(m.CellBgColors.at(2, 3), "FFCC00");
    EXPECT_EQ(m.CellAligns.at(2, 3), "Center");
    EXPECT_EQ(m.CellBorderColorDarks.at(2, 3), "000080");
}

// "0" and "x" both open as empty boxes, but since neither box was touched, OK leaves the stored
// text as it was.
TEST(frmTableChange, ASpanReadingZeroOpensEmptyAndIsLeftAlone) {
    EditorTest t(3, 3);
    tableModel().CellRowSpans.set(1, 1, "0");
    tableModel().CellColSpans.set(1, 1, "x");
    auto d = t.open();
    EXPECT_EQ(d->txtRowSpan->text(), "");
    EXPECT_EQ(d->txtColSpan->text(), "");
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_EQ(tableModel().CellRowSpans.at(1, 1), "0");
    EXPECT_EQ(tableModel().CellColSpans.at(1, 1), "x");
}

TEST(frmTableChange, BorderColoursAreUsableOnlyWhenTheTableHasABorder) {
    // Runs once without a border and once with a bare BORDER; the three border-colour boxes and
    // their swatches are enabled only in the second run, while the background colour stays enabled
    // in both.
    for (const char *border : {"", " BORDER"}) {
        EditorTest t(1, 1);
        tableModel().TableBorderAttribute = border;
        auto d = t.open();
        const bool on = *border != '\0';
        for (QWidget *w : std::initializer_list<QWidget *>{d->txtBorderColor, d->txtBorderHighlight, d->txtBorderShadow,
                                                           d->lblBorderColor, d->lblBorderHighlight, d->lblBorderShadow})
            EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
        EXPECT_TRUE(d->txtBackgroundColor->isEnabled());
    }
}

// ---- Writing the changed fields ----

TEST(frmTableChange, ABlockGetsOnlyTheFieldsTheUserChanged) {
    EditorTest t(4, 4);
    TableModel &m = tableModel();
    m.CellAligns.set(2, 2, "Right");
    m.CellRowSpans.set(3, 3, "2");
    // A two-by-three block whose cells disagree, so the span and alignment boxes open empty.
    t.select(2, 2, 3, 4);
    auto d = t.open();
    EXPECT_EQ(d->txtRowSpan->text(), "");
    EXPECT_EQ(d->cmbHorizAlign->currentText(), "");
    type(*d, "txtBackgroundColor", "00FF00");
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    // Only the six cells of the block get the typed background; the alignment and span stored
    // inside it stay, since those boxes were not touched.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(m.CellBgColors.at(r, c), r >= 2 && r <= 3 && c >= 2 ? "00FF00" : "") << r << c;
    EXPECT_EQ(m.CellAligns.at(2, 2), "Right");
    EXPECT_EQ(m.CellRowSpans.at(3, 3), "2");
}

// A click alone marks the span box as changed, so OK writes its empty text over both spans in the
// block.
TEST(frmTableChange, AClickIntoASpanBoxMarksItSoOkEmptiesTheSpans) {
    EditorTest t(3, 3);
    TableModel &m = tableModel();
    m.CellRowSpans.set(1, 1, "2");
    m.CellRowSpans.set(2, 2, "2");
    t.select(1, 1, 2, 3);
    auto d = t.open();
    QTest::mouseClick(d->txtRowSpan, Qt::LeftButton);
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_EQ(m.CellRowSpans.at(1, 1), "");
    EXPECT_EQ(m.CellRowSpans.at(2, 2), "");
}

TEST(frmTableChange, AMarkStaysWhenTheTextIsDeletedAgain) {
    EditorTest t(2, 2);
    TableModel &m = tableModel();
    m.CellAligns.set(1, 1, "Center");
    m.CellAligns.set(1, 2, "Center");
    t.select(1, 1, 1, 2);
    auto d = t.open();
    // Index 0 is "Left"; choosing it marks the box even though its text is then emptied again.
    d->cmbHorizAlign->setCurrentIndex(0);
    EXPECT_EQ(d->cmbHorizAlign->currentText(), "Left");
    typeCombo(*d, "cmbHorizAlign", "");
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_EQ(m.CellAligns.at(1, 1), "");
    EXPECT_EQ(m.CellAligns.at(1, 2), "");
}

TEST(frmTableChange, ColourBoxesRecolourTheirSwatchesAndSwatchesRunTheColourDialog) {
    EditorTest t(1, 1);
    tableModel().CellBgColors.set(1, 1, "FF0000");
    auto d = t.open();
    type(*d, "txtBackgroundColor", "00FF00");
    // The swatch follows each edit of the colour box, and an empty box turns it back to grey.
    EXPECT_EQ(swatchColour(d->lblBackgroundColor), QColor(0, 255, 0));
    type(*d, "txtBackgroundColor", "");
    EXPECT_EQ(swatchColour(d->lblBackgroundColor), QColor(192, 192, 192));
    // The queued answer is taken by the next colour dialog; the second click finds none queued and
    // so is a cancelled dialog.
    t.dialogs.colorAnswers << QColor(0x11, 0x22, 0x33);
    emit d->lblBackgroundColor->clicked();
    EXPECT_EQ(d->txtBackgroundColor->text(), "112233");
    // The picked colour is written without a leading # and the focus moves to the box it filled.
    EXPECT_EQ(d->focusWidget(), d->txtBackgroundColor);
    emit d->lblBackgroundColor->clicked();  // cancelled
    EXPECT_EQ(d->txtBackgroundColor->text(), "112233");
    type(*d, "txtBackgroundColor", "");
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_EQ(tableModel().CellBgColors.at(1, 1), "");
}

TEST(frmTableChange, TheSpanArrowsStopAtTheTablesSize) {
    EditorTest t(3, 2);
    auto d = t.open();
    for (int i = 0; i < 5; ++i)
        d->UpDown2->stepBy(1);
    EXPECT_EQ(d->txtRowSpan->text(), "3");
    for (int i = 0; i < 5; ++i)
        d->UpDown1->stepBy(1);
    EXPECT_EQ(d->txtColSpan->text(), "2");
}

TEST(frmTableChange, ClickingATabPutsTheFocusIntoItsFirstBox) {
    EditorTest t(1, 1);
    auto d = t.open();
    d->TabStrip1->setCurrentIndex(1);
    // Each tab puts the focus into its first box: the size boxes on tab 1, the row span on tab 0.
    EXPECT_EQ(d->focusWidget(), d->txtRow);
    d->TabStrip1->setCurrentIndex(0);
    EXPECT_EQ(d->focusWidget(), d->txtRowSpan);
}

// ---- Spans against the table's size ----

TEST(frmTableChange, ASpanPastTheTablesSizeIsRefused) {
    // The rows and columns go to the size boxes; a span larger than the table's size, counted
    // after any resize, is refused.
    struct Case { const char *rowSpan, *colSpan, *rows; bool refused; };
    const Case cases[] = {
        {"6", "", "5", true},   {"", "4", "5", true},  {"5", "3", "5", false},
        {"x", "", "5", false},  // not a number: it reads 0 and passes
        {"6", "", "7", false},  // the resize comes first
    };
    for (const Case &c : cases) {
        EditorTest t(5, 3);
        auto d = t.open();
        type(*d, "txtRowSpan", c.rowSpan);
        type(*d, "txtColSpan", c.colSpan);
        type(*d, "txtRow", c.rows);
        // Switches to the size tab first, so a refusal can be seen bringing the first tab back.
        d->TabStrip1->setCurrentIndex(1);
        const bool accepted = clickAccepts(*d, "cmdOK");
        EXPECT_EQ(accepted, !c.refused) << c.rowSpan << c.colSpan << c.rows;
        if (c.refused) {
            EXPECT_EQ(t.messages.shown, QStringList{"Row or column span cannot be larger than the total number of "
                                                    "rows or columns in the table."});
            // A refusal writes nothing and returns to the row span box on the first tab.
            EXPECT_EQ(tableModel().CellRowSpans.at(1, 1), "");
            EXPECT_EQ(d->TabStrip1->currentIndex(), 0);
            EXPECT_EQ(d->focusWidget(), d->txtRowSpan);
        } else {
            EXPECT_EQ(tableModel().CellRowSpans.at(1, 1), c.rowSpan);
        }
    }
}

// ---- Resizing ----

const char *const kRowsQuestion = "The specified number of rows is smaller than the existing number of table rows.\r\n"
                                  "If you continue, you will lose the data contained in the removed rows.\r\n\r\n"
                                  "Do you wish to continue?";

// Growing from 5 by 2 to 7 by 3 needs no confirmation.
TEST(frmTableChange, GrowingAddsEmptyNumberedRowsWithoutAQuestion) {
    EditorTest t(5, 2);
    t.grid()->setCurrentCellAt(3, 2);
    auto d = t.open();
    type(*d, "txtRow", "7");
    type(*d, "txtCol", "3");
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_TRUE(t.messages.shown.isEmpty());
    EXPECT_EQ(tableModel().TableRows, 7);
    EXPECT_EQ(tableModel().TableColumns, 3);
    // The grid keeps a row above the cells, so 7 rows make 8, and each new row or column gets its
    // number as header text.
    EXPECT_EQ(t.grid()->Rows(), 8);
    EXPECT_EQ(t.grid()->verticalHeaderItem(6)->text(), "7");
    EXPECT_EQ(t.grid()->horizontalHeaderItem(2)->text(), "3");
    EXPECT_EQ(t.grid()->cellText(5, 2), "52");
    EXPECT_EQ(t.grid()->cellText(6, 1), "");
    EXPECT_EQ(t.grid()->cellText(7, 3), "");
    // New rows take the height of the first grid row, and the current cell goes back to 1,1 after
    // a resize.
    EXPECT_EQ(t.grid()->rowHeight(6), t.grid()->rowHeight(0));
    EXPECT_EQ(t.grid()->Row(), 1);
    EXPECT_EQ(t.grid()->Col(), 1);
}

TEST(frmTableChange, ShrinkingAsksFirstAndNoKeepsTheRows) {
    EditorTest t(5, 2);
    auto d = t.open();
    type(*d, "txtRow", "3");
    // No answers the question about removing rows, so the size stays and the row box returns to 5.
    t.messages.answers << Prompts::No;
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_EQ(t.messages.shown, QStringList{kRowsQuestion});
    EXPECT_EQ(d->txtRow->text(), "5");
    EXPECT_EQ(tableModel().TableRows, 5);
    EXPECT_EQ(t.grid()->cellText(5, 1), "51");
}

TEST(frmTableChange, AShrinkLosesTheRemovedCellsAndGrowingAgainStartsThemFresh) {
    EditorTest t(5, 4);
    TableModel &m = tableModel();
    m.CellBgColors.set(5, 1, "FF0000");
    m.CellHeaderFlags.set(4, 4, "1");
    m.CellFontFaces.set(2, 4, "Arial");
    m.CellAligns.set(2, 2, "Center");
    {
        auto d = t.open();
        type(*d, "txtRow", "3");
        type(*d, "txtCol", "3");
        // Rows and columns are confirmed separately, in that order, so two Yes answers are queued.
        t.messages.answers << Prompts::Yes << Prompts::Yes;
        EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
        EXPECT_EQ(t.messages.shown.size(), 2);
        EXPECT_EQ(t.messages.shown.value(1),
                  "The specified number of columns is smaller than the existing number of table columns.\r\n"
                  "If you continue, you will lose the data contained in the removed columns.\r\n\r\n"
                  "Do you wish to continue?");
    }
    EXPECT_EQ(m.TableRows, 3);
    EXPECT_EQ(m.TableColumns, 3);
    EXPECT_EQ(t.grid()->Rows(), 4);
    {
        auto d = t.open();
        type(*d, "txtRow", "5");
        type(*d, "txtCol", "4");
        EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    }
    // Cells that were cut off and then brought back by growing are empty in the grid and in every
    // per-cell map.
    EXPECT_EQ(t.grid()->cellText(5, 1), "");
    EXPECT_EQ(t.grid()->cellText(2, 4), "");
    EXPECT_EQ(m.CellBgColors.at(5, 1), "");
    EXPECT_EQ(m.CellHeaderFlags.at(4, 4), "");
    EXPECT_EQ(m.CellFontFaces.at(2, 4), "");
    EXPECT_EQ(m.CellAligns.at(2, 2), "Center");  // inside the table all the time
    EXPECT_EQ(t.grid()->cellText(2, 2), "22");
}

TEST(frmTableChange, SizesOutsideOneToAHundredAreRefusedAndTheRestStillApplies) {
    // Zero, over 100, letters, empty, negative and 0.5 are all refused with one message; both size
    // boxes go back to 5 and 3 and the valid column count is not applied either.
    for (const char *rows : {"0", "101", "abc", "", "-1", "0.5"}) {
        EditorTest t(5, 3);
        auto d = t.open();
        type(*d, "txtRow", rows);
        type(*d, "txtCol", "4");
        type(*d, "txtBackgroundColor", "FF0000");
        EXPECT_TRUE(clickAccepts(*d, "cmdOK")) << rows;
        EXPECT_EQ(t.messages.shown,
                  QStringList{"Enter a number between 1 and 100 for the number of table rows or columns."})
            << rows;
        EXPECT_EQ(d->txtRow->text(), "5") << rows;
        EXPECT_EQ(d->txtCol->text(), "3") << rows;
        EXPECT_EQ(tableModel().TableColumns, 3) << rows;
        // The grid still shows 3 columns plus its header column.
        EXPECT_EQ(t.grid()->Cols(), 4) << rows;
        // A refused size still lets the dialog close, and the background typed with it is written.
        EXPECT_EQ(tableModel().CellBgColors.at(1, 1), "FF0000") << rows;
    }
}

TEST(frmTableChange, AFractionalSizeStillRunsTheResize) {
    EditorTest t(5, 3);
    t.grid()->setCurrentCellAt(4, 2);
    auto d = t.open();
    // 5.4 passes the range check and runs the resize, but the table stays at 5 rows; as with any
    // resize, the current cell returns to 1,1.
    type(*d, "txtRow", "5.4");
    EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    EXPECT_TRUE(t.messages.shown.isEmpty());
    EXPECT_EQ(tableModel().TableRows, 5);
    EXPECT_EQ(t.grid()->Row(), 1);
    EXPECT_EQ(t.grid()->Col(), 1);
}

// Properties go to the cells selected when the dialog opened, even though a resize moves the
// current cell.
TEST(frmTableChange, PropertiesGoToTheCellsSelectedWhenTheDialogOpenedEvenAfterAResize) {
    EditorTest t(5, 5);
    TableModel &m = tableModel();
    t.grid()->setCurrentCellAt(3, 2);
    {
        auto d = t.open();
        type(*d, "txtRow", "7");
        type(*d, "txtBackgroundColor", "FF0000");
        EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    }
    EXPECT_EQ(m.CellBgColors.at(3, 2), "FF0000");
    EXPECT_EQ(m.CellBgColors.at(1, 1), "");
    // A block partly removed by a shrink: its cells that remain get the properties.
    t.select(2, 2, 4, 3);
    {
        auto d = t.open();
        type(*d, "txtRow", "3");
        typeCombo(*d, "cmbVertAlign", "Top");
        t.messages.answers << Prompts::Yes;
        EXPECT_TRUE(clickAccepts(*d, "cmdOK"));
    }
    EXPECT_EQ(m.CellVAligns.at(2, 2), "Top");
    EXPECT_EQ(m.CellVAligns.at(3, 3), "Top");
    EXPECT_EQ(m.CellVAligns.at(4, 3), "");
    EXPECT_EQ(m.CellVAligns.at(1, 1), "");
}

// Closing with the title-bar box applies neither the new size nor the colour.
TEST(frmTableChange, TheCloseBoxWritesAndResizesNothing) {
    EditorTest t(3, 3);
    auto d = t.open();
    type(*d, "txtRow", "5");
    type(*d, "txtBackgroundColor", "FF0000");
    d->close();
    EXPECT_EQ(tableModel().TableRows, 3);
    EXPECT_EQ(tableModel().CellBgColors.at(1, 1), "");
}

}

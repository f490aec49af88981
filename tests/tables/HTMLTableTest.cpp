/*
 * Tests the table wizard dialog HTMLTable against the shared table model, reached through
 * tableModel(), and a test page. Each test builds a TableTest fixture and hands over row and
 * column counts the way the size dialog does. It then constructs the dialog, which reads those
 * counts as it loads. The tests act on the grid, the cell-text box Text7, the font controls and
 * the toolbar. They check the per-cell arrays in the model, the page text and caret, or the files
 * written. Grid cell coordinates start at 1, and Rows()/Cols() are one above the cell counts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "platform/ProgramFolder.h"
#include "services/ColorSwatchLabel.h"
#include "services/Settings.h"
#include "support/RecordingLauncher.h"
#include "tables/HTMLTable.h"
#include "tables/TableFixture.h"

namespace {

// The table model as the size dialog leaves it: counts plus one.
void handOver(int rows, int columns) {
    // Loading turns these back into plain counts. Handing over 3 and 4 stores 4 and 5, and after
    // load TableRows is 3 and TableColumns is 4, while Rows() is 4 and Cols() is 5.
    tableModel().TableRows = rows + 1;
    tableModel().TableColumns = columns + 1;
}

// Fills every cell with its row and column ("11", "12", ...) through the cell-text box.
void typeEveryCell(HTMLTable &t) {
    // Cells run from 1 to Rows()-1 and Cols()-1. Text goes in through Text7, so its mirroring into
    // the current cell is exercised, giving "11", "12", "21", "22" for a 2 by 2 table.
    for (int r = 1; r < t.Grid1->Rows(); ++r)
        for (int c = 1; c < t.Grid1->Cols(); ++c) {
            t.Grid1->setCurrentCellAt(r, c);
            t.Text7->setText(QString::number(r) + QString::number(c));
        }
}

void select(HTMLTable &t, int r1, int c1, int r2, int c2) {
    // The range is given in QTableWidget's 0-based coordinates while the grid's own cell
    // coordinates start at 1, hence the minus ones.
    t.Grid1->setCurrentCellAt(r1, c1);
    t.Grid1->setRangeSelected(QTableWidgetSelectionRange(r1 - 1, c1 - 1, r2 - 1, c2 - 1), true);
}

// Toolbar actions are found by object name, such as "Header", "InsertImage", "Preview" and
// "ChangeSize".
QAction *toolbarButton(HTMLTable &t, const char *key) { return t.Toolbar1->findChild<QAction *>(key); }

// ---- Load ----

TEST(HTMLTable, LoadSizesTheGridFromTheHandedOverCounts) {
    TableTest t;
    handOver(3, 4);
    HTMLTable d;
    EXPECT_EQ(d.windowTitle(), "Table Wizard");
    // For 3 rows and 4 columns the header items at view indexes 2 and 3 read "3" and "4", and the
    // current cell starts at 1,1. Sizes are set in twips and compared after conversion to pixels.
    // The font boxes are filled with choices but show nothing selected.
    EXPECT_EQ(d.Grid1->Rows(), 4);
    EXPECT_EQ(d.Grid1->Cols(), 5);
    EXPECT_EQ(tableModel().TableRows, 3);
    EXPECT_EQ(tableModel().TableColumns, 4);
    EXPECT_EQ(d.Grid1->verticalHeaderItem(2)->text(), "3");
    EXPECT_EQ(d.Grid1->horizontalHeaderItem(3)->text(), "4");
    EXPECT_EQ(d.Grid1->rowHeight(0), twipsToPixelsY(600));
    EXPECT_EQ(d.Grid1->columnWidth(3), twipsToPixelsX(2500));
    EXPECT_EQ(d.Grid1->Row(), 1);
    EXPECT_EQ(d.Grid1->Col(), 1);
    EXPECT_EQ(d.cmbFontName->itemText(0), "Arial");
    EXPECT_EQ(d.cmbFontName->itemText(d.cmbFontName->count() - 1), "Wingdings");
    EXPECT_EQ(d.cmbFontName->currentText(), "");
    EXPECT_EQ(d.cmbFontSize->count(), 7);
    EXPECT_EQ(d.cmbFontSize->currentText(), "");
}

TEST(HTMLTable, TheScrollBarsSetEveryRowHeightAndColumnWidth) {
    TableTest t;
    handOver(3, 2);
    HTMLTable d;
    d.show();
    // The vertical bar starts at 100. One single step sets every row height to 110 twips, and one
    // page step on the horizontal bar sets the column width to 550 twips.
    EXPECT_EQ(d.VScroll1->value(), 100);
    d.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(d.Grid1->rowHeight(r), twipsToPixelsY(110));
    d.HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(d.Grid1->columnWidth(1), twipsToPixelsX(550));
}

// ---- Cell texts ----

TEST(HTMLTable, TheCellTextBoxMirrorsTheCurrentCell) {
    TableTest t;
    handOver(2, 2);
    HTMLTable d;
    d.show();
    // Text7 writes into the current cell on each change. Moving the current cell loads that cell's
    // text back into Text7, which is blank for an empty cell.
    d.Text7->setText("Name");
    EXPECT_EQ(d.Grid1->cellText(1, 1), "Name");
    d.Grid1->setCurrentCellAt(2, 2);
    EXPECT_EQ(d.Text7->text(), "");
    d.Text7->setText("Total");
    d.Grid1->setCurrentCellAt(1, 1);
    EXPECT_EQ(d.Text7->text(), "Name");
    EXPECT_EQ(d.Grid1->cellText(2, 2), "Total");
}

TEST(HTMLTable, TypingOnTheGridStartsTheCellAfreshAndEnterMovesDown) {
    TableTest t;
    handOver(2, 2);
    HTMLTable d;
    d.show();
    d.Text7->setText("old text");
    d.Grid1->setFocus();
    // A printable key on the grid moves focus to Text7 and replaces the cell's text with that key,
    // so "old text" becomes "n" and further typing appends. Return moves down one row, stops at
    // the last row and does not close the dialog.
    QTest::keyClick(d.Grid1, 'n');
    EXPECT_EQ(d.focusWidget(), d.Text7);
    EXPECT_EQ(d.Grid1->cellText(1, 1), "n");
    QTest::keyClicks(d.Text7, "ew");
    EXPECT_EQ(d.Grid1->cellText(1, 1), "new");
    d.Grid1->setFocus();
    QTest::keyClick(d.Grid1, Qt::Key_Return);
    EXPECT_EQ(d.Grid1->Row(), 2);
    QTest::keyClick(d.Grid1, Qt::Key_Return);  // the last row stays
    EXPECT_EQ(d.Grid1->Row(), 2);
    EXPECT_TRUE(d.isVisible());
}

TEST(HTMLTable, EnterAndTabInTheCellTextBoxMoveBetweenCells) {
    TableTest t;
    handOver(2, 2);
    HTMLTable d;
    d.show();
    d.Text7->setFocus();
    QTest::keyClicks(d.Text7, "a");
    // Tab moves right and Return moves down, each stopping at the table's edge. The keys a, Tab,
    // b, Tab, Return, c fill cells 1,1, 1,2 and 2,2 and leave 2,1 empty, with focus kept in Text7.
    QTest::keyClick(d.Text7, Qt::Key_Tab);
    QTest::keyClicks(d.Text7, "b");
    QTest::keyClick(d.Text7, Qt::Key_Tab);  // the last column stays
    QTest::keyClick(d.Text7, Qt::Key_Return);
    QTest::keyClicks(d.Text7, "c");
    QTest::keyClick(d.Text7, Qt::Key_Return);  // the last row stays
    EXPECT_EQ(d.focusWidget(), d.Text7);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Grid1->cellText(1, 1), "a");
    EXPECT_EQ(d.Grid1->cellText(1, 2), "b");
    EXPECT_EQ(d.Grid1->cellText(2, 2), "c");
    EXPECT_EQ(d.Grid1->cellText(2, 1), "");
}

TEST(HTMLTable, AKeyInTheCellTextBoxLeavesOnlyTheCurrentCellSelected) {
    TableTest t;
    handOver(3, 3);
    HTMLTable d;
    d.show();
    select(d, 1, 1, 2, 3);
    // Typing in Text7 collapses a multi-cell selection to the current cell, so the typed text
    // belongs to that one cell.
    EXPECT_FALSE(d.Grid1->selection().single());
    d.Text7->setFocus();
    QTest::keyClicks(d.Text7, "x");
    EXPECT_TRUE(d.Grid1->selection().single());
}

TEST(HTMLTable, ClickingACellPutsTheCaretAtTheEndOfItsText) {
    TableTest t;
    handOver(2, 2);
    HTMLTable d;
    d.show();
    d.Grid1->setCellText(2, 1, "Hello");
    // Model index 1,0 is grid cell 2,1. Clicking it fills Text7 with "Hello", focuses Text7 and
    // puts the caret at position 5, the end of the text.
    const QRect cell = d.Grid1->visualRect(d.Grid1->model()->index(1, 0));
    QTest::mouseClick(d.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(d.Grid1->Row(), 2);
    EXPECT_EQ(d.Text7->text(), "Hello");
    EXPECT_EQ(d.focusWidget(), d.Text7);
    EXPECT_EQ(d.Text7->cursorPosition(), 5);
}

TEST(HTMLTable, MoreThan255CharactersAreToldOfOnEachChangeAndKept) {
    TableTest t;
    handOver(1, 1);
    HTMLTable d;
    // Up to 255 characters give no message. Each change past 255 shows the limit message once, so
    // 256 and then 257 give two messages, and the text is still stored whole.
    d.Text7->setText(QString(255, 'a'));
    EXPECT_TRUE(t.messages.shown.isEmpty());
    d.Text7->setText(QString(256, 'a'));
    d.Text7->setText(QString(257, 'a'));
    EXPECT_EQ(t.messages.shown, QStringList(2, "The maximum number of characters in each cell is 255."));
    EXPECT_EQ(d.Grid1->cellText(1, 1).size(), 257);
}

// ---- Fonts, header cells, images ----

TEST(HTMLTable, FontsAndHeaderMarksGoToEveryCellOfTheSelection) {
    TableTest t;
    handOver(3, 3);
    HTMLTable d;
    d.show();
    // The selection spans rows 1 to 2 and columns 2 to 3. Font name, size index 2, colour and the
    // Header toggle each reach every cell in it, while cells outside keep empty strings. Size
    // index 2 is stored as "3".
    select(d, 1, 2, 2, 3);
    typeCombo(d, "cmbFontName", "Arial");
    d.cmbFontSize->setCurrentIndex(2);
    type(d, "txtFontColor", "FF0000");
    toolbarButton(d, "Header")->trigger();
    const TableModel &m = tableModel();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            const bool in = r <= 2 && c >= 2;
            EXPECT_EQ(m.CellFontFaces.at(r, c), in ? "Arial" : "") << r << c;
            EXPECT_EQ(m.CellFontSizes.at(r, c), in ? "3" : "") << r << c;
            EXPECT_EQ(m.CellFontColors.at(r, c), in ? "FF0000" : "") << r << c;
            EXPECT_EQ(m.CellHeaderFlags.at(r, c), in ? "1" : "") << r << c;
        }
}

TEST(HTMLTable, TheFontControlsFollowTheCurrentCellOnlyWhenItIsAlone) {
    TableTest t;
    handOver(2, 2);
    TableModel &m = tableModel();
    HTMLTable d;
    d.show();
    // Values written straight into the model show in the controls when the current cell moves
    // there, including the swatch colour and the checked Header action. An empty cell clears them,
    // and the swatch shows 192,192,192.
    m.CellFontFaces.set(2, 2, "Courier");
    m.CellFontSizes.set(2, 2, "5");
    m.CellFontColors.set(2, 2, "00FF00");
    m.CellHeaderFlags.set(2, 2, "1");
    d.Grid1->setCurrentCellAt(2, 2);
    EXPECT_EQ(d.cmbFontName->currentText(), "Courier");
    EXPECT_EQ(d.cmbFontSize->currentText(), "5");
    EXPECT_EQ(d.txtFontColor->text(), "00FF00");
    EXPECT_EQ(d.picSelectFontColor->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_TRUE(toolbarButton(d, "Header")->isChecked());
    d.Grid1->setCurrentCellAt(1, 1);
    EXPECT_EQ(d.cmbFontName->currentText(), "");
    EXPECT_FALSE(toolbarButton(d, "Header")->isChecked());
    EXPECT_EQ(d.picSelectFontColor->palette().color(QPalette::Window), QColor(192, 192, 192));
    // Showing a cell's values stores nothing anywhere.
    EXPECT_EQ(m.CellFontFaces.at(1, 1), "");
    EXPECT_EQ(m.CellFontFaces.at(2, 2), "Courier");
    // A range: the controls stay as they were while the current cell moves inside it.
    select(d, 1, 1, 2, 2);
    // NoUpdate moves the current cell without touching the selection, so the range stays and the
    // controls keep their blank values.
    d.Grid1->setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(d.cmbFontName->currentText(), "");
}

TEST(HTMLTable, TheFontAndColourDialogsFillTheirControls) {
    TableTest t;
    handOver(1, 2);
    HTMLTable d;
    d.show();
    // The fixture answers the font and colour dialogs from queued answers. The second font click
    // finds none and counts as cancelled, which leaves the chosen face in place.
    QFont chosen;
    chosen.setFamily("DejaVu Serif");
    t.dialogs.fontAnswers << chosen;
    d.cmdBrowseFonts->click();
    EXPECT_EQ(d.cmbFontName->currentText(), "DejaVu Serif");
    EXPECT_EQ(tableModel().CellFontFaces.at(1, 1), "DejaVu Serif");
    d.cmdBrowseFonts->click();  // cancelled
    EXPECT_EQ(d.cmbFontName->currentText(), "DejaVu Serif");
    // The colour comes back as six hex digits without '#'. It is stored for the current cell and
    // paints the swatch, and focus returns to the grid.
    t.dialogs.colorAnswers << QColor(0x80, 0, 0x40);
    emit d.picSelectFontColor->clicked();
    EXPECT_EQ(d.txtFontColor->text(), "800040");
    EXPECT_EQ(tableModel().CellFontColors.at(1, 1), "800040");
    EXPECT_EQ(d.focusWidget(), d.Grid1);
    EXPECT_EQ(d.picSelectFontColor->palette().color(QPalette::Window), QColor(0x80, 0, 0x40));
}

TEST(HTMLTable, InsertImageTypesARelativeImageTagAtTheCaret) {
    TableTest t;
    // The window title serves as the page's path, so the picked image is written relative to
    // /site/pages/ as ../pictures/logo.gif. The tag goes in at Text7's cursor, position 6, before
    // the '!', and is in capitals although lower-case tags are set. The picture folder is
    // remembered with a trailing slash.
    t.doc.window->setWindowTitle("/site/pages/index.html");
    handOver(1, 1);
    settings().TagCaseUpper = 0;
    HTMLTable d;
    d.Text7->setText("Logo: !");
    d.Text7->setCursorPosition(6);
    t.dialogs.openAnswers << QStringList{"/site/pictures/logo.gif"};
    toolbarButton(d, "InsertImage")->trigger();
    EXPECT_EQ(d.Grid1->cellText(1, 1), "Logo: <IMG SRC=\"../pictures/logo.gif\" />!");
    EXPECT_EQ(settings().ImageDirectory, "/site/pictures/");
    toolbarButton(d, "InsertImage")->trigger();  // cancelled
    EXPECT_EQ(d.Grid1->cellText(1, 1), "Logo: <IMG SRC=\"../pictures/logo.gif\" />!");
}

// ---- Done ----

struct DoneCase {
    bool upper;
    const char *start;   // the page around the caret
    const char *after;   // the page after Done
};

TEST(HTMLTable, DoneInsertsTheTableAtTheCaretInTheConfiguredCase) {
    // In both expected tables the caption, the border and width strings and the BGCOLOR value are
    // copied as given. Tags, attribute names and the align value follow TagCaseUpper. Rows are
    // tab-indented and lines end in CRLF.
    const QString upperTable = "<TABLE BORDER=\"1\" WIDTH=\"50%\">\r\n<CAPTION ALIGN=\"Top\">Q1</CAPTION>\r\n"
                               "\t<TR>\r\n"
                               "\t\t<TH ALIGN=\"Center\"><FONT FACE=\"Arial\">11</FONT></TH>\r\n"
                               "\t\t<TD BGCOLOR=\"#FFCC00\">12</TD>\r\n"
                               "</TR>\r\n"
                               "\t<TR>\r\n"
                               "\t\t<TD>21</TD>\r\n"
                               "\t\t<TD>22</TD>\r\n"
                               "</TR>\r\n"
                               "</TABLE>";
    const QString lowerTable = "<table border=\"1\" width=\"50%\">\r\n<CAPTION ALIGN=\"Top\">Q1</CAPTION>\r\n"
                               "\t<tr>\r\n"
                               "\t\t<th align=\"center\"><font face=\"Arial\">11</font></th>\r\n"
                               "\t\t<td bgcolor=\"#FFCC00\">12</td>\r\n"
                               "</tr>\r\n"
                               "\t<tr>\r\n"
                               "\t\t<td>21</td>\r\n"
                               "\t\t<td>22</td>\r\n"
                               "</tr>\r\n"
                               "</table>";
    // Each pass builds a fresh fixture, with the caret between the two paragraphs.
    for (const bool upper : {true, false}) {
        TableTest t(page("<P>Before</P>|<P>After</P>"));
        settings().TagCaseUpper = upper ? 1 : 0;
        TableModel &m = tableModel();
        handOver(2, 2);
        m.TableBorderAttribute = " BORDER=\"1\"";
        m.TableWidthAttribute = " WIDTH=\"50%\"";
        m.TableCaption = "\r\n<CAPTION ALIGN=\"Top\">Q1</CAPTION>";
        HTMLTable d;
        d.show();
        typeEveryCell(d);
        // Header and font apply to cell 1,1 only, so only that cell becomes TH with a FONT
        // wrapper. Alignment and background are set directly in the model.
        d.Grid1->setCurrentCellAt(1, 1);
        toolbarButton(d, "Header")->trigger();
        typeCombo(d, "cmbFontName", "Arial");
        m.CellAligns.set(1, 1, "Center");
        m.CellBgColors.set(1, 2, "FFCC00");
        EXPECT_TRUE(clickAccepts(d, "Command1"));
        const QString table = upper ? upperTable : lowerTable;
        EXPECT_EQ(t.doc.text(), page("<P>Before</P>" + table + "<P>After</P>")) << upper;
        // The caret lands right after the inserted table. Afterwards the cell arrays are empty,
        // while the counts and table-level attributes such as the border are kept.
        EXPECT_EQ(t.doc.editor->SelStart(), t.doc.text().indexOf("<P>After"));
        // The table is closed: no cell attribute reaches the next table.
        EXPECT_EQ(m.CellAligns.at(1, 1), "");
        EXPECT_EQ(m.CellFontFaces.at(1, 1), "");
        EXPECT_EQ(m.CellHeaderFlags.at(1, 1), "");
        EXPECT_EQ(m.TableRows, 2);
        EXPECT_EQ(m.TableColumns, 2);
        EXPECT_EQ(m.TableBorderAttribute, " BORDER=\"1\"");
    }
}

TEST(HTMLTable, DoneWithTheCaretOutsideTheBodyInsertsAfterTheBodyTag) {
    TableTest t(page("<P>x</P>"));
    // With the caret at offset 2, inside the HTML tag, the table goes right after the body tag,
    // wrapped in CRLFs.
    t.doc.editor->setSelStart(2);  // inside <HTML>
    handOver(1, 1);
    settings().TagCaseUpper = 1;
    HTMLTable d;
    d.Text7->setText("x");
    d.Command1->click();
    EXPECT_EQ(t.doc.text(), page("\r\n<TABLE>\r\n\t<TR>\r\n\t\t<TD>x</TD>\r\n</TR>\r\n</TABLE>\r\n<P>x</P>"));
}

TEST(HTMLTable, DoneReplacesTheSelectionInsideTheBody) {
    TableTest t(page("<P>old table</P>"));
    // A selection inside the body is replaced by the table. TagCaseUpper is not set here, and the
    // tags come out lower-case.
    t.doc.select("<P>old table</P>");
    handOver(1, 1);
    HTMLTable d;
    d.Command1->click();
    EXPECT_EQ(t.doc.text(), page("<table>\r\n\t<tr>\r\n\t\t<td></td>\r\n</tr>\r\n</table>"));
}

TEST(HTMLTable, CancelAndTheCloseBoxInsertNothingAndEraseEveryCellArray) {
    for (const bool closeBox : {false, true}) {
        TableTest t;
        handOver(2, 2);
        HTMLTable d;
        d.show();
        typeCombo(d, "cmbFontName", "Arial");
        toolbarButton(d, "Header")->trigger();
        tableModel().CellBgColors.set(2, 2, "FF0000");
        // Both the close box and Escape insert nothing. They also clear every per-cell array,
        // whether it was filled through the controls or directly in the model.
        if (closeBox)
            d.close();
        else
            QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(t.doc.text(), page("BeforeAfter"));
        EXPECT_EQ(tableModel().CellFontFaces.at(1, 1), "");
        EXPECT_EQ(tableModel().CellHeaderFlags.at(1, 1), "");
        EXPECT_EQ(tableModel().CellBgColors.at(2, 2), "");
    }
}

// ---- Preview ----

TEST(HTMLTable, PreviewWritesTheTableIntoTheDataFolderAndOpensIt) {
    TableTest t;
    RecordingLauncher launched;
    settings().TagCaseUpper = 0;
    handOver(1, 2);
    tableModel().TableCaption = "\r\n<caption>C</caption>";
    HTMLTable d;
    d.show();
    typeEveryCell(d);
    d.Grid1->setCurrentCellAt(1, 1);
    tableModel().CellBgColors.set(1, 2, "FF0000");
    typeCombo(d, "cmbFontSize", "2");
    // Preview writes plrntabl.htm in the user data folder and hands that path to the launcher.
    // Even with lower-case tags set, the file uses upper-case table tags and unquoted values, with
    // the size "2" from the combo.
    toolbarButton(d, "Preview")->trigger();
    const QString path = HTMLTable::previewFilePath();
    EXPECT_EQ(path, userDataFolder() + "/plrntabl.htm");
    EXPECT_EQ(launched.opened, QStringList{path});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<TABLE>\r\n<caption>C</caption>\r\n\t<TR>\r\n\t\t<TD><FONT SIZE=2>11</FONT></TD>\r\n"
                              "\t\t<TD BGCOLOR=FF0000>12</TD>\r\n</TR>\r\n</TABLE>\r\n");
    // The preview leaves the page, the model and the window as they were.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(t.doc.text(), page("BeforeAfter"));
    EXPECT_EQ(tableModel().CellFontSizes.at(1, 1), "2");
}

// ---- The cell menu ----

TEST(HTMLTable, ARightClickOnTheGridOffersCellProperties) {
    TableTest t;
    handOver(1, 1);
    HTMLTable d;
    d.show();
    EXPECT_EQ(d.mnuCellProperties->text(), "Cell Properties...");
    // The context-menu signal is emitted directly to pop up mnuHidden. Cell Properties and
    // ChangeSize each open frmTableChange, which the queued handlers close, and the wizard stays
    // open afterwards.
    emit d.Grid1->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(d.mnuHidden->isVisible());
    d.mnuHidden->close();
    t.modals.then("frmTableChange", [](QDialog &c) { c.close(); });
    d.mnuCellProperties->trigger();
    t.modals.then("frmTableChange", [](QDialog &c) { c.close(); });
    toolbarButton(d, "ChangeSize")->trigger();
    EXPECT_TRUE(d.isVisible());
}

}

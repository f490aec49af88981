/*
 * Benchmarks for tables at their largest size: the HTML and the preview written for a table with
 * every attribute set, the editor loaded until its grid is painted, and the cell properties
 * applied to every cell. The first two share fillEveryAttribute and one precomputed cell-text
 * reader. The last two go through the shared tableModel() and a real HTMLTable, and
 * PauseTiming/ResumeTiming keep their setup out of the figures.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "support/BenchPages.h"
#include "tables/HTMLTable.h"
#include "tables/TableHtml.h"
#include "tables/TableModel.h"
#include "tables/frmTableChange.h"

namespace {
constexpr int kSize = kMaxTableSize;

// The largest table with every table string and every cell attribute set.
void fillEveryAttribute(TableModel &m) {
    m.TableRows = m.TableColumns = kSize;
    m.TableBorderAttribute = " BORDER=\"2\"";
    m.TableCellSpacingAttribute = " CELLSPACING=\"3\"";
    m.TableCellPaddingAttribute = " CELLPADDING=\"4\"";
    m.TableWidthAttribute = " WIDTH=\"100%\"";
    m.TableHeightAttribute = " HEIGHT=\"600\"";
    m.TableBgColorAttribute = " BGCOLOR=\"#FFFFCC\"";
    m.TableBorderColorAttribute = " BORDERCOLOR=\"#808080\"";
    m.TableBorderColorLightAttribute = " BORDERCOLORLIGHT=\"#C0C0C0\"";
    m.TableBorderColorDarkAttribute = " BORDERCOLORDARK=\"#000080\"";
    m.TableCaption = "\r\n<CAPTION ALIGN=\"Top\">Every attribute</CAPTION>";
    for (int r = 1; r <= kSize; ++r)
        for (int c = 1; c <= kSize; ++c) {
            m.CellColSpans.set(r, c, "1");
            m.CellRowSpans.set(r, c, "1");
            m.CellAligns.set(r, c, "Center");
            m.CellVAligns.set(r, c, "Top");
            m.CellBgColors.set(r, c, "FFCC00");
            m.CellBorderColors.set(r, c, "808080");
            m.CellBorderColorLights.set(r, c, "C0C0C0");
            m.CellBorderColorDarks.set(r, c, "000080");
            // Only the first row is marked as header cells, so both header and ordinary cells are
            // written.
            m.CellHeaderFlags.set(r, c, r == 1 ? "1" : "0");
            m.CellFontFaces.set(r, c, "Arial");
            m.CellFontSizes.set(r, c, "3");
            m.CellFontColors.set(r, c, "0000FF");
        }
}

// Every cell's text, as the grid holds them.
CellTextReader cellTexts() {
    auto texts = std::make_shared<std::vector<QString>>();
    for (int r = 1; r <= kSize; ++r)
        for (int c = 1; c <= kSize; ++c)
            texts->push_back(QStringLiteral("Cell %1, %2").arg(r).arg(c));
    // Rows and columns count from 1: cell (2, 1) is index (2-1)*kSize + 0 = kSize. The shared
    // vector is built once, so each call only looks up a text, and copies of the reader share that
    // one vector.
    return [texts](int r, int c) { return texts->at(size_t((r - 1) * kSize + c - 1)); };
}

void BM_TableHtml100x100EveryAttribute(benchmark::State &state) {
    auto model = std::make_unique<TableModel>();
    fillEveryAttribute(*model);
    // Registered with Arg(1) and Arg(0), so both settings of tableHtml's upper flag are measured.
    const bool upper = state.range(0) == 1;
    const CellTextReader cellText = cellTexts();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString html = tableHtml(*model, cellText, upper);
        bytes += html.size();
        benchmark::DoNotOptimize(html);
    }
    // QString stores UTF-16, two bytes per character, so the summed lengths of all rounds are
    // doubled to give bytes.
    state.SetBytesProcessed(bytes * 2);
}
BENCHMARK(BM_TableHtml100x100EveryAttribute)->ArgName("upper")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_TablePreview100x100EveryAttribute(benchmark::State &state) {
    auto model = std::make_unique<TableModel>();
    fillEveryAttribute(*model);
    const CellTextReader cellText = cellTexts();
    for (auto _ : state)
        benchmark::DoNotOptimize(tablePreviewHtml(*model, cellText));
}
BENCHMARK(BM_TablePreview100x100EveryAttribute)->Unit(benchmark::kMillisecond);

// The table editor made, loaded with the largest grid and shown until painted.
void BM_TableEditorLoad100x100(benchmark::State &state) {
    for (auto _ : state) {
        // Set in every round, before the editor is constructed, so each round loads the same size.
        tableModel().TableRows = tableModel().TableColumns = kSize + 1;
        HTMLTable editor;
        editor.show();
        paintPending(editor.Grid1->viewport());
        // Only hiding is left out of the timing; the editor's destruction at the end of the loop
        // body is still timed.
        state.PauseTiming();
        editor.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableEditorLoad100x100)->Unit(benchmark::kMillisecond);

// OK in the cell properties with all eight fields changed for every cell of the largest table.
void BM_CellProperties100x100Selection(benchmark::State &state) {
    // One editor serves every round, so each click applies the properties to the same table again.
    tableModel().TableRows = tableModel().TableColumns = kSize + 1;
    HTMLTable editor;
    for (auto _ : state) {
        // Selecting all cells, building the dialog and filling its fields are not timed; only the
        // OK click is.
        state.PauseTiming();
        editor.Grid1->selectAll();
        auto dialog = std::make_unique<frmTableChange>(editor.Grid1, &editor);
        const char *boxes[] = {"txtRowSpan", "txtColSpan", "txtBackgroundColor", "txtBorderColor",
                               "txtBorderHighlight", "txtBorderShadow"};
        for (const char *box : boxes)
            dialog->findChild<QLineEdit *>(box)->setText("2");
        dialog->cmbHorizAlign->setEditText("Right");
        dialog->cmbVertAlign->setEditText("Bottom");
        state.ResumeTiming();
        dialog->cmdOK->click();
    }
    // After the last round the bottom-right cell must hold the new vertical alignment; otherwise
    // the run is reported as failed rather than timed.
    if (tableModel().CellVAligns.at(kSize, kSize) != QLatin1String("Bottom"))
        state.SkipWithError("the properties did not reach the last cell");
}
BENCHMARK(BM_CellProperties100x100Selection)->Unit(benchmark::kMillisecond);
}

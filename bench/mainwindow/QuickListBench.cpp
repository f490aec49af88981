#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "ShownMainWindow.h"
#include "mainwindow/QuickList.h"
#include "support/BenchPages.h"

namespace {
// The QuickList tab of the side panel chosen for the first time in the shown main window: the
// reference file read, its tree built and painted. Each iteration starts again from a main window
// that has not shown the tab yet. Goal: under 100 ms.
void BM_QuickListFirstShown(benchmark::State &state) {
    ShownMainWindow window(state);
    if (!window.ready)
        return;
    MDIForm1 &frame = window.frame;
    frame.Picture3->show();
    // The reference types the program's start-up puts in the combo box.
    if (frame.cboQuickList->count() == 0)
        frame.cboQuickList->addItems({QStringLiteral("ASP"), QStringLiteral("JavaScript"), QStringLiteral("XML")});
    QTreeWidget *tree = frame.quickList->tvwQuickList;
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame.TabStrip1->setCurrentIndex(0);
        frame.QuickListLoaded = 0;
        tree->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        frame.TabStrip1->setCurrentIndex(2);
        paintPending(tree->viewport());
        state.PauseTiming();
        items = tree->topLevelItemCount();
        state.ResumeTiming();
        if (items == 0) {
            state.SkipWithError("the QuickList stayed empty");
            break;
        }
    }
    state.counters["top_level_items"] = items;
}
BENCHMARK(BM_QuickListFirstShown)->Unit(benchmark::kMillisecond);
}  // namespace

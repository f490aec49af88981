#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/FileText.h"
#include "support/BenchPages.h"
#include "support/ColdStartRun.h"

namespace {

double smallest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

// A cold row: one fresh process a repetition, timed by hand, its smallest and largest beside the mean.
void coldRow(benchmark::internal::Benchmark *row) {
    row->Iterations(1)
        ->UseManualTime()
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest)
        ->Unit(benchmark::kMillisecond);
}

// Writes the page to a file of its own and runs one fresh process a repetition on it (see
// runColdStart); `report` takes each run's figures. A run that failed, or whose page was not
// whole and coloured, skips the benchmark.
template <typename Report>
void timeColdRuns(benchmark::State &state, const QString &page, bool fromMenu, Report report) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/big.htm");
    writeTextFile(path, page, TextFileFormat{});
    for (auto _ : state) {
        const ColdStartResult r = runColdStart(path, true, fromMenu);
        if (!r.ok || !r.coloured) {
            state.SkipWithError(r.ok ? "the page was not whole and coloured" : r.failure.toStdString().c_str());
            break;
        }
        report(r);
    }
}

// Each iteration is one fresh process: the program's own start-up with the page on its command
// line, timed from before the process starts until the page has painted, whole and coloured (the
// open runs within the start-up: the page shows once it is). The peak
// memory is that process's own. Compare BM_OpenDocumentFile10MB, the same open in a warm process.
void timeColdOpen(benchmark::State &state, const QString &page) {
    timeColdRuns(state, page, false, [&state](const ColdStartResult &r) {
        state.SetIterationTime(r.paintedMs / 1000);
        state.counters["peak_rss_mb"] = r.peakRssMb;
        state.counters["window_shown_ms"] = r.shownMs;
    });
}

void BM_ColdOpen10MB(benchmark::State &state) { timeColdOpen(state, cachedHtmlPage(k10M)); }
BENCHMARK(BM_ColdOpen10MB)->Repetitions(5)->Apply(coldRow);

// Five times the page: the open should grow no faster than the page.
void BM_ColdOpen50MB(benchmark::State &state) { timeColdOpen(state, cachedHtmlPage(5 * k10M)); }
BENCHMARK(BM_ColdOpen50MB)->Repetitions(3)->Apply(coldRow);

// The same for a page of the same size on one line (a picture written into the page).
void BM_ColdOpenOneLinePage10MB(benchmark::State &state) { timeColdOpen(state, oneLinePage(k10M)); }
BENCHMARK(BM_ColdOpenOneLinePage10MB)->Repetitions(5)->Apply(coldRow);

// File > Open in a freshly started program (no page on its command line, so no restart for large
// memory pages), timed from the menu until the page is whole, coloured and painted. The counters
// give the open's processor time and the process's peak memory, each also per megabyte of page:
// an open that grows no faster than its page keeps those the same at every size.
void timeOpenFromMenu(benchmark::State &state, int megabytes) {
    timeColdRuns(state, htmlPage(megabytes << 20), true, [&state, megabytes](const ColdStartResult &r) {
        state.SetIterationTime(r.openMs / 1000);
        state.counters["peak_rss_mb"] = r.peakRssMb;
        state.counters["cpu_s"] = r.openCpuS;
        state.counters["peak_mb_per_mb"] = r.peakRssMb / megabytes;
        state.counters["cpu_ms_per_mb"] = 1000 * r.openCpuS / megabytes;
    });
}

// The page at 25, 100 and 250 MB (near the 256 MB limit: some 1.2 GB at its peak, one at a time).
void BM_OpenWhole(benchmark::State &state) { timeOpenFromMenu(state, int(state.range(0))); }
BENCHMARK(BM_OpenWhole)->ArgName("MB")->Arg(25)->Arg(100)->Arg(250)->Repetitions(3)->Apply(coldRow);

// Start-up with an empty profile, timed until the main window has first painted (the start box
// and Tip of the Day a new user sees come after that).
void BM_ColdStartUp(benchmark::State &state) {
    for (auto _ : state) {
        const ColdStartResult r = runColdStart(QString(), false);
        if (!r.ok) {
            state.SkipWithError(r.failure.toStdString().c_str());
            break;
        }
        state.SetIterationTime(r.shownMs / 1000);
        state.counters["peak_rss_mb"] = r.peakRssMb;
    }
}
BENCHMARK(BM_ColdStartUp)->Repetitions(7)->Apply(coldRow);
}  // namespace

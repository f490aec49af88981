#include <QTextCursor>
#include <benchmark/benchmark.h>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/FindEngine.h"
#include "support/BenchPages.h"
#include "support/ProcessMemory.h"

namespace {
// A page of `lines` table rows of about 100 characters, each holding "findme" once.
QString pageOfRows(int lines) {
    QString page;
    page.reserve(lines * 104);
    for (int i = 0; i < lines; ++i)
        page += QStringLiteral("<tr><td class=\"c%1\">Cell %1 with findme in it</td><td><a href=\"p%1.html\">Link</a></td></tr>\r\n")
                    .arg(i, 6, 10, QLatin1Char('0'));
    return page;
}

// The editor installed as the active document (the benchmarks' prompts answer the end messages).
struct Fixture {
    explicit Fixture(const QString &text) {
        editor.setText(text);
        RichTextBox *e = &editor;
        setActiveDocumentProvider([e] { return e; }, [e] { return e; });
        resetSearchStateForTest();
    }
    ~Fixture() { setActiveDocumentProvider(nullptr, nullptr); }
    RichTextBox editor;
};

// Tags in one colour, text in black, as the colouriser leaves a page.
QList<QPair<int, qint32>> tagColours(const QString &page) {
    QList<QPair<int, qint32>> runs;
    for (int at = 0; at < page.size();) {
        const int lt = int(page.indexOf('<', at));
        const int gt = lt < 0 ? -1 : int(page.indexOf('>', lt));
        if (gt < 0) {
            runs.append({int(page.size()) - at, 0});
            break;
        }
        runs.append({lt - at, 0});
        runs.append({gt + 1 - lt, 0x800000});
        at = gt + 1;
    }
    return runs;
}

// Replace All of 10,000 occurrences in a coloured page of about 1 MB.
void BM_ReplaceAll_1MB_10000(benchmark::State &state, const QString &replacement) {
    const QString page = pageOfRows(10000);
    const QList<QPair<int, qint32>> colours = tagColours(page);
    Fixture f(page);
    for (auto _ : state) {
        state.PauseTiming();
        f.editor.setText(page);
        f.editor.setColorRuns(0, colours);
        f.editor.setSelStart(0);
        searchState().IsNewSearch = -1;
        state.ResumeTiming();
        if (ReplaceAllInEditor(searchState(), QStringLiteral("findme"), replacement, 1, 0) != 10000)
            state.SkipWithError("wrong count");
    }
    state.counters["page_MB"] = page.size() / 1e6;
}
BENCHMARK_CAPTURE(BM_ReplaceAll_1MB_10000, longer, QStringLiteral("found it"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaceAll_1MB_10000, empty, QString())->Unit(benchmark::kMillisecond);

// A page of about 10 MB where every ten characters hold one "hit": lines of ten "<b>hit</b>" and a
// CR LF, some 980,000 hits in 98,000 lines; or the same without line breaks, one line of a
// million hits (a page written without line breaks).
const QString &denseHitPage(bool oneLine) {
    static const QString lines = [] {
        const QString line = QStringLiteral("<b>hit</b>").repeated(10) + QStringLiteral("\r\n");
        return line.repeated(10000000 / int(line.size()));
    }();
    static const QString line = QStringLiteral("<b>hit</b>").repeated(1000000);
    return oneLine ? line : lines;
}

// The shown editor installed as the active document, holding the dense page coloured as the
// colouriser leaves it, the caret at the top.
struct DensePage {
    explicit DensePage(bool oneLine) : page(denseHitPage(oneLine)), colours(tagColours(page)), f(QString()) {
        f.editor.resize(800, 600);
        f.editor.show();
    }
    void load() {
        f.editor.setText(page);
        f.editor.setColorRuns(0, colours);
        f.editor.setSelStart(0);
        paintPending(f.editor.viewport());
        searchState().IsNewSearch = -1;
    }
    bool replaceAll() {
        return ReplaceAllInEditor(searchState(), QStringLiteral("hit"), QStringLiteral("found"), 1, 1) == hits;
    }
    const QString &page;
    const qsizetype hits = page.count(QStringLiteral("hit"));
    const QList<QPair<int, qint32>> colours;
    Fixture f;
};

// Replace All over the dense page, until the window has painted the result, and how far the
// process's peak memory rose above what it held before, against the page's text (two bytes a
// character). Goal: at most 1.5 s, the rise at most three times the page's text.
void BM_ReplaceAll_10MB_DenseHits(benchmark::State &state) {
    DensePage p(state.range(0) != 0);
    qint64 peakRise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.load();
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        if (!p.replaceAll()) {
            state.SkipWithError("wrong count");
            break;
        }
        paintPending(p.f.editor.viewport());
        state.PauseTiming();
        peakRise = std::max(peakRise, statusKilobytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["peak_rise_MB"] = double(peakRise) / 1024;
    state.counters["peak_rise_per_text"] = double(peakRise) * 1024 / (2.0 * double(p.page.size()));
}
BENCHMARK(BM_ReplaceAll_10MB_DenseHits)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One Undo of that Replace All, until painted; the page must come back exactly. Goal: at most 1.5 s.
void BM_UndoReplaceAll_10MB_DenseHits(benchmark::State &state) {
    DensePage p(state.range(0) != 0);
    qint64 peakRise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.load();
        if (!p.replaceAll()) {
            state.SkipWithError("wrong count");
            break;
        }
        paintPending(p.f.editor.viewport());
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        p.f.editor.undoLast();
        paintPending(p.f.editor.viewport());
        state.PauseTiming();
        peakRise = std::max(peakRise, statusKilobytes("VmHWM:") - before);
        if (p.f.editor.Text() != p.page) {
            state.SkipWithError("Undo did not bring the page back");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["peak_rise_MB"] = double(peakRise) / 1024;
    state.counters["peak_rise_per_text"] = double(peakRise) * 1024 / (2.0 * double(p.page.size()));
}
BENCHMARK(BM_UndoReplaceAll_10MB_DenseHits)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Find steps in a page of about 10 MB (100,000 rows).
const QString &tenMegabytes() {
    static const QString page = pageOfRows(100000);
    return page;
}

// A chain of steps, each finding the next row's occurrence, as Find Next and Enter in the find
// box do; the first step after loading builds the search copy of the page.
void BM_FindStep_10MB_Next(benchmark::State &state) {
    Fixture f(tenMegabytes());
    const qint16 matchCase = qint16(state.range(0));
    const QString find = matchCase ? QStringLiteral("findme") : QStringLiteral("FindMe");
    for (auto _ : state) {
        FindTextInEditor(searchState(), f.editor.SelStart(), find, 1, matchCase);
        if (searchState().SearchFinished)
            f.editor.setSelStart(0);
    }
}
BENCHMARK(BM_FindStep_10MB_Next)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One step after each edit of the page: the search copy is built again every time.
void BM_FindStep_10MB_AfterEdit(benchmark::State &state) {
    Fixture f(tenMegabytes());
    const qint16 matchCase = qint16(state.range(0));
    const QString find = matchCase ? QStringLiteral("findme") : QStringLiteral("FindMe");
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor c(f.editor.document());
        c.insertText(QStringLiteral("x"));
        c.deletePreviousChar();
        f.editor.setSelStart(5000000);
        searchState().IsNewSearch = -1;
        state.ResumeTiming();
        FindTextInEditor(searchState(), f.editor.SelStart(), find, 1, matchCase);
    }
}
BENCHMARK(BM_FindStep_10MB_AfterEdit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The worst step: nothing found, the whole page scanned from the top.
void BM_FindStep_10MB_NoMatch(benchmark::State &state) {
    Fixture f(tenMegabytes());
    const qint16 matchCase = qint16(state.range(0));
    for (auto _ : state) {
        searchState().IsNewSearch = -1;
        FindTextInEditor(searchState(), 0, QStringLiteral("not on the page"), 1, matchCase);
    }
}
BENCHMARK(BM_FindStep_10MB_NoMatch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same backwards from the end.
void BM_FindStep_10MB_NoMatchBackwards(benchmark::State &state) {
    Fixture f(tenMegabytes());
    const int end = f.editor.textLength();
    for (auto _ : state) {
        searchState().IsNewSearch = -1;
        FindTextInEditor(searchState(), end, QStringLiteral("not on the page"), 0, 1);
    }
}
BENCHMARK(BM_FindStep_10MB_NoMatchBackwards)->Unit(benchmark::kMillisecond);
}  // namespace

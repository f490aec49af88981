#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <iterator>

#include "platform/RichTextBox.h"
#include "services/ColorizeEditor.h"
#include "services/ColorizeHtmlToRtf.h"
#include "platform/LongWork.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/BenchPages.h"
#include "support/EscWaits.h"

namespace {
void pageSizes(benchmark::internal::Benchmark *b) { b->Arg(k100K)->Arg(k1M)->Arg(k10M); }

void recolour(RichTextBox *editor) {
    const SettingVariables &s = settings();
    ColorizeEditor(editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
}

// An editor filling a shown 800x600 window, holding the generated page of the given size.
struct ShownEditor {
    explicit ShownEditor(int bytes) {
        useColourSettings();
        window.resize(800, 600);
        editor = new RichTextBox(&window);
        editor->resize(800, 600);
        editor->setText(cachedHtmlPage(bytes));
        window.show();
        paintPending(editor->viewport());
    }
    QWidget window;
    RichTextBox *editor = nullptr;
};

void BM_ColorizeHtmlToRtf(benchmark::State &state) {
    useColourSettings();
    const QString &snippet = cachedHtmlPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ColorizeHtmlToRtf(snippet));
    state.SetBytesProcessed(state.iterations() * snippet.size());
}
BENCHMARK(BM_ColorizeHtmlToRtf)->Apply(pageSizes)->Unit(benchmark::kMillisecond);

// The scan alone, without the editor.
void BM_HtmlColorRuns(benchmark::State &state) {
    useColourSettings();
    const QString &page = cachedHtmlPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlColorRuns(page, {1, 2, 3, 4, 5}));
    state.counters["runs"] = double(htmlColorRuns(page, {1, 2, 3, 4, 5}).size());
}
BENCHMARK(BM_HtmlColorRuns)->Apply(pageSizes)->Unit(benchmark::kMillisecond);

// The whole recolouring of a shown editor, until the window has painted the coloured page.
void BM_ColorizeEditor(benchmark::State &state) {
    ShownEditor shown(int(state.range(0)));
    for (auto _ : state) {
        recolour(shown.editor);
        paintPending(shown.editor->viewport());
    }
    state.SetBytesProcessed(state.iterations() * shown.editor->textLength());
}
BENCHMARK(BM_ColorizeEditor)->Apply(pageSizes)->MinTime(2)->Unit(benchmark::kMillisecond);

// One typed letter in the middle of the coloured 10 MB page, until it is painted; the
// Backspace that takes it away again is not timed.
void typeIntoColouredPage(benchmark::State &state, int bytes) {
    ShownEditor shown(bytes);
    RichTextBox *editor = shown.editor;
    recolour(editor);
    editor->setSelStart(editor->textLength() / 2);
    editor->centerCursor();
    paintPending(editor->viewport());
    timeTypedLetters(state, editor);
}

void BM_KeystrokeColoured10MB(benchmark::State &state) { typeIntoColouredPage(state, k10M); }
BENCHMARK(BM_KeystrokeColoured10MB)->Unit(benchmark::kMillisecond);

// The same on an ordinary page of 100 KB.
void BM_KeystrokeColoured100KB(benchmark::State &state) { typeIntoColouredPage(state, k100K); }
BENCHMARK(BM_KeystrokeColoured100KB)->Unit(benchmark::kMillisecond);

// The same letter in a bare QPlainTextEdit of the same size holding the same page, black: what Qt
// costs by itself.
void BM_KeystrokeBareEditor10MB(benchmark::State &state) {
    QWidget window;
    window.resize(800, 600);
    auto *editor = new QPlainTextEdit(&window);
    editor->resize(800, 600);
    editor->setPlainText(cachedHtmlPage(k10M));
    window.show();
    QTextCursor middle = editor->textCursor();
    middle.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(middle);
    editor->centerCursor();
    paintPending(editor->viewport());
    timeTypedLetters(state, editor);
}
BENCHMARK(BM_KeystrokeBareEditor10MB)->Unit(benchmark::kMillisecond);

// How long an Esc waits to be answered while the 10 MB page is recoloured: the cancel flag is
// set by a timer (as Esc sets it from the event loop), at a different moment of the run in each
// iteration, and the wait runs from the moment it was due until ColorizeEditor returns. Moments
// past the end of the run answer nothing and are left out. The counters hold the waits; the
// time column is that of the cancelled runs.
void BM_EscDuringColorizeEditor10MB(benchmark::State &state) {
    ShownEditor shown(k10M);
    const int delaysMs[] = {1, 25, 50, 75, 100, 125, 150, 175, 200, 225};
    EscWaits waits;
    double unwindMs = 0;
    int n = 0;
    for (auto _ : state) {
        const int due = delaysMs[n++ % std::size(delaysMs)];
        QElapsedTimer clock;
        qint64 firedNs = -1;
        bool duringRun = false;
        QTimer esc;
        esc.setSingleShot(true);
        esc.setTimerType(Qt::PreciseTimer);
        QObject::connect(&esc, &QTimer::timeout, [&] {
            duringRun = services().ColorizingInProgress;
            LongWork::cancelWorkOn(shown.editor);
            firedNs = clock.nsecsElapsed();
        });
        clock.start();
        esc.start(due);
        recolour(shown.editor);
        const qint64 returnedNs = clock.nsecsElapsed();
        esc.stop();
        if (firedNs < 0 || !duringRun)  // never pressed, or pressed after the run
            continue;
        waits.add((returnedNs - due * 1000000LL) / 1e6);
        unwindMs += (returnedNs - firedNs) / 1e6;
    }
    paintPending(shown.editor->viewport());
    waits.report(state);
    // The part of the wait after the event loop delivered the Esc.
    state.counters["unwind_ms"] = waits.count ? unwindMs / waits.count : 0;
}
BENCHMARK(BM_EscDuringColorizeEditor10MB)->Iterations(20)->Unit(benchmark::kMillisecond);
}  // namespace

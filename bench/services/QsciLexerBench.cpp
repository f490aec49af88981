// QScintilla's HTML lexer on the same generated pages, as the yardstick for our colouring.
// Built only when CMake found QScintilla.
#ifdef PELORIN_HAVE_QSCINTILLA
#include <QElapsedTimer>
#include <QWidget>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include "platform/RichTextBox.h"
#include "services/ColorizeEditor.h"
#include "services/Settings.h"
#include "support/BenchPages.h"

namespace {
// A shown 800x600 QScintilla editor with the HTML lexer.
struct QsciPage {
    QsciPage() {
        editor.resize(800, 600);
        editor.setLexer(&lexer);
        editor.show();
        paintPending(editor.viewport());
    }
    // Loads the page and styles the whole of it, not only the part in view.
    void load(const QString &page) {
        editor.setText(page);
        colourise();
    }
    void colourise() { editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); }
    QsciLexerHTML lexer;
    QsciScintilla editor;
};

// Our editor, in a shown 800x600 window.
struct OurPage {
    OurPage() {
        useColourSettings();
        window.resize(800, 600);
        editor = new RichTextBox(&window);
        editor->resize(800, 600);
        window.show();
        paintPending(editor->viewport());
    }
    void colourise() {
        const SettingVariables &s = settings();
        ColorizeEditor(editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
    }
    QWidget window;
    RichTextBox *editor = nullptr;
};

void lexerPageSizes(benchmark::internal::Benchmark *b) { b->Arg(100 * 1024)->Arg(1 << 20)->Arg(10 << 20); }

double msSince(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// setText and the styling of the whole page.
void BM_QsciLexerHtml(benchmark::State &state) {
    QsciPage qsci;
    const QString &page = cachedHtmlPage(int(state.range(0)));
    double setTextMs = 0, styleMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        qsci.editor.setText(page);
        setTextMs += msSince(t);
        t.start();
        qsci.colourise();
        styleMs += msSince(t);
    }
    state.counters["setText_ms"] = benchmark::Counter(setTextMs, benchmark::Counter::kAvgIterations);
    state.counters["style_ms"] = benchmark::Counter(styleMs, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_QsciLexerHtml)->Apply(lexerPageSizes)->Unit(benchmark::kMillisecond);

// Both editors side by side on the same page, in the same run. `ratio` is our time over
// QScintilla's for loading the page, colouring all of it and showing it; `colour_ratio` is
// ColorizeEditor alone over the lexer's styling alone (the text already in the editor).
void BM_ColouringVsQsciLexer(benchmark::State &state) {
    QsciPage qsci;
    OurPage ours;
    const QString &page = cachedHtmlPage(int(state.range(0)));
    double ourLoadMs = 0, ourSetTextMs = 0, qsciLoadMs = 0, ourColourMs = 0, qsciColourMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ours.editor->setText(page);
        ourSetTextMs += msSince(t);
        ours.colourise();
        paintPending(ours.editor->viewport());
        ourLoadMs += msSince(t);
        t.start();
        qsci.load(page);
        paintPending(qsci.editor.viewport());
        qsciLoadMs += msSince(t);
        t.start();
        ours.colourise();
        ourColourMs += msSince(t);
        t.start();
        qsci.colourise();
        qsciColourMs += msSince(t);
    }
    state.counters["ours_ms"] = benchmark::Counter(ourLoadMs, benchmark::Counter::kAvgIterations);
    state.counters["ours_setText_ms"] = benchmark::Counter(ourSetTextMs, benchmark::Counter::kAvgIterations);
    state.counters["qsci_ms"] = benchmark::Counter(qsciLoadMs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = ourLoadMs / qsciLoadMs;
    state.counters["colour_ratio"] = ourColourMs / qsciColourMs;
}
BENCHMARK(BM_ColouringVsQsciLexer)->Apply(lexerPageSizes)->MinTime(2)->Unit(benchmark::kMillisecond);
}  // namespace
#endif

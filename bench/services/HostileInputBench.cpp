// Each scanner over 10 MB of a hostile shape beside 10 MB of an ordinary page: a scan whose
// time grows with the square of its input shows here as a hostile figure far above the
// ordinary one (`--benchmark_filter=Hostile`).
#include <QHash>
#include <benchmark/benchmark.h>
#include <functional>

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeEditor.h"
#include "services/ColorizeHtmlToRtf.h"
#include "services/FindEngine.h"
#include "services/HtmlColorRuns.h"
#include "services/Insertion.h"
#include "services/PerlColorRuns.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/TextSearch.h"
#include "styles/StyleSheetText.h"
#include "support/BenchPages.h"

namespace {
constexpr int k10M = 10 << 20;
enum Shape { Ordinary = 0, Hostile = 1 };

QString repeated(const QString &piece, int bytes) {
    QString out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

// Each shape once for the whole run.
const QString &page(const char *name, const std::function<QString()> &make) {
    static QHash<QString, QString> pages;
    auto it = pages.find(name);
    if (it == pages.end())
        it = pages.insert(name, make());
    return *it;
}

const QString &ordinaryPage() { return cachedHtmlPage(k10M); }
// Comment starts that never close.
const QString &unclosedComments() { return page("comments", [] { return repeated("<!--", k10M); }); }
// The same, a line each, for the editor.
const QString &unclosedCommentLines() { return page("commentLines", [] { return repeated("<!-- x\r\n", k10M); }); }
// A Perl script of ordinary lines, and "#!" without a line feed.
const QString &perlScript() {
    return page("perl", [] { return repeated("my $total = $count * 2;  # twice the count\nprint \"$total\\n\";\n", k10M); });
}
const QString &perlStarts() { return page("perlStarts", [] { return repeated("#!", k10M); }); }
// Tags without quotes, one quoted value at the very end; for the editor the same in lines (a
// single line of 10 MB is the editor's own long-line case, measured in its benchmarks), as many
// lines as the ordinary page has.
const QString &lateQuote() { return page("lateQuote", [] { return repeated("<b>", k10M) + "<a href=\"x\">"; }); }
const QString &lateQuoteLines() { return page("lateQuoteLines", [] { return repeated(QString("<b>").repeated(33) + "\r\n", k10M) + "<a href=\"x\">"; }); }
// Rule starts in the body of a page with a STYLE block, and a run of the selector before a brace.
const QString &ruleStarts() {
    return page("ruleStarts", [] { return "<html><head><style>\r\nP {a:1}\r\n</style></head><body>" + repeated("A{", k10M); });
}
const QString &selectorRun() { return page("selectorRun", [] { return repeated("A", k10M) + "{x:1}"; }); }
// An ordinary style sheet: many rules, the one looked for at the end.
const QString &styleSheet() {
    return page("sheet", [] {
        QString s;
        s.reserve(k10M + 100);
        for (int i = 0; s.size() < k10M; ++i)
            s += QStringLiteral(".c%1 {\r\n\tcolor:#%2;\r\n\tfont-size:12pt;\r\n}\r\n").arg(i).arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        return s + "A {x:1}";
    });
}
const QString &ordinaryStylePage() {
    return page("stylePage", [] { return "<html><head><style>\r\nP {a:1}\r\n</style></head>" + ordinaryPage().mid(200); });
}

QString pageFor(Shape shape, const QString &ordinary, const QString &hostile) { return shape == Hostile ? hostile : ordinary; }

void shapes(benchmark::internal::Benchmark *b) {
    b->Arg(Ordinary)->Arg(Hostile)->Unit(benchmark::kMillisecond)->Iterations(3);
}

void BM_Hostile_HtmlColorRuns(benchmark::State &state) {
    useColourSettings();
    const QString text = pageFor(Shape(state.range(0)), ordinaryPage(), unclosedComments());
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlColorRuns(text, {1, 2, 3, 4, 5}));
}
BENCHMARK(BM_Hostile_HtmlColorRuns)->Apply(shapes);

void BM_Hostile_ColorizeEditor(benchmark::State &state) {
    useColourSettings();
    RichTextBox editor;
    editor.setText(pageFor(Shape(state.range(0)), ordinaryPage(), unclosedCommentLines()));
    const SettingVariables &s = settings();
    for (auto _ : state)
        ColorizeEditor(&editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
}
BENCHMARK(BM_Hostile_ColorizeEditor)->Apply(shapes);

void BM_Hostile_PerlColorRuns(benchmark::State &state) {
    const QString text = pageFor(Shape(state.range(0)), perlScript(), perlStarts());
    for (auto _ : state)
        benchmark::DoNotOptimize(perlColorRuns(text));
}
BENCHMARK(BM_Hostile_PerlColorRuns)->Apply(shapes);

void BM_Hostile_ColorizeHtmlToRtf(benchmark::State &state) {
    useColourSettings();
    const QString text = pageFor(Shape(state.range(0)), ordinaryPage(), lateQuote());
    for (auto _ : state)
        benchmark::DoNotOptimize(ColorizeHtmlToRtf(text));
}
BENCHMARK(BM_Hostile_ColorizeHtmlToRtf)->Apply(shapes);

// A tag pair around the whole page, selected: the colouring of the snippet and its insertion.
void BM_Hostile_InsertTagPair(benchmark::State &state) {
    useColourSettings();
    const QString text = pageFor(Shape(state.range(0)), ordinaryPage(), lateQuoteLines());
    RichTextBox editor;
    RichTextBox *e = &editor;
    setActiveDocumentProvider([e] { return e; }, [e] { return e; });
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText(text);
        editor.select(0, editor.textLength());
        state.ResumeTiming();
        InsertTagPair("<div>", "</div>", true);
    }
    setActiveDocumentProvider(nullptr, nullptr);
}
BENCHMARK(BM_Hostile_InsertTagPair)->Apply(shapes);

void BM_Hostile_StyleRuleEdits(benchmark::State &state) {
    const QString text = pageFor(Shape(state.range(0)), ordinaryStylePage(), ruleStarts());
    for (auto _ : state)
        benchmark::DoNotOptimize(styleRuleEdits(text, "A", "\tx:1;", true, false));
}
BENCHMARK(BM_Hostile_StyleRuleEdits)->Apply(shapes);

void BM_Hostile_FindStyleDefinition(benchmark::State &state) {
    const QString text = pageFor(Shape(state.range(0)), styleSheet(), selectorRun());
    for (auto _ : state)
        benchmark::DoNotOptimize(FindStyleDefinition("A", text));
}
BENCHMARK(BM_Hostile_FindStyleDefinition)->Apply(shapes);

// Replace All of "td" in the ordinary page (about 700,000 occurrences), or of "a" in a page
// where every character but the line breaks is one.
void BM_Hostile_ReplaceAllInEditor(benchmark::State &state) {
    const Shape shape = Shape(state.range(0));
    const QString text = pageFor(shape, ordinaryPage(), page("allHitLines", [] { return repeated(QString(78, 'a') + "\r\n", k10M); }));
    const QString find = shape == Hostile ? "a" : "td";
    RichTextBox editor;
    RichTextBox *e = &editor;
    setActiveDocumentProvider([e] { return e; }, [e] { return e; });
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText(text);
        editor.setSelStart(0);
        searchState().IsNewSearch = -1;
        state.ResumeTiming();
        ReplaceAllInEditor(searchState(), find, "b", 1, 0);
    }
    setActiveDocumentProvider(nullptr, nullptr);
}
BENCHMARK(BM_Hostile_ReplaceAllInEditor)->Apply(shapes);

// The RTF of the coloured ordinary page (six colours), or of runs of eight characters each in a
// colour of its own.
void BM_Hostile_RtfRoundTrip(benchmark::State &state) {
    useColourSettings();
    const QString rtf = state.range(0) == Hostile ? page("rtfColours", [] {
        QList<RtfRun> runs;
        for (int i = 0; i < k10M / 8; ++i)
            runs.append({QStringLiteral("abcdefgh"), i & 0xFFFFFF, false});
        return runsToRtf(runs);
    })
                                                  : page("rtfPage", [] { return ColorizeHtmlToRtf(ordinaryPage()); });
    for (auto _ : state)
        benchmark::DoNotOptimize(runsToRtf(parseRtf(rtf)));
}
BENCHMARK(BM_Hostile_RtfRoundTrip)->Apply(shapes);

// A 100,000-character pattern: over the ordinary page a piece of it that is not there, over 10 MB
// of "a" one made of "a" but for a "b" in its middle.
void BM_Hostile_FindOccurrence(benchmark::State &state) {
    const bool hostile = state.range(0) == Hostile;
    const QString &text = hostile ? page("allHits", [] { return QString(k10M, 'a'); }) : ordinaryPage();
    QString find = hostile ? QString(100000, 'a') : ordinaryPage().mid(k10M / 2, 100000);
    find[50000] = QChar(hostile ? 'b' : '\x01');
    for (auto _ : state)
        benchmark::DoNotOptimize(findOccurrence(text, find, 0, true));
}
BENCHMARK(BM_Hostile_FindOccurrence)->Apply(shapes);
}  // namespace

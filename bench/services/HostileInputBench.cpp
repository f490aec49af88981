// Each scanner over 10 MB of a hostile shape beside 10 MB of an ordinary page: a scan whose
// time grows with the square of its input shows here as a hostile figure far above the
// ordinary one (`--benchmark_filter=Hostile`).
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

#include "platform/RichTextBox.h"
#include "platform/charsets/TextCoding.h"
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
#include "site/PageCheck.h"
#include "site/SiteCrawl.h"
#include "styles/StyleSheetText.h"
#include "support/BenchPages.h"

namespace {
enum Shape { Ordinary = 0, Hostile = 1 };

QString repeated(const QString &piece, int bytes) {
    QString out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

// Each shape once per size for the whole run.
const QString &page(const char *name, int bytes, const std::function<QString()> &make) {
    static QHash<QString, QString> pages;
    const QString key = QString::fromLatin1(name) + QString::number(bytes);
    auto it = pages.find(key);
    if (it == pages.end())
        it = pages.insert(key, make());
    return *it;
}

const QString &ordinaryPage(int bytes) { return cachedHtmlPage(bytes); }
// Comment starts that never close.
const QString &unclosedComments(int bytes) { return page("comments", bytes, [=] { return repeated("<!--", bytes); }); }
// The same in lines as long as the ordinary page's, for the editor (whose cost per line is its own).
const QString &unclosedCommentLines(int bytes) {
    return page("commentLines", bytes, [=] { return repeated(QString("<!--").repeated(24) + "\r\n", bytes); });
}
// A Perl script of ordinary lines, and "#!" without a line feed.
const QString &perlScript(int bytes) {
    return page("perl", bytes, [=] { return repeated("my $total = $count * 2;  # twice the count\nprint \"$total\\n\";\n", bytes); });
}
const QString &perlStarts(int bytes) { return page("perlStarts", bytes, [=] { return repeated("#!", bytes); }); }
// Tags without quotes, one quoted value at the very end; for the editor the same in lines (a
// single line of 10 MB is the editor's own long-line case, measured in its benchmarks), as many
// lines as the ordinary page has.
const QString &lateQuote(int bytes) { return page("lateQuote", bytes, [=] { return repeated("<b>", bytes) + "<a href=\"x\">"; }); }
const QString &lateQuoteLines(int bytes) { return page("lateQuoteLines", bytes, [=] { return repeated(QString("<b>").repeated(33) + "\r\n", bytes) + "<a href=\"x\">"; }); }
// Rule starts in the body of a page with a STYLE block, and a run of the selector before a brace.
const QString &ruleStarts(int bytes) {
    return page("ruleStarts", bytes, [=] { return "<html><head><style>\r\nP {a:1}\r\n</style></head><body>" + repeated("A{", bytes); });
}
const QString &selectorRun(int bytes) { return page("selectorRun", bytes, [=] { return repeated("A", bytes) + "{x:1}"; }); }
// An ordinary style sheet: many rules, the one looked for at the end.
const QString &styleSheet(int bytes) {
    return page("sheet", bytes, [=] {
        QString s;
        s.reserve(bytes + 100);
        for (int i = 0; s.size() < bytes; ++i)
            s += QStringLiteral(".c%1 {\r\n\tcolor:#%2;\r\n\tfont-size:12pt;\r\n}\r\n").arg(i).arg(i % 0xFFFFFF, 6, 16, QLatin1Char('0'));
        return s + "A {x:1}";
    });
}
const QString &ordinaryStylePage(int bytes) {
    return page("stylePage", bytes, [=] { return "<html><head><style>\r\nP {a:1}\r\n</style></head>" + ordinaryPage(bytes).mid(200) +
                                    "<script>function f() {}</script>"; });
}

// One META of ever new attribute names in a page's head, past the first 1,024 bytes, its
// charset last: each name is checked against those before it.
const QString &manyAttributeMeta(int bytes) {
    return page("manyAttributeMeta", bytes, [=] {
        QString s = "<html><head><title>" + QString(1100, QLatin1Char('x')) + "</title>\r\n<meta";
        s.reserve(bytes + 100);
        for (int i = 0; s.size() < bytes; ++i)
            s += QStringLiteral(" a%1=1").arg(i);
        return s + " charset=koi8-r>";
    });
}

QString pageFor(const benchmark::State &state, const std::function<const QString &(int)> &ordinary,
                const std::function<const QString &(int)> &hostile) {
    const int bytes = int(state.range(1));
    return state.range(0) == Hostile ? hostile(bytes) : ordinary(bytes);
}

// Each scanner on both shapes at 100 KB, 1 MB and 10 MB.
void shapes(benchmark::internal::Benchmark *b) {
    b->ArgsProduct({{Ordinary, Hostile}, {100 << 10, 1 << 20, k10M}})->Unit(benchmark::kMillisecond)->Iterations(3);
}

void BM_Hostile_HtmlColorRuns(benchmark::State &state) {
    useColourSettings();
    const QString text = pageFor(state, ordinaryPage, unclosedComments);
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlColorRuns(text, {1, 2, 3, 4, 5}));
}
BENCHMARK(BM_Hostile_HtmlColorRuns)->Apply(shapes);

void BM_Hostile_DeclaredCharset(benchmark::State &state) {
    const QByteArray bytes = pageFor(state, ordinaryPage, manyAttributeMeta).toLatin1();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextCoding::declaredIn(bytes));
}
BENCHMARK(BM_Hostile_DeclaredCharset)->Apply(shapes);

void BM_Hostile_ColorizeEditor(benchmark::State &state) {
    useColourSettings();
    RichTextBox editor;
    editor.setText(pageFor(state, ordinaryPage, unclosedCommentLines));
    const SettingVariables &s = settings();
    for (auto _ : state)
        ColorizeEditor(&editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
}
BENCHMARK(BM_Hostile_ColorizeEditor)->Apply(shapes);

void BM_Hostile_PerlColorRuns(benchmark::State &state) {
    const QString text = pageFor(state, perlScript, perlStarts);
    for (auto _ : state)
        benchmark::DoNotOptimize(perlColorRuns(text));
}
BENCHMARK(BM_Hostile_PerlColorRuns)->Apply(shapes);

void BM_Hostile_ColorizeHtmlToRtf(benchmark::State &state) {
    useColourSettings();
    const QString text = pageFor(state, ordinaryPage, lateQuote);
    for (auto _ : state)
        benchmark::DoNotOptimize(ColorizeHtmlToRtf(text));
}
BENCHMARK(BM_Hostile_ColorizeHtmlToRtf)->Apply(shapes);

// A tag pair around the whole page, selected: the colouring of the snippet and its insertion.
void BM_Hostile_InsertTagPair(benchmark::State &state) {
    useColourSettings();
    const QString text = pageFor(state, ordinaryPage, lateQuoteLines);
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
    const QString text = pageFor(state, ordinaryStylePage, ruleStarts);
    for (auto _ : state)
        benchmark::DoNotOptimize(styleRuleEdits(text, "A", "\tx:1;", true, false));
}
BENCHMARK(BM_Hostile_StyleRuleEdits)->Apply(shapes);

void BM_Hostile_FindStyleDefinition(benchmark::State &state) {
    const QString text = pageFor(state, styleSheet, selectorRun);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindStyleDefinition("A", text));
}
BENCHMARK(BM_Hostile_FindStyleDefinition)->Apply(shapes);

// Replace All of "td" in the ordinary page (one occurrence in about 14 characters), or of "a" in
// a page where every character but the line breaks is one.
const QString &allHitLines(int bytes) {
    return page("allHitLines", bytes, [=] { return repeated(QString(78, 'a') + "\r\n", bytes); });
}
void BM_Hostile_ReplaceAllInEditor(benchmark::State &state) {
    const QString text = pageFor(state, ordinaryPage, allHitLines);
    const QString find = state.range(0) == Hostile ? "a" : "td";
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
const QString &pageRtf(int bytes) {
    return page("rtfPage", bytes, [=] { return ColorizeHtmlToRtf(ordinaryPage(bytes)); });
}
const QString &manyColoursRtf(int bytes) {
    return page("rtfColours", bytes, [=] {
        QList<RtfRun> runs;
        for (int i = 0; i < bytes / 8; ++i)
            runs.append({QStringLiteral("abcdefgh"), i & 0xFFFFFF, false});
        return runsToRtf(runs);
    });
}
void BM_Hostile_RtfRoundTrip(benchmark::State &state) {
    useColourSettings();
    const QString rtf = pageFor(state, pageRtf, manyColoursRtf);
    for (auto _ : state)
        benchmark::DoNotOptimize(runsToRtf(parseRtf(rtf)));
}
BENCHMARK(BM_Hostile_RtfRoundTrip)->Apply(shapes);

// A 100,000-character pattern (10,000 at 100 KB): over the ordinary page a piece of it that is
// not there, over a text of "a" one made of "a" but for a "b" in its middle.
const QString &allA(int bytes) {
    return page("allA", bytes, [=] { return QString(bytes, 'a'); });
}
void BM_Hostile_FindOccurrence(benchmark::State &state) {
    const bool hostile = state.range(0) == Hostile;
    const int bytes = int(state.range(1));
    const QString text = pageFor(state, ordinaryPage, allA);
    const int length = qMin(100000, bytes / 10);
    QString find = hostile ? QString(length, 'a') : text.mid(bytes / 2, length);
    find[length / 2] = QChar(hostile ? 'b' : '\x01');
    for (auto _ : state)
        benchmark::DoNotOptimize(findOccurrence(text, find, 0, true));
}
BENCHMARK(BM_Hostile_FindOccurrence)->Apply(shapes);

// The link checks over a page in a folder of its own, beside big.html: the ordinary page of the
// same size with a title before it and an ID at its end. Each folder is written once for the run.
QString siteFor(const benchmark::State &state, const char *name, const std::function<const QString &(int)> &hostile) {
    static QTemporaryDir dir;
    static QHash<QString, QString> made;
    const int bytes = int(state.range(1));
    const QString key = QStringLiteral("%1-%2-%3").arg(QLatin1String(name)).arg(state.range(0)).arg(bytes);
    auto it = made.find(key);
    if (it != made.end())
        return *it;
    const QString folder = dir.path() + QLatin1Char('/') + key + QLatin1Char('/');
    QDir().mkpath(folder);
    const auto write = [&](const QString &file, const QString &text) {
        QFile f(folder + file);
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
    };
    write(QStringLiteral("index.html"), pageFor(state, ordinaryPage, hostile));
    write(QStringLiteral("big.html"), "<TITLE>Big</TITLE>" + ordinaryPage(bytes) + "<a id=\"zz\">");
    return *made.insert(key, folder);
}
// Same-page anchor links, the anchor at the end.
const QString &sameAnchors(int bytes) {
    return page("sameAnchors", bytes, [=] { return repeated("<a href=\"#zz\">", bytes) + "<a name=\"zz\">"; });
}
// Links to one large page, with and without an anchor.
const QString &linksToBig(int bytes) {
    return page("linksToBig", bytes, [=] { return repeated("<a href=\"big.html\"><a href=\"big.html#zz\">", bytes); });
}
// Both, for Check Site.
const QString &anchorsAndLinks(int bytes) {
    return page("anchorsAndLinks", bytes, [=] { return repeated("<a href=\"#zz\"><a href=\"big.html#zz\">", bytes) + "<a href=\"big.html\"><a id=\"zz\">"; });
}

void BM_Hostile_PageCheckSamePageAnchors(benchmark::State &state) {
    const QString folder = siteFor(state, "sameAnchors", sameAnchors);
    for (auto _ : state) {
        PageCheck check(folder);
        benchmark::DoNotOptimize(check.check(folder + QStringLiteral("index.html")).rows.size());
    }
}
BENCHMARK(BM_Hostile_PageCheckSamePageAnchors)->Apply(shapes);

void BM_Hostile_PageCheckLinksToOnePage(benchmark::State &state) {
    const QString folder = siteFor(state, "linksToBig", linksToBig);
    for (auto _ : state) {
        PageCheck check(folder);
        benchmark::DoNotOptimize(check.check(folder + QStringLiteral("index.html")).rows.size());
    }
}
BENCHMARK(BM_Hostile_PageCheckLinksToOnePage)->Apply(shapes);

// Check Site from the page (big.html is crawled too), its reports written.
void BM_Hostile_CheckSiteAnchors(benchmark::State &state) {
    const QString folder = siteFor(state, "anchorsAndLinks", anchorsAndLinks);
    for (auto _ : state) {
        SiteCrawl crawl;
        benchmark::DoNotOptimize(crawl.run(folder + QStringLiteral("index.html")).errors);
    }
}
BENCHMARK(BM_Hostile_CheckSiteAnchors)->Apply(shapes);
}  // namespace

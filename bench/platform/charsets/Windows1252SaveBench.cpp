#include <benchmark/benchmark.h>

#include "platform/charsets/TextCoding.h"

namespace {
// About `chars` characters of paragraphs made of `line` again and again.
QString paragraphs(const char *line, int chars) {
    const QString one = QString::fromUtf8(line);
    return one.repeated(chars / one.size() + 1);
}

// The bytes a save writes for a Windows-1252 page (a new page's charset): the text in the code
// page, characters it has no byte for as references.
void BM_SaveWindows1252(benchmark::State &state, const char *line) {
    const QString page = paragraphs(line, int(state.range(0)));
    const TextFileFormat format;  // Windows-1252
    WrittenReferences references;
    qsizetype written = 0;
    QByteArray bytes;  // kept from one write to the next, as a save keeps it
    for (auto _ : state) {
        encodeInFormatInto(bytes, page, format, &references);
        written = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["references"] = references.count;
    state.counters["MB_written"] = double(written) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * state.range(0) * qsizetype(sizeof(QChar)));
}
// Western European text the code page holds whole, its curly quotes, dashes and euro sign
// among them.
BENCHMARK_CAPTURE(BM_SaveWindows1252, Plain,
                  "<p>Caf\u00E9 \u201Cd\u00E9j\u00E0 vu\u201D \u2014 na\u00EFve fa\u00E7ade, 50 \u20AC\u2026 "
                  "Stra\u00DFe, \u2018quoted\u2019 text</p>\r\n")
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
// The same with characters it has no byte for (an arrow, Cyrillic, Greek, Japanese, an emoji),
// about one in five, written as references.
BENCHMARK_CAPTURE(BM_SaveWindows1252, References,
                  "<p>Caf\u00E9 \u2192 \u0426\u0435\u043D\u0430 50 \u20AC, \u0395\u03BB\u03BB\u03AC\u03B4\u03B1 "
                  "\u65E5\u672C \U0001F600 na\u00EFve</p>\r\n")
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
// A list of steps marked with arrows and ticks the code page has no byte for: many references
// to a few characters, each of which the save's note may name.
BENCHMARK_CAPTURE(BM_SaveWindows1252, FewCharactersReferenced,
                  "<li>\u2192 Caf\u00E9 \u2713 \u2192 done \u2713 \u2192 next</li>\r\n")
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

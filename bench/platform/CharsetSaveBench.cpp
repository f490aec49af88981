#include <benchmark/benchmark.h>

#include "platform/FileText.h"

namespace {
// About `bytes` bytes (in UTF-8) of Chinese text in paragraphs, traditional and simplified
// characters mixed, CR LF line ends: KOI8-R has none of them, Big5 the traditional ones only,
// GB18030 all (the pass without references, beside the others).
QString chinesePage(int bytes) {
    const QString line = QString::fromUtf8("<p>這是一個中文網頁，这是简体中文的说明书页面，用來測試保存。</p>\r\n");
    const int lineBytes = int(line.toUtf8().size());
    return line.repeated(bytes / lineBytes + 1);
}

// The page's bytes as File > Save writes them in a page's charset, references and all.
void BM_SaveChineseAs(benchmark::State &state, const char *charset) {
    const QString page = chinesePage(int(state.range(0)));
    TextFileFormat format;
    format.encoding = TextFileFormat::Charset;
    format.charset = charset;
    int references = 0;
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray bytes = encodeText(page, format, &references);
        written = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["references"] = references;
    state.counters["MB_written"] = double(written) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_SaveChineseAs, KOI8R, "KOI8-R")
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveChineseAs, Big5, "Big5")
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveChineseAs, GB18030, "gb18030")
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

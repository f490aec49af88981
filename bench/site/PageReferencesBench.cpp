#include <QString>
#include <benchmark/benchmark.h>

#include "site/PageReferences.h"
#include "support/BenchPages.h"

namespace {

// A page whose one start tag carries `count` attributes of different names (`d1="v" d2="v" ...`)
// and a link at the end: the reader's cost per attribute should not grow with the tag.
void BM_ReadTagWithManyAttributes(benchmark::State &state) {
    const int count = int(state.range(0));
    QString page = QStringLiteral("<html><body><a");
    for (int i = 0; i < count; ++i)
        page += QStringLiteral(" d%1=\"v\"").arg(i);
    page += QStringLiteral(" href=\"x.htm\">x</a></body></html>");
    for (auto _ : state)
        benchmark::DoNotOptimize(readPageReferences(page));
    state.SetComplexityN(count);
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size() * 2);
}
BENCHMARK(BM_ReadTagWithManyAttributes)->RangeMultiplier(10)->Range(100, 100000)->Complexity()->Unit(benchmark::kMillisecond);

// The generated 10 MB page: what reading the start tags costs on an ordinary page.
void BM_ReadPageReferences10MB(benchmark::State &state) {
    const QString &page = cachedHtmlPage(10 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(readPageReferences(page));
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size() * 2);
}
BENCHMARK(BM_ReadPageReferences10MB)->Unit(benchmark::kMillisecond);

}  // namespace

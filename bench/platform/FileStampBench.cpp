#include <QByteArray>
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include "platform/FileStamp.h"

namespace {
// What every open and every save of a 10 MB page pays to remember its bytes: the stamp's digest.
void BM_FileStamp10MB(benchmark::State &state) {
    const QByteArray page = QByteArray("<p>Some words of a long page.</p>\r\n").repeated((10 << 20) / 36);
    struct stat st {};
    for (auto _ : state)
        benchmark::DoNotOptimize(stampOf(QStringLiteral("page.html"), st, page));
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_FileStamp10MB)->Unit(benchmark::kMillisecond);
}  // namespace

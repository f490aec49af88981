#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

#include "stats/StatisticsReport.h"
#include "stats/VisitorLog.h"
#include "support/ProcessMemory.h"

namespace {

const char *const kAgents[] = {
    "Mozilla/4.0 (compatible; MSIE 5.5; Windows 98; Win 9x 4.90)",
    "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)",
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.1.4322)",
    "Mozilla/4.0 (compatible; MSIE 4.01; Windows 95)",
    "Mozilla/4.76 [en] (X11; U; Linux 2.4.2-2 i686)",
    "Mozilla/4.7 [en] (Win98; I)",
    "Mozilla/3.01Gold (Macintosh; I; PPC)",
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US; rv:1.7.5) Gecko/20041107 Firefox/1.0",
    "Mozilla/3.0 WebTV/1.2 (compatible; MSIE 2.0)",
    "Lynx/2.8.4rel.1 libwww-FM/2.14 SSL-MM/1.4.1 OpenSSL/0.9.6c",
};
const char *const kHosts[] = {
    "dialup-12.nyc.example.net", "ww-tb03.proxy.aol.com", "cache-1.example.co.uk", "lab7.cs.example.edu",
    "|",                         "host-44.example.de",    "gw.example.gov",        "pc1.example.com",
    "203.0.113.9",               "node.example.org",      "a12.example.jp",        "b3.example.ca",
};

// A visitor log of `lines` lines in the fixed-column format (about 120 bytes a line, a mix of
// browsers, systems and hosts), written once per size in pieces and kept for the whole run.
QString generatedLog(qint64 lines) {
    static QTemporaryDir dir;
    static std::map<qint64, QString> made;
    if (made.count(lines))
        return made[lines];
    const QString path = dir.filePath(QStringLiteral("accesslog-%1.txt").arg(lines));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    QByteArray piece;
    for (qint64 i = 0; i < lines; ++i) {
        const int hour = static_cast<int>(i * 7 % 24), day = static_cast<int>(i % 7) + 1, month = static_cast<int>(i / 3 % 12) + 1;
        piece += QByteArray::number(hour).rightJustified(2, '0') + "   " + QByteArray::number(day) + "   " +
                 QByteArray::number(month).rightJustified(2, '0') + "  2004-" +
                 QByteArray::number(month).rightJustified(2, '0') + '-' +
                 QByteArray::number(i % 28 + 1).rightJustified(2, '0') + "  " + kAgents[i % std::size(kAgents)] + "  " +
                 kHosts[i * 5 % std::size(kHosts)] + "\r\n";
        if (piece.size() > (1 << 20)) {
            out.write(piece);
            piece.clear();
        }
    }
    out.write(piece);
    made[lines] = path;
    return path;
}

// Reads and counts a generated log from the disk cache: lines a second of wall-clock time, the
// peak of the whole process's resident memory, and how far that peak rose above what the process
// held before the run (nothing when the log is streamed).
void CountVisitorLogFile(benchmark::State &state) {
    const qint64 lines = state.range(0);
    const QString path = generatedLog(lines);
    if (path.isEmpty()) {
        state.SkipWithError("the log could not be written");
        return;
    }
    qint64 peakRise = 0, peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        QFile log(path);
        log.open(QIODevice::ReadOnly);
        const VisitorLogCounts counts = CountVisitorLog(log);
        benchmark::DoNotOptimize(counts);
        peak = std::max(peak, statusKilobytes("VmHWM:"));
        peakRise = std::max(peakRise, statusKilobytes("VmHWM:") - before);
        if (counts.TotalHits != lines) {
            state.SkipWithError("the log was not counted whole");
            return;
        }
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rise_kB"] = static_cast<double>(peakRise);
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(CountVisitorLogFile)->Arg(100000)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report step after the count: the page text with its figures and the picture, written safely.
void WriteStatisticsReportFile(benchmark::State &state) {
    QTemporaryDir dir;
    QFile log(generatedLog(100000));
    log.open(QIODevice::ReadOnly);
    const VisitorLogCounts counts = CountVisitorLog(log);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteStatisticsReport(counts, dir.path()));
}
BENCHMARK(WriteStatisticsReportFile)->Unit(benchmark::kMicrosecond);

}  // namespace

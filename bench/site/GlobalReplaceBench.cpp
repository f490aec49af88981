#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "site/GlobalReplaceEngine.h"
#include "support/BenchPages.h"
#include "support/ProcessMemory.h"

// Replacing a word in 5,000 generated pages (20 MB), with the engine and, side by side in the
// same run over the same files, with GNU sed -i. Each iteration swaps the word one way and the
// next iteration back, so every iteration rewrites every file.
namespace {

constexpr int kReplacePages = 5000;
constexpr int kPageBytes = 4096;

// The word the pages hold now, and what it becomes.
struct Swap {
    QString from = QStringLiteral("TABLE");
    QString to = QStringLiteral("TABEL");
    void flip() { std::swap(from, to); }
};

struct PageFolder {
    PageFolder() {
        const QByteArray page = cachedHtmlPage(kPageBytes).toLatin1();
        for (int i = 0; i < kReplacePages; ++i) {
            const QString path = dir.filePath(QStringLiteral("page%1.htm").arg(i));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(page);
            files << path;
        }
    }
    QTemporaryDir dir;
    QStringList files;
    Swap swap;  // every run goes on from the word the pages hold
};

PageFolder &pageFolder() {
    static PageFolder folder;
    return folder;
}

void BM_GlobalReplace_Engine(benchmark::State &state) {
    PageFolder &folder = pageFolder();
    Swap &swap = folder.swap;
    GlobalReplaceJob job;
    job.replace = true;
    job.matchCase = true;
    job.folder = folder.dir.path() + QStringLiteral("/");
    job.files = folder.files;
    for (auto _ : state) {
        job.findText = swap.from;
        job.replaceText = swap.to;
        const GlobalReplaceRun run = runGlobalReplace(job, QDateTime::currentDateTime());
        if (run.failures() != 0 || run.files.first().count == 0) {
            const GlobalReplaceFile &f = run.files.first();
            state.SkipWithError(("the engine did not replace: " + QString::number(f.status) + " " +
                                 QString::number(f.count) + " " + f.error.message)
                                    .toStdString()
                                    .c_str());
            break;
        }
        swap.flip();
    }
    QFile::remove(globalReplaceReportPath(job.folder));
    state.SetBytesProcessed(state.iterations() * qint64(kReplacePages) * kPageBytes);
}

// A find run over the same 5,000 pages: each read and its occurrences counted, nothing written.
// Goal: at most 1.5 times grep's time below.
void BM_GlobalFind_Engine(benchmark::State &state) {
    PageFolder &folder = pageFolder();
    GlobalReplaceJob job;
    job.replace = false;
    job.matchCase = false;
    job.folder = folder.dir.path() + QStringLiteral("/");
    job.files = folder.files;
    job.findText = folder.swap.from;
    for (auto _ : state) {
        const GlobalReplaceRun run = runGlobalReplace(job, QDateTime::currentDateTime());
        if (run.failures() != 0 || run.files.first().count == 0) {
            state.SkipWithError("the engine did not count");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(kReplacePages) * kPageBytes);
}

// GNU grep counting the lines that hold the word in the same files, ignoring case: the yardstick.
void BM_GlobalFind_GrepCount(benchmark::State &state) {
    PageFolder &folder = pageFolder();
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty()) {
        state.SkipWithError("grep is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.start(grep, QStringList{QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("-F"), folder.swap.from} + folder.files);
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            state.SkipWithError("grep failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(kReplacePages) * kPageBytes);
}

void runSed(benchmark::State &state, bool syncAfter) {
    PageFolder &folder = pageFolder();
    const QString sed = QStandardPaths::findExecutable(QStringLiteral("sed"));
    if (sed.isEmpty()) {
        state.SkipWithError("sed is not installed");
        return;
    }
    Swap &swap = folder.swap;
    for (auto _ : state) {
        QProcess p;
        p.start(sed, QStringList{QStringLiteral("-i"), QStringLiteral("s/%1/%2/g").arg(swap.from, swap.to)} + folder.files);
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError("sed failed");
        if (syncAfter)
            QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-f"), folder.dir.path()});
        swap.flip();
    }
    state.SetBytesProcessed(state.iterations() * qint64(kReplacePages) * kPageBytes);
}

// sed -i writes a temporary file and renames it, without syncing anything to disk.
void BM_GlobalReplace_SedInPlace(benchmark::State &state) { runSed(state, false); }
// The same followed by one sync of the file system: what the engine's own safety costs sed.
void BM_GlobalReplace_SedInPlaceThenSync(benchmark::State &state) { runSed(state, true); }

// One large page of `range(0)` MB, a word replaced in every row of it, the other way round in the
// next iteration: the time of a replace run is to grow with the file's size, no faster. The peak
// of the process's memory and its rise over what it held before each run go beside the time.
void BM_GlobalReplace_LargeFile(benchmark::State &state) {
    const int megabytes = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.htm"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        const QByteArray part = cachedHtmlPage(k1M).toLatin1();
        for (int i = 0; i < megabytes; ++i)
            f.write(part);
    }
    const qint64 size = QFileInfo(path).size();
    GlobalReplaceJob job;
    job.replace = true;
    job.folder = dir.path() + QStringLiteral("/");
    job.files = QStringList{path};
    Swap swap{QStringLiteral("<TD>"), QStringLiteral("<TH>")};
    qint64 peak = 0, peakRise = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        job.findText = swap.from;
        job.replaceText = swap.to;
        const GlobalReplaceRun run = runGlobalReplace(job, QDateTime::currentDateTime());
        peak = std::max(peak, statusKilobytes("VmHWM:"));
        peakRise = std::max(peakRise, statusKilobytes("VmHWM:") - before);
        if (run.failures() != 0 || run.files.first().count == 0) {
            state.SkipWithError("the engine did not replace");
            break;
        }
        swap.flip();
    }
    state.counters["peak_rss_MB"] = double(peak) / 1024;
    state.counters["peak_rise_MB"] = double(peakRise) / 1024;
    state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK(BM_GlobalReplace_LargeFile)->Arg(16)->Arg(64)->Arg(255)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_GlobalFind_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GlobalFind_GrepCount)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GlobalReplace_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GlobalReplace_SedInPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_GlobalReplace_SedInPlaceThenSync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

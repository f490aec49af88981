#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileStamp.h"
#include "platform/RunJournal.h"
#include "site/GlobalReplaceEngine.h"

// The next replace run completing the report of one cut short: the killed run had changed every
// file of a folder and named the first half in its report. The files' names share their first part
// up to a line break ("f\n1.html", "f\n2.html", ...), as a crafted site's may; the time should grow
// with the number of files and no faster.
namespace {

const QByteArray kNewBytes = "new";
const QDateTime kWhen{QDate(2026, 3, 5), QTime(14, 7, 9)};

struct CutShortRun {
    explicit CutShortRun(int files) {
        const QString digest = QString::fromLatin1(contentDigest(kNewBytes).toHex());
        const QString folder = dir.path() + QLatin1Char('/');
        report = globalReplaceReportHeader(QStringLiteral("old"), QStringLiteral("new"), kWhen).toLatin1();
        wholeSize = report.size();
        for (int i = 0; i < files; ++i) {
            GlobalReplaceFile file;
            file.path = folder + QStringLiteral("f\n%1.html").arg(i);
            file.count = 1;
            QFile f(file.path);
            f.open(QIODevice::WriteOnly);
            f.write(kNewBytes);
            const QString line = globalReplaceReportLine(file);
            journal.append({QStringLiteral("file"), file.path, QString::number(kNewBytes.size()), digest, line});
            if (i < files / 2)
                report += line.toLatin1();
            wholeSize += line.size();
        }
        journal.prepend({QStringLiteral("report"), globalReplaceReportPath(folder),
                         globalReplaceReportHeader(QStringLiteral("old"), QStringLiteral("new"), kWhen)});
    }

    // Puts the report back as the killed run left it, and its journal, left by a process that ends
    // without finishing it.
    bool leave() const {
        QFile f(globalReplaceReportPath(dir.path() + QLatin1Char('/')));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(report) != report.size())
            return false;
        f.close();
        const pid_t pid = ::fork();
        if (pid == 0) {
            RunJournal run(QStringLiteral("global-replace"));
            run.add(journal);
            run.sync();
            ::_exit(run.ok() ? 0 : 1);
        }
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    qint64 reportSize() const { return QFileInfo(globalReplaceReportPath(dir.path() + QLatin1Char('/'))).size(); }

    QTemporaryDir dir;
    QByteArray report;
    QList<RunJournal::Entry> journal;
    qint64 wholeSize = 0;  // the completed report's: every file named once
};

void BM_CutShortReportCompleted(benchmark::State &state) {
    const CutShortRun cut(int(state.range(0)));
    QTemporaryDir elsewhere;
    GlobalReplaceJob next;
    next.replace = true;
    next.folder = elsewhere.path() + QLatin1Char('/');
    for (auto _ : state) {
        state.PauseTiming();
        if (!cut.leave()) {
            state.SkipWithError("the cut-short run could not be set up");
            break;
        }
        state.ResumeTiming();
        runGlobalReplace(next, kWhen);
        state.PauseTiming();
        if (cut.reportSize() != cut.wholeSize) {
            state.SkipWithError("the report was not completed");
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CutShortReportCompleted)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Arg(100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "services/Settings.h"
#include "site/SiteMngr.h"
#include "support/BenchPages.h"

namespace {
constexpr int kWindowPages = 5000;

// A folder of `kWindowPages` small pages, made once for the run; it ends in "/".
QString folderOfPages() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QByteArray page = cachedHtmlPage(2048).toLatin1();
        for (int i = 0; i < kWindowPages; ++i) {
            QFile f(dir.filePath(QStringLiteral("page%1.htm").arg(i, 4, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly))
                f.write(page);
        }
        return dir.path() + QStringLiteral("/");
    }();
    return folder;
}

// The site manager window opened on the working folder, which holds 5,000 pages, until its file
// list shows them and has painted; the window is closed again untimed. Goal: under 0.5 s.
void BM_SiteWindowOpensOnFolderOf5000Pages(benchmark::State &state) {
    settings().WorkingDirectory = folderOfPages();
    for (auto _ : state) {
        SiteMngr::showForSite(nullptr);
        SiteMngr *window = SiteMngr::openWindow();
        paintPending(window->File1->viewport());
        state.PauseTiming();
        const int listed = window->File1->count();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (listed < kWindowPages) {
            state.SkipWithError("the file list does not show the pages");
            break;
        }
    }
}
BENCHMARK(BM_SiteWindowOpensOnFolderOf5000Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

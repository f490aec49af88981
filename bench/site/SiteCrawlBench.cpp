#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "site/SiteCrawl.h"
#include "site/SiteMngr.h"
#include "support/ProcessMemory.h"

namespace {

constexpr int kCrawlPages = 5000;
constexpr int kLinksPerPage = 30;

// A site of `kCrawlPages` pages in two folders, made once for the run. Each page has a title, a
// background, about 30 links (other pages, some through "../" or "/", anchors, pictures, remote
// addresses) and one link in a hundred names a page or picture that is missing.
QString generatedSite() {
    static QTemporaryDir dir;
    static QString made;
    if (!made.isEmpty())
        return made;
    // Readable by every user: LinkChecker, started as root, reads the site as nobody.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    const QString root = dir.path() + QStringLiteral("/site/");
    QDir().mkpath(root + QStringLiteral("pages"));
    QDir().mkpath(root + QStringLiteral("images"));
    for (int i = 0; i < 50; ++i) {
        QFile picture(root + QStringLiteral("images/p%1.gif").arg(i));
        if (picture.open(QIODevice::WriteOnly))
            picture.write(QByteArray(2000, 'g'));
    }
    auto pagePath = [](int n) { return n % 2 ? QStringLiteral("pages/p%1.htm").arg(n) : QStringLiteral("p%1.htm").arg(n); };
    int linkNumber = 0;
    for (int i = 0; i < kCrawlPages; ++i) {
        const bool inSub = i % 2;
        const QString up = inSub ? QStringLiteral("../") : QString();
        QByteArray page = "<HTML><HEAD><TITLE>Page " + QByteArray::number(i) + "</TITLE></HEAD>\r\n"
                          "<BODY BACKGROUND=\"" + (up + QStringLiteral("images/p1.gif")).toUtf8() + "\">\r\n"
                          "<!-- navigation -->\r\n<A NAME=\"top\"></A>\r\n";
        for (int k = 0; k < kLinksPerPage; ++k, ++linkNumber) {
            QString target;
            if (linkNumber % 100 == 99)
                target = up + QStringLiteral("missing%1.htm").arg(linkNumber);
            else if (k == 0)
                target = QStringLiteral("#top");
            else if (k == 1)
                target = QStringLiteral("http://www.example.com/%1.html").arg(i);
            else if (k % 7 == 0)
                target = up + QStringLiteral("images/p%1.gif").arg((i + k) % 50);
            else if (k % 11 == 0)
                target = QLatin1Char('/') + pagePath((i * 31 + k) % kCrawlPages);
            else
                target = up + pagePath((i * 17 + k * 101 + 1) % kCrawlPages);
            page += "<P><A HREF=\"" + target.toUtf8() + "\">Link " + QByteArray::number(k) + "</A> and some text.</P>\r\n";
        }
        page += "<IMG SRC=\"" + (up + QStringLiteral("images/p%1.gif").arg(i % 50)).toUtf8() + "\">\r\n</BODY></HTML>\r\n";
        QFile f(root + pagePath(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(page);
    }
    // The main page links every page, so the whole site is reached.
    QByteArray main = "<HTML><HEAD><TITLE>Main</TITLE></HEAD><BODY>\r\n";
    for (int i = 0; i < kCrawlPages; ++i)
        main += "<A HREF=\"" + pagePath(i).toUtf8() + "\">" + QByteArray::number(i) + "</A>\r\n";
    main += "</BODY></HTML>\r\n";
    QFile f(root + QStringLiteral("index.html"));
    if (f.open(QIODevice::WriteOnly))
        f.write(main);
    made = root;
    return made;
}

// Takes the generated site's files out of the system's disk cache, so the next read of each comes
// from the disk. Works without special rights: only this site's own files are dropped.
void dropFromDiskCache(const QString &root) {
    const int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        // Dirty pages (the reports of the last run) cannot be dropped until they are written.
        ::syncfs(folder);
        ::close(folder);
    }
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const int fd = ::open(QFile::encodeName(it.next()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Check Site over the generated site, reports included: pages a second of wall-clock time and the
// peak of the whole process's resident memory. Warm: from the disk cache; cold: every file of the
// site dropped from the disk cache before each repetition.
void crawlGeneratedSite(benchmark::State &state, bool cold) {
    const QString root = generatedSite();
    qint64 peak = 0;
    int pages = 0, errors = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            dropFromDiskCache(root);
            state.ResumeTiming();
        }
        resetPeakMemory();
        SiteCrawl crawl;
        const CrawlResult result = crawl.run(root + QStringLiteral("index.html"));
        pages = int(result.pages.size());
        errors = result.errors;
        peak = std::max(peak, statusKilobytes("VmHWM:"));
    }
    state.counters["pages"] = pages;
    state.counters["errors"] = errors;
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
}
void CrawlGeneratedSite(benchmark::State &state) { crawlGeneratedSite(state, false); }
void CrawlGeneratedSiteCold(benchmark::State &state) { crawlGeneratedSite(state, true); }
BENCHMARK(CrawlGeneratedSite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CrawlGeneratedSiteCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// Check Site in the site manager window over the same site: how long the whole check takes and
// the longest time the window went without repainting and taking input.
void checkSiteInTheWindow(benchmark::State &state, bool cold) {
    const QString root = generatedSite();
    double longestGapMs = 0;
    int pages = 0;
    for (auto _ : state) {
        SiteMngr::showForSite(nullptr);
        SiteMngr *window = SiteMngr::openWindow();
        window->setPaneFolder(root);
        const auto found = window->File1->findItems(QStringLiteral("index.html"), Qt::MatchExactly);
        window->File1->setCurrentItem(found.value(0));
        if (cold) {
            state.PauseTiming();
            dropFromDiskCache(root);
            state.ResumeTiming();
        }
        QElapsedTimer sinceYield;
        sinceYield.start();
        QObject::connect(window, &SiteMngr::checkStepped, window, [&] {
            longestGapMs = std::max(longestGapMs, sinceYield.nsecsElapsed() / 1e6);
            sinceYield.restart();
        });
        window->Command2_Click();
        pages = int(window->pagesInSite().size());
        state.PauseTiming();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["longest_gap_ms"] = longestGapMs;
}
void CheckSiteInTheWindow(benchmark::State &state) { checkSiteInTheWindow(state, false); }
void CheckSiteInTheWindowCold(benchmark::State &state) { checkSiteInTheWindow(state, true); }
BENCHMARK(CheckSiteInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckSiteInTheWindowCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// LinkChecker over the same site, warm and cold as above, for the ratio: its own defaults (local
// links only, recursion without limit), no output.
void linkCheckerOverGeneratedSite(benchmark::State &state, bool cold) {
    const QString linkchecker = QStandardPaths::findExecutable(QStringLiteral("linkchecker"));
    if (linkchecker.isEmpty()) {
        state.SkipWithError("linkchecker is not installed");
        return;
    }
    const QString root = generatedSite();
    const QString address = QUrl::fromLocalFile(root + QStringLiteral("index.html")).toString();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            dropFromDiskCache(root);
            state.ResumeTiming();
        }
        QProcess p;
        p.start(linkchecker, {QStringLiteral("--no-status"), QStringLiteral("--output=none"), address});
        // It exits with 1 when it found broken links, as it does here.
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1) {
            state.SkipWithError(("linkchecker failed: " + p.readAllStandardError()).constData());
            return;
        }
    }
    state.counters["pages/s"] = benchmark::Counter(kCrawlPages + 1, benchmark::Counter::kIsIterationInvariantRate);
}
void LinkCheckerOverGeneratedSite(benchmark::State &state) { linkCheckerOverGeneratedSite(state, false); }
void LinkCheckerOverGeneratedSiteCold(benchmark::State &state) { linkCheckerOverGeneratedSite(state, true); }
BENCHMARK(LinkCheckerOverGeneratedSite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(LinkCheckerOverGeneratedSiteCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

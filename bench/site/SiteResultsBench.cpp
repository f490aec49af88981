#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include "site/SiteCrawl.h"
#include "site/SiteMngr.h"

namespace {

// The window shown as a user has it, its pane in `folder`.
SiteMngr *shownSiteWindow(const QString &folder) {
    SiteMngr::showForSite(nullptr);
    SiteMngr *window = SiteMngr::openWindow();
    window->setPaneFolder(folder);
    QCoreApplication::processEvents();
    return window;
}

void closeWindow(SiteMngr *window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// 100,000 rows of a large crawl arriving in the shown window's result list as a crawl hands them
// over: each row as it is found, the window given its turn every 30 ms as a check yields, and the
// list brought up to date at the end. The argument is the length of the crawl in seconds: 0 hands
// all rows over at once; otherwise the rows come in even batches, one per yield, with the crawl's
// own work between them stood in for by waiting. The time reported is the window's share only:
// adding the rows and the turns it was given; the longest turn is the longest the window kept the
// crawl waiting. The rows are made before the clock starts.
void ResultRowsArriving(benchmark::State &state) {
    constexpr int kRows = 100000;
    constexpr int kYieldMs = 30;
    const int yields = std::max(1, int(state.range(0)) * 1000 / kYieldMs);
    const int rowsPerYield = kRows / yields;
    QList<LinkRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QString page = QStringLiteral("/home/user/site/docs/section%1/page%2.html").arg(i / 5000).arg(i / 250);
        if (i % 50 == 0)
            rows.append({QStringLiteral("../images/figure%1.png").arg(i), QStringLiteral("Broken Link"), page, QString(),
                         LinkIcon::Broken});
        else
            rows.append({QStringLiteral("reference/api%1.html#member-function-%2").arg(i % 400).arg(i % 97),
                         QStringLiteral("Broken Anchor"), page, QString(), LinkIcon::Broken});
    }
    const QString folder = QDir::tempPath();
    int shown = 0;
    double longestTurnMs = 0;
    for (auto _ : state) {
        SiteMngr *window = shownSiteWindow(folder);
        QElapsedTimer clock;
        double windowMs = 0;
        for (int i = 0; i < kRows; ++i) {
            clock.start();
            window->addRow(rows.at(i));
            const bool yield = (i + 1) % rowsPerYield == 0 && i + 1 < kRows;
            if (yield) {
                window->showHeldBackRows();
                QCoreApplication::processEvents();
            }
            const double turnMs = clock.nsecsElapsed() / 1e6;
            windowMs += turnMs;
            if (yield) {
                longestTurnMs = std::max(longestTurnMs, turnMs);
                QThread::msleep(kYieldMs);
            }
        }
        clock.start();
        window->showAllRows();
        QCoreApplication::processEvents();
        windowMs += clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(windowMs / 1000);
        shown = window->ListView1->model()->rowCount();
        closeWindow(window);
    }
    state.counters["rows"] = shown;
    state.counters["yields"] = yields;
    state.counters["longest_turn_ms"] = longestTurnMs;
}
BENCHMARK(ResultRowsArriving)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

constexpr int kDocPages = 500;
constexpr int kSections = 12;

// A documentation site as modern tools write one, made once for the run: `kDocPages` pages in
// five chapter folders plus a main page that lists them. Each page marks its sections with id
// attributes, opens with a table of contents of links to them, links its neighbours' sections,
// a style sheet and a script with version queries, a "javascript:" link, pictures, the home page
// through "/", and one page in forty links a page that is gone.
QString documentationSite() {
    static QTemporaryDir dir;
    static QString made;
    if (!made.isEmpty())
        return made;
    const QString root = dir.path() + QStringLiteral("/docs/");
    QDir().mkpath(root + QStringLiteral("_static"));
    QDir().mkpath(root + QStringLiteral("_images"));
    for (const char *name : {"_static/style.css", "_static/doc.js"}) {
        QFile f(root + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("/* */\n");
    }
    for (int i = 0; i < 20; ++i) {
        QFile f(root + QStringLiteral("_images/fig%1.png").arg(i));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(3000, 'p'));
    }
    auto chapter = [](int n) { return QStringLiteral("chapter%1").arg(n % 5); };
    auto pageName = [&](int n) { return chapter(n) + QStringLiteral("/topic%1.html").arg(n); };
    for (int c = 0; c < 5; ++c)
        QDir().mkpath(root + chapter(c));
    for (int n = 0; n < kDocPages; ++n) {
        QByteArray page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>Topic " +
                          QByteArray::number(n) + " - Manual</title>\n"
                          "<link rel=\"stylesheet\" href=\"../_static/style.css?2022.1\">\n"
                          "<script src=\"../_static/doc.js?v=3\"></script>\n</head>\n"
                          "<body>\n<nav><a href=\"/index.html\">Manual</a> <a href=\"javascript:void(0)\" "
                          "onclick=\"toggle()\">Menu</a></nav>\n<ul class=\"toc\">\n";
        for (int s = 0; s < kSections; ++s)
            page += "<li><a href=\"#section-" + QByteArray::number(s) + "\">Section " + QByteArray::number(s) +
                    "</a></li>\n";
        page += "</ul>\n";
        for (int s = 0; s < kSections; ++s) {
            page += "<section id=\"section-" + QByteArray::number(s) + "\"><h2 id=\"h-" + QByteArray::number(n) + "-" +
                    QByteArray::number(s) + "\">Section " + QByteArray::number(s) + "</h2>\n<p>Text of the section";
            for (int k = 0; k < 6; ++k) {
                const int other = (n * 7 + s * 13 + k * 31 + 1) % kDocPages;
                page += ", see <a href=\"../" + pageName(other).toUtf8() + "#section-" +
                        QByteArray::number((s + k) % kSections) + "\">topic " + QByteArray::number(other) + "</a>";
            }
            page += ".</p>\n<p><a class=\"headerlink\" href=\"#h-" + QByteArray::number(n) + "-" +
                    QByteArray::number(s) + "\">&para;</a></p>\n";
            if (s % 4 == 0)
                page += "<img src=\"../_images/fig" + QByteArray::number((n + s) % 20) + ".png\" alt=\"\">\n";
            page += "</section>\n";
        }
        page += "<footer><a href=\"../" + pageName((n + 1) % kDocPages).toUtf8() + "\">Next</a> <a href=\"../" +
                pageName((n + kDocPages - 1) % kDocPages).toUtf8() + "\">Previous</a>";
        if (n % 40 == 0)
            page += " <a href=\"../" + chapter(n).toUtf8() + "/retired" + QByteArray::number(n) + ".html\">Old</a>";
        page += "</footer>\n</body></html>\n";
        QFile f(root + pageName(n));
        if (f.open(QIODevice::WriteOnly))
            f.write(page);
    }
    QByteArray main = "<!DOCTYPE html>\n<html><head><title>Manual</title></head><body>\n";
    for (int n = 0; n < kDocPages; ++n)
        main += "<a href=\"" + pageName(n).toUtf8() + "\">Topic " + QByteArray::number(n) + "</a>\n";
    main += "</body></html>\n";
    QFile f(root + QStringLiteral("index.html"));
    if (f.open(QIODevice::WriteOnly))
        f.write(main);
    made = root;
    return made;
}

// Check Site over the documentation site in the shown window, with the rows the crawl really
// finds: the whole check, the rows shown, and the longest time the window went without repainting.
void CheckDocumentationSiteInTheWindow(benchmark::State &state) {
    const QString root = documentationSite();
    double longestGapMs = 0;
    int pages = 0, rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SiteMngr *window = shownSiteWindow(root);
        const auto found = window->File1->findItems(QStringLiteral("index.html"), Qt::MatchExactly);
        window->File1->setCurrentItem(found.value(0));
        state.ResumeTiming();
        QElapsedTimer sinceYield;
        sinceYield.start();
        QObject::connect(window, &SiteMngr::checkStepped, window, [&] {
            longestGapMs = std::max(longestGapMs, sinceYield.nsecsElapsed() / 1e6);
            sinceYield.restart();
        });
        window->Command2_Click();
        pages = int(window->pagesInSite().size());
        rows = window->ListView1->model()->rowCount();
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = rows;
    state.counters["longest_gap_ms"] = longestGapMs;
}
BENCHMARK(CheckDocumentationSiteInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same crawl without a window, for the share of the check that is the list's.
void CrawlDocumentationSite(benchmark::State &state) {
    const QString root = documentationSite();
    int pages = 0, rows = 0;
    for (auto _ : state) {
        SiteCrawl crawl;
        const CrawlResult result = crawl.run(root + QStringLiteral("index.html"));
        pages = int(result.pages.size());
        rows = int(result.rows.size());
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = rows;
}
BENCHMARK(CrawlDocumentationSite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

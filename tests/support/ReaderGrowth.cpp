#include "support/ReaderGrowth.h"

#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <limits>

#include "support/ThreadWork.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELORIN_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELORIN_SANITIZED_ALLOCATOR 1
#endif
#endif

namespace {
#ifdef PELORIN_SANITIZED_ALLOCATOR
// The sanitizer's allocator holds freed memory in quarantine and maps large blocks afresh, costs
// that are no reader's and grew the larger page's reading more than twice past the bound on a busy
// machine: there each page is read once, for the sanitizers to check the readers on it, and the
// growth is judged by the ordinary build.
constexpr bool kGrowthJudged = false;
#else
constexpr bool kGrowthJudged = true;
#endif
constexpr int kGrowth = 20;    // the larger page's size over the smaller's
constexpr double kMargin = 5;  // how much more than the page the work may grow
constexpr int kReadings = 10;  // at most, of each size, while the growth is over the bound
constexpr qint64 kPatienceMs = 20000;
constexpr double kLeastWork = 50000;  // ns or instructions: less is too little to compare

enum Size { None, Small, Large };

// The least work seen reading each page.
struct Readings {
    qint64 work[3] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(),
                      std::numeric_limits<qint64>::max()};
};

// How much more work the large page's own part took than the small page's. Where the small page
// costs little more than none (a reader that passes over the shape's part, or has much to do
// whatever the page), its part is taken as no less than half of what a reading costs anyway, nor
// less than the least work a reading can be told by: two near-equal readings differ by chance.
double growthOf(const Readings &r) {
    const double least = std::max({double(r.work[None]) / 2, kLeastWork, double(r.work[Small] - r.work[None])});
    return double(r.work[Large] - r.work[None]) / least;
}

// What one reading of `page` costs.
qint64 workOf(const PageReader &reader, const QString &page, const ThreadWork &work) {
    qint64 spent = 0;
    reader.read(page, [&](const std::function<void()> &reading) {
        const qint64 before = work.now();
        reading();
        spent += work.now() - before;
    });
    return spent;
}

// A thread's CPU time holds the kernel's too, and the kernel's work for memory is not the
// reading's: fresh memory costs a fault at each page first touched, and whether an allocation gets
// fresh memory or memory freed before depends on what ran before and on its size (large ones are
// mapped afresh each time). Memory freed is therefore kept and used again, so that readings of a
// page once made pay for their own work alone.
void keepFreedMemory() {
    static const bool kept = [] {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
        return true;
    }();
    (void)kept;
}

std::string nameOf(const char *what) {
    std::string name;
    for (const char *c = what; *c; ++c) {
        const bool kept = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (kept)
            name += *c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}
}  // namespace

void expectWorkToGrowAsThePage(const PageReader &reader, const HostileShape &shape) {
    // The page without its hostile piece tells what a reading costs whatever the page holds (a
    // dialog made and shown, a file opened); only the work over that is the page's.
    const QString pages[] = {shape.page(0), shape.page(reader.smallChars), shape.page(kGrowth * reader.smallChars)};
    const double pageGrowth =
        double(pages[Large].size() - pages[None].size()) / double(pages[Small].size() - pages[None].size());
    const double bound = kMargin * pageGrowth;
    ThreadWork work;
    if (!kGrowthJudged) {
        for (const QString &page : pages)
            workOf(reader, page, work);
        return;
    }
    if (!work.countsInstructions())
        keepFreedMemory();
    // What a first reading does once for all (a table built, a font loaded, the heap grown to hold
    // the larger page) is no work of the page.
    for (const QString &page : pages)
        workOf(reader, page, work);
    Readings least;
    QElapsedTimer patience;
    patience.start();
    // A reader far over the bound takes long over the larger page: it is read again only while
    // that is quick enough to tell a passing load from its work.
    for (int i = 0; i < kReadings && (i == 0 || patience.elapsed() < kPatienceMs); ++i) {
        for (const Size size : {None, Small, Large})
            least.work[size] = std::min(least.work[size], workOf(reader, pages[size], work));
        if (growthOf(least) <= bound)
            break;
    }
    ASSERT_GT(least.work[None], 0) << reader.what << ", " << shape.what << ": no work measured";
    const double workGrowth = growthOf(least);
    ::testing::Test::RecordProperty("workGrowth", QString::number(workGrowth, 'f', 2).toStdString());
    const QString readings = QStringLiteral("%1 %2 %3").arg(least.work[None]).arg(least.work[Small]).arg(least.work[Large]);
    ::testing::Test::RecordProperty("work", readings.toStdString());
    EXPECT_LE(workGrowth, bound) << reader.what << ", " << shape.what << ": the page's own part grew " << pageGrowth
                                 << " times, its work " << workGrowth << " times (readings without it, small and large: "
                                 << least.work[None] << ", " << least.work[Small] << ", " << least.work[Large]
                                 << (work.countsInstructions() ? " instructions)" : " ns of CPU time)");
}

std::string growthCaseName(const ::testing::TestParamInfo<GrowthCase> &info) {
    return nameOf(std::get<0>(info.param).what) + "__" + nameOf(std::get<1>(info.param).what);
}

#include "support/ReaderGrowth.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <limits>

#include "support/KnownGrowthReaders.h"
#include "support/ReadingWork.h"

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
// machine: there the pages up to the middle one are read once each, for the sanitizers to check
// the readers on them, and the growth is judged by the ordinary build.
constexpr bool kGrowthJudged = false;
#else
constexpr bool kGrowthJudged = true;
#endif
constexpr int kFirstGrowth = 16;  // the middle page's size over the small one's
constexpr int kGrowth = 128;      // the large page's size over the small one's
constexpr double kMargin = 10;    // how much more than the page the work may grow
constexpr double kPlainlyLinear = 1.5;  // from the small page to the middle one
constexpr int kSmallReadings = 3;  // of the pages without the shape and of the small one, a round
constexpr int kMiddleRounds = 3;   // of readings, each of which must find a reader linear on the middle page
constexpr int kReadings = 6;       // at most, of each size, while the verdict is close
constexpr int kFailingReadings = 2;  // at least, of each size, before a growth far over the bound fails
constexpr qint64 kPatienceMs = 20000;  // of the process's CPU time, the work's own clock
constexpr double kLeastWork = 50000;  // ns or instructions: less is too little to compare

// How much more work the large page's own part took than the small page's. Where the small page
// costs little more than none (a reader that passes over the shape's part, or has much to do
// whatever the page), its part is taken as no less than an eighth of what a reading costs anyway,
// nor less than the least work a reading can be told by: two near-equal readings differ by chance.
double growthOf(const qint64 (&work)[3]) {
    const double least = std::max({double(work[GrowthVerdict::None]) / 8, kLeastWork,
                                   double(work[GrowthVerdict::Small] - work[GrowthVerdict::None])});
    return double(work[GrowthVerdict::Large] - work[GrowthVerdict::None]) / least;
}

// Keeps the calling thread, and every thread it starts, on the processor it runs on. A thread
// woken on another processor costs its waker hundreds of microseconds of CPU time on a busy
// machine (a thread's start and join up to milliseconds, against some 40 us on one processor),
// a cost that is no reader's and that no number of readings reliably takes away.
class OneProcessor {
public:
    OneProcessor() {
        const int cpu = sched_getcpu();
        if (cpu < 0 || sched_getaffinity(0, sizeof Was, &Was) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        Pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() {
        if (Pinned)
            sched_setaffinity(0, sizeof Was, &Was);
    }
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

private:
    cpu_set_t Was{};
    bool Pinned = false;
};

// What one reading of `page` costs.
qint64 workOf(const PageReader &reader, const QString &page, ReadingWork &work) {
    qint64 spent = 0;
    reader.read(page, [&](const std::function<void()> &reading) {
        const OneProcessor pinned;
        work.start();
        reading();
        spent += work.spent();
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

// A reader known to go once over each character, read beside the reader judged. A virtual
// machine's processor shared with other machines runs slower for a while, and the programs on it
// are charged with the time it did not run: a reading of the large page came out 14 times its
// work under such a load. A slowdown the yardstick shows on both sides of a reading, against its
// own small reading, is the machine's, and is taken off that reading; one it shows on one side
// only passed by and is left.
class Yardstick {
public:
    Yardstick(const QString &small, ReadingWork &work) : Small(small), Work(work) {}
    void readSmall() { SmallWork = std::min(SmallWork, workOf(knownGrowth::kLinear, Small, Work)); }
    struct Reading {
        qint64 work;
        double slowdown;  // how much slower than its work the machine ran meanwhile, at least 1
    };
    Reading readBeside(const QString &page, const std::function<qint64()> &read) {
        const qint64 before = workOf(knownGrowth::kLinear, page, Work);
        const qint64 reading = read();
        const qint64 after = workOf(knownGrowth::kLinear, page, Work);
        const double growth = double(page.size()) / double(Small.size());
        return {reading, std::max(1.0, double(std::min(before, after)) / double(SmallWork) / growth)};
    }

private:
    const QString &Small;
    ReadingWork &Work;
    qint64 SmallWork = std::numeric_limits<qint64>::max();
};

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

GrowthVerdict growthVerdict(const PageReader &reader, const HostileShape &shape) {
    using Size = GrowthVerdict::Size;
    // The page without its hostile piece tells what a reading costs whatever the page holds (a
    // dialog made and shown, a file opened); only the work over that is the page's.
    const QString none = shape.page(0), small = shape.page(reader.smallChars);
    const auto growthTo = [&](const QString &page) { return double(page.size() - none.size()) / double(small.size() - none.size()); };
    GrowthVerdict v;
    ReadingWork work;
    v.instructions = work.countsInstructions();
    if (!kGrowthJudged) {
        for (const QString &page : {none, small, shape.page(kFirstGrowth * reader.smallChars)})
            workOf(reader, page, work);
        return v;
    }
    v.judged = true;
    if (!work.countsInstructions())
        keepFreedMemory();
    // What a first reading does once for all (a table built, a font loaded) is no work of the
    // page. A larger page's first reading, which also grows the heap to hold it, counts: where
    // the verdict is close, the least of a few readings decides.
    workOf(reader, none, work);
    workOf(reader, small, work);
    // A reader whose work grows as the middle page does shows itself linear there: a quadratic term
    // large enough to fail on the large page would have grown the middle page's work at least twice
    // as much as the page. The small readings are cheap and taken a few times, as a load
    // that slowed one would hide a quadratic's growth. A load can still slow every small reading
    // of a round (a thread's start costs what a small page does when the machine is busy), so a
    // reader is taken as linear here only when every round says so; one that does not goes on to
    // the large page, where the bound decides.
    for (qint64 &w : v.work)
        w = std::numeric_limits<qint64>::max();
    Yardstick yardstick(small, work);
    // A larger page's reading, less the slowdown of the machine it met, if less than those before.
    const auto readLarger = [&](const QString &page) {
        const Yardstick::Reading read = yardstick.readBeside(page, [&] { return workOf(reader, page, work); });
        const qint64 reading = qint64(double(read.work) / read.slowdown);
        if (reading < v.work[Size::Large]) {
            v.work[Size::Large] = reading;
            v.slowdown = read.slowdown;
        }
    };
    // The pages without the shape and the small one, read again beside each larger reading: the
    // least of each is kept, as a load that slowed one would hide a quadratic's growth.
    const auto readSmaller = [&] {
        v.work[Size::None] = std::min(v.work[Size::None], workOf(reader, none, work));
        v.work[Size::Small] = std::min(v.work[Size::Small], workOf(reader, small, work));
        yardstick.readSmall();
    };
    {
        const QString middle = shape.page(kFirstGrowth * reader.smallChars);
        v.pageGrowth = growthTo(middle);
        v.bound = kMargin * v.pageGrowth;
        bool plainlyLinear = true, plainlyOver = false, nearTheBound = false;
        for (int round = 0; round < kMiddleRounds && (plainlyLinear || nearTheBound); ++round) {
            for (int i = 0; i < kSmallReadings; ++i)
                readSmaller();
            const qint64 began = processCpuMs();
            readLarger(middle);
            v.readings = round + 1;
            v.growth = growthOf(v.work);
            plainlyLinear = v.growth <= kPlainlyLinear * v.pageGrowth;
            // Far over the bound on the middle page in two rounds, or over it in one that took
            // longer than a reading is waited for: the large page, some 64 times that work, would
            // take minutes to say what is plain now. Just over it is no verdict: a linear reader's
            // middle readings once came out nine times their work in two rounds running, under a
            // whole parallel test run, with the yardstick beside them unslowed. More rounds are
            // read, and then the large page decides.
            const bool over = v.growth > v.bound;
            plainlyOver = over && ((v.readings >= kFailingReadings && v.growth > 2 * v.bound) || processCpuMs() - began > kPatienceMs);
            nearTheBound = over && !plainlyOver;
            if (plainlyOver)
                break;
        }
        if (plainlyLinear || plainlyOver)
            return v;
    }
    const QString large = shape.page(kGrowth * reader.smallChars);
    v.pageGrowth = growthTo(large);
    v.bound = kMargin * v.pageGrowth;
    v.work[Size::Large] = std::numeric_limits<qint64>::max();
    const qint64 patienceFrom = processCpuMs();
    // A linear reader's readings come out far below the bound, a quadratic's far over it; a
    // passing load can bring either nearer. Readings that land between are taken again, keeping
    // the least of each size, until the verdict is clear. A reader far over the bound takes long
    // over the large page: it is read again only while that is quick enough, and is failed once
    // two readings agree.
    for (int i = 0; i < kReadings && (i == 0 || processCpuMs() - patienceFrom < kPatienceMs); ++i) {
        readSmaller();
        readLarger(large);
        v.readings = i + 1;
        v.growth = growthOf(v.work);
        if (v.growth <= v.bound / 2 || (v.growth > 2 * v.bound && v.readings >= kFailingReadings))
            break;
    }
    return v;
}

void expectWorkToGrowAsThePage(const PageReader &reader, const HostileShape &shape) {
    const GrowthVerdict v = growthVerdict(reader, shape);
    if (!v.judged)
        return;
    ASSERT_GT(v.work[GrowthVerdict::None], 0) << reader.what << ", " << shape.what << ": no work measured";
    ::testing::Test::RecordProperty("workGrowth", QString::number(v.growth, 'f', 2).toStdString());
    ::testing::Test::RecordProperty("bound", QString::number(v.bound, 'f', 2).toStdString());
    const QString readings = QStringLiteral("%1 %2 %3 (%4 readings, the larger one's less a slowdown of %5)")
                                 .arg(v.work[GrowthVerdict::None])
                                 .arg(v.work[GrowthVerdict::Small])
                                 .arg(v.work[GrowthVerdict::Large])
                                 .arg(v.readings)
                                 .arg(v.slowdown, 0, 'f', 2);
    ::testing::Test::RecordProperty("work", readings.toStdString());
    EXPECT_TRUE(v.withinBound()) << reader.what << ", " << shape.what << ": the page's own part grew " << v.pageGrowth
                                 << " times, its work " << v.growth << " times, over the bound of " << v.bound
                                 << " (readings without it, small and large: " << readings.toStdString()
                                 << (v.instructions ? ", instructions)" : ", ns of CPU time)");
}

std::string growthCaseName(const ::testing::TestParamInfo<GrowthCase> &info) {
    return nameOf(std::get<0>(info.param).what) + "__" + nameOf(std::get<1>(info.param).what);
}

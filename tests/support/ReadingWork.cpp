#include "support/ReadingWork.h"

#include <QDir>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

namespace {
struct CounterReading {
    quint64 value = 0;
    quint64 enabled = 0;  // how long the counter was asked to count
    quint64 running = 0;  // how long it had the hardware to itself for that
};

bool readCounter(int fd, CounterReading &r) { return read(fd, &r, sizeof r) == ssize_t(sizeof r); }

qint64 nanosecondsOf(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0)
        return -1;
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The CPU clock of thread `id` of this process, as the kernel numbers such clocks (what
// pthread_getcpuclockid gives for a thread of one's own).
clockid_t threadClock(int id) { return clockid_t((~unsigned(id) << 3) | 6); }
}  // namespace

ReadingWork::ReadingWork() {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    // Threads this one starts are counted too, each once it has ended: a reading waits for the
    // threads it starts before it ends.
    attr.inherit = 1;
    attr.read_format = PERF_FORMAT_TOTAL_TIME_ENABLED | PERF_FORMAT_TOTAL_TIME_RUNNING;
    const long fd = syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC);
    if (fd < 0)
        return;
    // A virtual machine may hand out a counter that never counts: such a one is no measure.
    CounterReading before, after;
    volatile quint64 sum = 0;
    const bool read = readCounter(int(fd), before);
    for (int i = 0; i < 100000; ++i)
        sum = sum + quint64(i);
    if (read && readCounter(int(fd), after) && after.value > before.value)
        Counter = int(fd);
    else
        close(int(fd));
}

ReadingWork::~ReadingWork() {
    if (Counter >= 0)
        close(Counter);
}

qint64 ReadingWork::now() const {
    if (Counter < 0)
        return nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
    CounterReading r;
    if (!readCounter(Counter, r))
        return 0;  // no count: the readings show no work, which a test of growth refuses
    // A counter that shared the hardware with others counted part of the time: it is scaled up
    // to the whole, as perf does.
    if (r.running > 0 && r.running < r.enabled)
        return qint64(double(r.value) * double(r.enabled) / double(r.running));
    return qint64(r.value);
}

// The process's time holds every thread's; what those that were there already do meanwhile is
// taken off at the end. Their clocks are read inside the process's, so that what another thread
// runs while the clocks are read can only be counted to the reading, never taken off it twice: a
// reading charged too much is outdone by another, one charged too little (below nothing, once,
// on a busy machine) would stand.
void ReadingWork::start() {
    Others.clear();
    Start = now();
    if (Counter < 0) {
        const int self = int(syscall(SYS_gettid));
        for (const QString &entry : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const int id = entry.toInt();
            const qint64 at = nanosecondsOf(threadClock(id));
            if (id != self && at >= 0)
                Others.append({id, at});
        }
    }
}

qint64 ReadingWork::spent() const {
    qint64 others = 0;
    for (const OtherThread &t : Others) {
        const qint64 at = nanosecondsOf(threadClock(t.id));
        if (at >= t.start)  // a thread that has ended since left its time in the process's
            others += at - t.start;
    }
    return now() - Start - others;
}

qint64 processCpuMs() { return nanosecondsOf(CLOCK_PROCESS_CPUTIME_ID) / 1000000; }

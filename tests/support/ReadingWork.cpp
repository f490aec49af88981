#include "support/ThreadWork.h"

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

qint64 threadCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

ThreadWork::ThreadWork() {
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.read_format = PERF_FORMAT_TOTAL_TIME_ENABLED | PERF_FORMAT_TOTAL_TIME_RUNNING;
    // pid 0 and any CPU: this thread alone, wherever it runs; threads it starts are not counted.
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

ThreadWork::~ThreadWork() {
    if (Counter >= 0)
        close(Counter);
}

qint64 ThreadWork::now() const {
    if (Counter < 0)
        return threadCpuNanoseconds();
    CounterReading r;
    if (!readCounter(Counter, r))
        return 0;  // no count: the readings show no work, which a test of growth refuses
    // A counter that shared the hardware with others counted part of the time: it is scaled up
    // to the whole, as perf does.
    if (r.running > 0 && r.running < r.enabled)
        return qint64(double(r.value) * double(r.enabled) / double(r.running));
    return qint64(r.value);
}

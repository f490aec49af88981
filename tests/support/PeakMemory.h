#pragma once
#include <malloc.h>

#include <QFile>
#include <functional>

// The memory a piece of work takes beyond what the process held before it, at its peak, as the
// kernel counts it (resident pages). The memory the allocator kept from earlier frees is handed
// back first, so that reusing it hides none of the work's own.
namespace peakMemory {
// A field of /proc/self/status in kilobytes ("VmRSS:" resident now, "VmHWM:" the peak).
inline qint64 statusKilobytes(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
}  // namespace peakMemory

// -1 where it is not told: the kernel does not say, or a sanitizer's allocator holds freed memory
// in quarantine, which no reading's memory is.
inline qint64 peakExtraBytesOf(const std::function<void()> &work) {
#if defined(__SANITIZE_ADDRESS__)
    return -1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return -1;
#endif
#endif
    malloc_trim(0);
    const qint64 before = peakMemory::statusKilobytes("VmRSS:");
    // Starts the peak again from what the process holds now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (before < 0 || !clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    work();
    const qint64 peak = peakMemory::statusKilobytes("VmHWM:");
    return peak < 0 ? -1 : (peak - before) * 1024;
}

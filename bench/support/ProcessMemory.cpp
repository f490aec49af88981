/*
 * Reads kilobyte figures from the kernel's per-process status file and restarts its peak counter.
 * Both calls fail quietly: the reader gives 0 when the file cannot be opened or the field is
 * absent.
 */
#include "support/ProcessMemory.h"

#include <QFile>

qint64 statusKilobytes(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

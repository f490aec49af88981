#pragma once
#include <QtGlobal>

// The process's memory as the kernel counts it, for the benchmarks' peak figures.

// A field of /proc/self/status in kilobytes ("VmRSS:" resident now, "VmHWM:" the peak).
qint64 statusKilobytes(const char *field);
// Starts the peak ("VmHWM:") again from what the process holds now.
void resetPeakMemory();

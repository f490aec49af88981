// Precompiled for the benchmarks: the widgets and Google Benchmark.
#include "Widgets.h"

#include <QTest>
#include <benchmark/benchmark.h>

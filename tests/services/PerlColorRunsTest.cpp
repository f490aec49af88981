/*
 * Checks that perlColorRuns gives one run per commented line on 100000 lines, asks its stop
 * callback more than five times while still finishing, and stops early on true.
 */
#include <gtest/gtest.h>

#include "services/PerlColorRuns.h"

namespace {
TEST(PerlColorRuns, ALongScanAsksWhetherToStopAndStopsWhenTold) {
    const QString text = QString("x # note\n").repeated(100000);
    const int all = int(perlColorRuns(text).size());
    ASSERT_EQ(all, 100000);
    int asked = 0;
    EXPECT_EQ(perlColorRuns(text, [&] { return ++asked, false; }).size(), all);
    EXPECT_GT(asked, 5);
    // A callback that always answers true must stop the scan before a tenth of the runs.
    EXPECT_LT(perlColorRuns(text, [] { return true; }).size(), all / 10);
}
}  // namespace

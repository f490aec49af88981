#pragma once
// The growth check's proof of itself, run beside the real readers (included by one source of a
// test program, in the programs of the dialogs' readers and of the site's, whose crawl starts a
// thread): a reader known to be linear passes, and one known to be quadratic fails though it does
// its work on a thread it starts.
#include <gtest/gtest.h>

#include <string>

#include "support/KnownGrowthReaders.h"

namespace {
class GrowthCheck : public ::testing::TestWithParam<knownGrowth::Case> {};

TEST_P(GrowthCheck, TellsLinearFromQuadratic) {
    const knownGrowth::Case &c = GetParam();
    const HostileShape *manyTags = hostileShapeNamed("many tags");
    ASSERT_NE(manyTags, nullptr);
    const GrowthVerdict v = growthVerdict(*c.reader, *manyTags);
    if (!v.judged)
        return;  // the sanitizers' build reads the pages unjudged
    ::testing::Test::RecordProperty("workGrowth", QString::number(v.growth, 'f', 2).toStdString());
    ::testing::Test::RecordProperty("bound", QString::number(v.bound, 'f', 2).toStdString());
    EXPECT_EQ(v.withinBound(), c.linear) << c.reader->what << ": work grew " << v.growth << " times, bound "
                                         << v.bound << " (readings " << v.work[0] << ", " << v.work[1] << ", " << v.work[2] << ")";
}

INSTANTIATE_TEST_SUITE_P(KnownReaders, GrowthCheck, ::testing::ValuesIn(knownGrowth::kCases),
                         [](const ::testing::TestParamInfo<knownGrowth::Case> &info) {
                             return std::string(info.param.linear ? "linear" : "quadratic_on_a_thread_it_starts");
                         });
}  // namespace

/*
 * Runs each page reader against each of kHostilePages and expects the work measured to grow as the
 * page grows.
 */
#include <gtest/gtest.h>

#include "platform/charsets/TextCoding.h"
#include "support/ReaderGrowth.h"

namespace {

const PageReader kReaders[] = {
    {"the charset declaration finder",
     [](const QString &page, const MeasuredPart &measured) {
         // Converting to UTF-8 outside the measured call keeps the conversion's cost out of what
         // is timed, so only the declaration search is measured.
         const QByteArray bytes = page.toUtf8();
         measured([&] { TextCoding::declaredIn(bytes); });
     },
     100000},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Charsets, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace

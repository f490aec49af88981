#include <gtest/gtest.h>

#include "support/ReaderGrowth.h"
#include "tables/FormHtml.h"

namespace {

// The form builder over the page's text typed as a text area's default text, made a line of the
// whole form.
const PageReader kReaders[] = {
    {"the form builder's text area",
     [](const QString &page, const MeasuredPart &measured) {
         FormFieldChoices c;
         c.name = QStringLiteral("t");
         c.value = page;
         c.rows = c.columns = QStringLiteral("4");
         measured([&] { formFieldLine(TextAreaField, formFieldHtml(TextAreaField, c, false)); });
     }},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Tables, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace

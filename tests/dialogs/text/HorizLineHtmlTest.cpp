/*
 * Tests `horizLineHtml`, which turns the horizontal line choices into one self-closed, lower-case
 * hr tag. The cases cover the attribute order, omitted empty fields, a lower-cased and trimmed
 * alignment, and an escaped quote.
 */
#include <gtest/gtest.h>

#include "dialogs/text/HorizLineHtml.h"
#include "support/TestDocument.h"

namespace {

struct LineCase {
    const char *what;
    HorizLineChoices choices;
    const char *expected;
};
const LineCase kLineCases[] = {
    {"defaults", {"1", "", false, "", ""}, "<hr size=\"1\" />"},
    {"nothing", {"", "", false, "", ""}, "<hr />"},
    {"all fields in order", {"3", "50 %", true, " RIGHT ", "#FF8000"},
     "<hr size=\"3\" width=\"50 %\" noshade align=\"right\" style=\"color:#ff8000\" color=\"#ff8000\" />"},
    {"typed text kept apart from case", {"thick", "wide", false, "Center", ""}, "<hr size=\"thick\" width=\"wide\" align=\"center\" />"},
    {"a quote cannot end the value", {"1\"", "", false, "", ""}, "<hr size=\"1&quot;\" />"},
};

// Each case checks size, width, noshade, align, then style and color together. Width and size text
// stay as typed, while alignment and colour are lower-cased; " RIGHT " becomes "right".
TEST(HorizLineHtml, AlwaysLowerCaseAndClosed) {
    for (const auto &c : kLineCases)
        EXPECT_EQ(horizLineHtml(c.choices), c.expected) << c.what;
}

}  // namespace

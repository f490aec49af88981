/*
 * Checks dateStampText, which writes a prefix, a space, and a moment in one of the eight formats
 * that dateStampEntries lists. The fixture supplies English names and a fixed clock.
 */
#include <gtest/gtest.h>

#include "DateStampFixture.h"

#include "dialogs/text/DateStampText.h"
#include "support/QStringPrinting.h"

TEST_F(DateStamp, WritesEachOfTheEightFormats) {
    const struct {
        int entry;
        QDateTime when;
        const char *expected;
    } cases[] = {
        {0, at(2005, 5, 28, 22, 30), "Updated Saturday, May 28, 2005"},
        {1, at(2005, 5, 28, 22, 30), "Updated 5/28/05"},
        {2, at(2005, 5, 28, 22, 30), "Updated 28/5/05"},
        {3, at(2005, 5, 28, 22, 30), "Updated May 28, 2005"},
        {4, at(2005, 5, 28, 22, 30), "Updated 28 May 2005"},
        {5, at(2005, 5, 28, 22, 30), "Updated May 2005"},
        {6, at(2005, 5, 28, 22, 30), "Updated 10:30 PM"},
        {7, at(2005, 5, 28, 22, 30), "Updated 5/28/05  10:30 PM"},
        {2, at(2005, 6, 2, 9, 5), "Updated 02/6/05"},
        {1, at(2005, 6, 2, 9, 5), "Updated 6/02/05"},
        {6, at(2005, 6, 2, 9, 5), "Updated 9:05 AM"},
        {6, at(2005, 6, 2, 0, 7), "Updated 12:07 AM"},
        {7, at(2010, 12, 31, 12, 0), "Updated 12/31/10  12:00 PM"},
    };
    const QStringList entries = dateStampEntries();
    ASSERT_EQ(entries.size(), 8);
    // In the short forms the day is padded to two digits and the month never is: on 2 June, entry
    // 2 gives 02/6/05 and entry 1 gives 6/02/05; midnight reads 12 AM and noon 12 PM.
    for (const auto &c : cases)
        EXPECT_EQ(dateStampText(entries[c.entry], "Updated", c.when), c.expected) << c.entry;
    EXPECT_EQ(dateStampText("5/28/05", "", at(2005, 5, 28, 22, 30)), " 5/28/05");  // the blank stays
}

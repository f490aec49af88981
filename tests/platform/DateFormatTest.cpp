/*
 * Checks formatDateTime against its pattern codes, one time and pattern per case, and checks that
 * the clock can be fixed for a test and then released. The fixture sets the C locale before each
 * test, so month and day names come out in English on any machine, and puts the system locale back
 * afterwards.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/DateFormat.h"

namespace {
struct DateCase {
    const char *pattern;
    QDateTime when;
    const char *expected;
};

// Builds a local date and time; seconds default to 0, since most cases need only hours and
// minutes.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

class DateFormat : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};
}

TEST_F(DateFormat, WritesThePatternCodes) {
    // The cases pin down these rules: mm is minutes after an hour or before seconds and months
    // elsewhere, hh pads the hour while h does not, AM/PM shows midnight as 12 AM and noon as 12
    // PM, and upper-case codes work as lower-case ones do.
    const DateCase cases[] = {
        {"mmmm dd, yyyy ", at(2005, 5, 28, 22, 30), "May 28, 2005 "},
        {"mmmm dd, yyyy ", at(2005, 3, 7, 9, 5), "March 07, 2005 "},
        {"hh:mm AM/PM", at(2005, 3, 7, 9, 5), "09:05 AM"},
        {"hh:mm AM/PM", at(2005, 3, 7, 0, 0), "12:00 AM"},
        {"hh:mm AM/PM", at(2005, 3, 7, 12, 1), "12:01 PM"},
        {"h:mm AM/PM", at(2005, 5, 28, 22, 30), "10:30 PM"},
        {"h:mm am/pm", at(2005, 5, 28, 22, 30), "10:30 pm"},
        {"h:mm A/P", at(2005, 5, 28, 10, 30), "10:30 A"},
        {"hh:nn:ss", at(2005, 5, 28, 22, 3, 9), "22:03:09"},
        {"dddd, mmmm dd, yyyy", at(2005, 5, 28, 22, 30), "Saturday, May 28, 2005"},
        {"m/dd/yy", at(2005, 5, 28, 22, 30), "5/28/05"},
        {"dd/m/yy", at(2005, 5, 28, 22, 30), "28/5/05"},
        {"dd mmmm yyyy", at(2005, 5, 28, 22, 30), "28 May 2005"},
        {"m/dd/yy  ", at(2005, 5, 28, 22, 30), "5/28/05  "},
        {"ddd d mmm", at(2005, 5, 8, 22, 30), "Sun 8 May"},
        {"mm:ss", at(2005, 5, 8, 1, 7, 42), "07:42"},  // minutes before seconds
        {"MMMM YYYY", at(2005, 1, 8, 1, 7), "January 2005"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(c.when, c.pattern), QString(c.expected)) << c.pattern;
}

TEST(Clock, CanBeFixedAndReleased) {
    const QDateTime fixed = at(2001, 2, 3, 4, 5);
    setClockForTest(fixed);
    EXPECT_EQ(currentDateTime(), fixed);
    // A null QDateTime releases the fixed clock; the year check only shows that the real clock is
    // back.
    setClockForTest(QDateTime());
    EXPECT_GT(currentDateTime().date().year(), 2020);
}

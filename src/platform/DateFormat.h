#pragma once
#include <QDateTime>
#include <QString>

// Dates and times in the pattern codes the program's texts are written in:
//   d dd ddd dddd     day, two-digit day, short and full weekday name
//   m mm mmm mmmm     month number, two digits, short and full month name
//                     (m and mm right after an hour, or right before seconds, mean minutes)
//   yy yyyy           two- and four-digit year
//   h hh  n nn  s ss  hour, minute, second (hh, nn, ss with two digits)
//   AM/PM am/pm A/P a/p  the half of the day, in the case written; its presence makes the
//                     hours those of the 12-hour clock
// Letters of the codes may be in either case; every other character is copied. Names come
// from the default locale.
QString formatDateTime(const QDateTime &when, const QString &pattern);

// The program's clock. Tests fix it so texts stamped with the time are exact.
QDateTime currentDateTime();
// An invalid time gives the real clock back.
void setClockForTest(const QDateTime &fixed);

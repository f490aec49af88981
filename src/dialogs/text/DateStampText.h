#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The date and time stamp: a preceding text, one blank and the moment in one of eight formats.

// The sample texts of the format list, in order.
QStringList dateStampEntries();

// The stamp for the chosen sample text: `preceding`, one blank, then `when` in that entry's
// format (the date and time entry writes two blanks between them). An entry that names no
// format gives just the preceding text and the blank.
QString dateStampText(const QString &entry, const QString &preceding, const QDateTime &when);

/*
 * Builds the date stamp text. The sample list shown to the user also serves as the key that picks
 * a format.
 */
#include "dialogs/text/DateStampText.h"

#include "platform/DateFormat.h"

// dateStampText recognises these exact strings by their first six characters, so changing a sample
// means changing its branch too.
QStringList dateStampEntries() {
    return {"Monday, May 28, 2005", "5/28/05", "28/5/05", "May 28, 2005", "28 May 2005", "May 2005", "10:30 PM",
            "5/28/05 10:30 PM"};
}

QString dateStampText(const QString &entry, const QString &preceding, const QDateTime &when) {
    // Entries are told apart by their first six characters; the two that start with the date
    // differ only in a trailing "PM".
    const QString first = entry.left(6);
    // Example: "5/28/05 10:30 PM" shares "5/28/0" with "5/28/05", so pm sends it past the
    // date-only branch to the last one. "28/5/05" needs no such test.
    const bool pm = entry.right(2) == QLatin1String("PM");
    QString moment;
    if (first == QLatin1String("Monday"))
        moment = formatDateTime(when, "dddd, mmmm dd, yyyy");
    else if (first == QLatin1String("5/28/0") && !pm)
        moment = formatDateTime(when, "m/dd/yy");
    else if (first == QLatin1String("28/5/0"))
        moment = formatDateTime(when, "dd/m/yy");
    else if (first == QLatin1String("May 28"))
        moment = formatDateTime(when, "mmmm dd, yyyy");
    else if (first == QLatin1String("28 May"))
        moment = formatDateTime(when, "dd mmmm yyyy");
    else if (first == QLatin1String("May 20"))
        moment = formatDateTime(when, "mmmm yyyy");
    else if (first == QLatin1String("10:30 "))
        moment = formatDateTime(when, "h:mm AM/PM");
    else if (first == QLatin1String("5/28/0"))
        moment = formatDateTime(when, "m/dd/yy  ") + formatDateTime(when, "h:mm AM/PM");
    return preceding + QLatin1Char(' ') + moment;
}

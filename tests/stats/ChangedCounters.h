/*
 * Turns a VisitorLogCounts record into a short list of the counters that are not zero, so a test
 * failure shows what a log line changed, and lets gtest print string lists as one quoted line.
 * Single values go through one, and arrays go through all, which labels each entry by its index. A
 * macro turns each field name into both its label and its member access, so the two always match.
 * The ReadFailed flag is added last, by name.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

#include "stats/VisitorLogCounts.h"
#include "support/QStringPrinting.h"

// Failure messages show lists as text.
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '"' << l.join(' ').toStdString() << '"'; }

// The counters of a record that are not 0, in field order: "TotalHits", "HourHits[14]", and
// "=n" after a counter that holds more than 1. A reader sees at a glance what a line changed.
inline QStringList changedCounters(const VisitorLogCounts &c) {
    QStringList out;
    // 0 adds nothing, 1 adds the bare name, and any other value, negative ones too, adds
    // name=value. For example, 3 gives TotalHits=3.
    const auto one = [&](const QString &name, qint64 value) {
        if (value == 1)
            out << name;
        else if (value != 0)
            out << name + '=' + QString::number(value);
    };
    // entries can be any container with size() and operator[]. An HourHits entry at index 14
    // holding 2 reads HourHits[14]=2.
    const auto all = [&](const char *name, const auto &entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            one(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i), entries[i]);
    };
// #field makes the argument into a string, so each label is exactly the member's name.
#define PELORIN_COUNTER(field) one(QStringLiteral(#field), c.field)
    PELORIN_COUNTER(TotalHits);
    all("HourHits", c.HourHits);
    all("DayHits", c.DayHits);
    all("MonthHits", c.MonthHits);
    all("IEVersionHits", c.IEVersionHits);
    all("NetscapeVersionHits", c.NetscapeVersionHits);
    PELORIN_COUNTER(Windows95Hits);
    PELORIN_COUNTER(Windows98Hits);
    PELORIN_COUNTER(Windows3xHits);
    PELORIN_COUNTER(WindowsNTHits);
    PELORIN_COUNTER(MacOSHits);
    PELORIN_COUNTER(LinuxHits);
    PELORIN_COUNTER(UnixHits);
    PELORIN_COUNTER(WebTVHits);
    PELORIN_COUNTER(UnknownOSHits);
    PELORIN_COUNTER(UnresolvedHits);
    PELORIN_COUNTER(ComHits);
    PELORIN_COUNTER(OnlineServiceHits);
    PELORIN_COUNTER(NetHits);
    PELORIN_COUNTER(OrgHits);
    PELORIN_COUNTER(EduHits);
    PELORIN_COUNTER(GovHits);
    PELORIN_COUNTER(MilHits);
    PELORIN_COUNTER(UsHits);
    PELORIN_COUNTER(UkHits);
    PELORIN_COUNTER(CaHits);
    PELORIN_COUNTER(JpHits);
    PELORIN_COUNTER(AuHits);
    PELORIN_COUNTER(DeHits);
    PELORIN_COUNTER(OtherDomainHits);
    PELORIN_COUNTER(LongLinesSkipped);
#undef PELORIN_COUNTER
    // ReadFailed is a flag rather than a count, so it is listed by name only when it is set.
    if (c.ReadFailed)
        out << QStringLiteral("ReadFailed");
    return out;
}

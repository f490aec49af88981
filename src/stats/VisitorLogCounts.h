#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

// The counts of one statistics run: one pass over a visitor log fills them and the report prints
// them. Every counter is 64-bit, so no counter can stop short of the total and no share can pass
// 100 % however long the log.
struct VisitorLogCounts {
    qint64 TotalHits = 0;  // lines not skipped: one visit each

    std::array<qint64, 25> HourHits{};  // 0..23 the hours; 24 an hour field that reads 24
    std::array<qint64, 8> DayHits{};    // 1..7 Sunday..Saturday; 0 a field that reads 0, blank or no digit
    std::array<qint64, 13> MonthHits{}; // 1..12 January..December; 0 a field that reads 0 or no number

    std::array<qint64, 6> IEVersionHits{};        // by the major version after "MSIE"
    std::array<qint64, 6> NetscapeVersionHits{};  // other "Mozilla/" browsers by version digit

    qint64 Windows95Hits = 0;
    qint64 Windows98Hits = 0;
    qint64 Windows3xHits = 0;
    qint64 WindowsNTHits = 0;
    qint64 MacOSHits = 0;
    qint64 LinuxHits = 0;
    qint64 UnixHits = 0;
    qint64 WebTVHits = 0;
    qint64 UnknownOSHits = 0;

    qint64 UnresolvedHits = 0;
    qint64 ComHits = 0;            // the online service's hosts included
    qint64 OnlineServiceHits = 0;  // hosts in the online service's domain
    qint64 NetHits = 0;
    qint64 OrgHits = 0;
    qint64 EduHits = 0;
    qint64 GovHits = 0;
    qint64 MilHits = 0;
    qint64 UsHits = 0;
    qint64 UkHits = 0;
    qint64 CaHits = 0;
    qint64 JpHits = 0;
    qint64 AuHits = 0;
    qint64 DeHits = 0;
    qint64 OtherDomainHits = 0;

    // What the reader met besides visits, told beside the report rather than in its table.
    qint64 LinesNotInFormat = 0;  // hits whose hour, weekday or month is not written as the counter writes it
    qint64 LongLinesSkipped = 0;  // lines too long to be a visit, skipped whole
    bool ReadFailed = false;      // reading stopped at a device error; the counts are those so far
    QString ReadError;            // the device's reason for it
};

#pragma once
#include <QtGlobal>

#include "stats/VisitorLogCounts.h"

class QIODevice;

// The visitor log a page-counter script writes on the Web server: one line per visit, the hour in
// columns 1-2, the weekday in column 6, the month in columns 10-11, the browser's user-agent text
// somewhere in the line and the visitor's host name (or "|" when unresolved) at its end.

// The online service whose visitors get a row of their own; its hosts count under ".com" too.
inline constexpr char kOnlineServiceDomain[] = "aol.com";

// Longer lines cannot be a visit the script wrote; they are skipped whole, so the reader holds at
// most this much of a line however the file is made.
inline constexpr qsizetype kLongestLogLine = 64 * 1024;

// Counts one line (without its line end) into `counts`: skipped when empty or starting with "#",
// otherwise one hit with its hour, weekday, month, browser, operating system and domain, each
// counted on its own.
void CountVisitorLine(VisitorLogCounts &counts, const char *line, qsizetype length);

// Reads an open log from its position to its end in pieces, counts every line and closes the log.
// A line ends at CR, LF or CR LF; the last one may lack its end. A device error stops the reading
// with the counts so far and sets ReadFailed and the device's reason.
VisitorLogCounts CountVisitorLog(QIODevice &log);

#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "stats/VisitorLogCounts.h"

struct FileError;

// The statistics report: one HTML page with a table of six sections (weekday, month, hour,
// operating system, browser version, domain), each row a label, its hits, their percentage of all
// hits and a bar as wide as that share.

inline constexpr char kStatisticsReportName[] = "accessstats.html";
// The bar picture the report shows, stretched, by its name beside the report.
inline constexpr char kBarPictureName[] = "percntbar.gif";

// What the user is told beside the figures, each in a sentence of its own: that the log could
// not be read to its end, and how many of its lines are not written as the page counter writes
// them. Empty when the figures are the whole log's, read as the counter wrote it.
QStringList logNotes(const VisitorLogCounts &counts);

// The report page of one run, every line ending in CR LF. With no hits the percentage and bar
// lines are left out, as they have nothing to divide by.
QByteArray statisticsReportText(const VisitorLogCounts &counts);

// Writes the bar picture and the report into `folder`, each through a temporary file and a
// rename, so a failed write leaves the files there as they were. False, with `error` set, when
// either could not be written.
bool WriteStatisticsReport(const VisitorLogCounts &counts, const QString &folder, FileError *error = nullptr);

/*
 * Turns one run's counts into the statistics page as Latin-1 HTML and writes it, with its bar
 * picture, into a folder. Each section's rows are built from the counts, then ReportWriter adds
 * the section's heading rows and one table row per entry, dividing each count by the total hits it
 * was built with. logNotes words the warnings that both the page and the wizard show.
 * WriteStatisticsReport handles the picture before the page, so the page is written only when the
 * picture is in place.
 */
#include "stats/StatisticsReport.h"

#include <vector>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "stats/BarPicture.h"
#include "stats/VisitorLog.h"

namespace {

// One table row: the label in the first column and the count that its percentage and bar come
// from.
struct Row {
    QByteArray label;
    qint64 hits;
    // The rows Monday to Saturday carry two spaces before HEIGHT in their bar line.
    bool wideBarGap = false;
};

// Builds the page in memory line by line. The total given at construction divides every row, so
// one writer serves one set of counts.
class ReportWriter {
public:
    explicit ReportWriter(qint64 totalHits) : total_(totalHits) {}

    // With no argument it writes a bare CR LF, which the sections use as blank separator lines.
    void line(const QByteArray &text = QByteArray()) {
        out_ += text;
        out_ += "\r\n";
    }

    // Two table rows: the heading across all four columns, then the column titles. Only the first
    // title changes from section to section.
    void sectionHead(const char *heading, const char *firstColumn) {
        line(QByteArray("<TR>    <TD colspan=4><FONT SIZE=3><B>") + heading + "</B></FONT></TD></TR>");
        line(QByteArray("<TR>    <TD align=center><FONT SIZE=2><B>") + firstColumn + "</B></FONT></TD>");
        line("    <TD align=center><FONT SIZE=2><B>Hits</B></FONT></TD>");
        line("    <TD align=center><FONT SIZE=2><B>%</B></FONT></TD>");
        line("    <TD align=center><FONT SIZE=2><B>Percentage Bar</B></FONT></TD></TR>");
        line();
    }

    void row(const Row &r) {
        line("<TR>    <TD><FONT SIZE=2>" + r.label + "</FONT></TD>");
        line("    <TD align=center><FONT SIZE=2>" + signedText(r.hits) + "</FONT></TD>");
        // With no hits there is no share to show; the row keeps its label and count.
        if (total_ <= 0)
            return;
        // For 25 hits of 200 the share is 0.125. Times 100 that is 12.5, which rounds half to even
        // to 12 per cent. Times 400 it is 50, plus one for a bar 51 pixels wide. The added pixel
        // keeps a row with no hits at width 1, and a row holding every hit reaches 401.
        const double share = static_cast<double>(r.hits) / static_cast<double>(total_);
        const auto percentage = static_cast<qint64>(roundHalfEven(share * 100));
        const auto barWidth = static_cast<qint64>(roundHalfEven(share * 400)) + 1;
        line("    <TD align=center><FONT SIZE=2>" + signedText(percentage) + "%</FONT></TD>");
        // The picture is named without a folder, so it must sit beside the page, as
        // WriteStatisticsReport puts it.
        line(QByteArray("    <TD><IMG SRC=\"") + kBarPictureName + "\" WIDTH=" + QByteArray::number(barWidth) +
             (r.wideBarGap ? "  " : " ") + "HEIGHT=5 align=middle></TD></TR>");
    }

    void section(const char *heading, const char *firstColumn, const std::vector<Row> &rows) {
        sectionHead(heading, firstColumn);
        for (const Row &r : rows)
            row(r);
    }

    // A full-width row of blank space between two sections, then a blank text line.
    void spacer() {
        line("<TR><TD colspan=4>&nbsp;<BR><BR>&nbsp;</TD></TR>");
        line();
    }

    QByteArray text() const { return out_; }

private:
    static QByteArray signedText(qint64 value) { return signedNumberText(value).toLatin1(); }

    QByteArray out_;
    qint64 total_;
};

// Days 1 to 7 index DayHits, with 1 as Sunday. Whatever DayHits holds at index 0 gets no row. Only
// the Sunday row keeps the single space.
std::vector<Row> dayRows(const VisitorLogCounts &c) {
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::vector<Row> rows;
    for (int day = 1; day <= 7; ++day)
        rows.push_back({names[day - 1], c.DayHits[day], day >= 2});
    return rows;
}

// Months 1 to 12 index MonthHits the same way, with index 0 left out.
std::vector<Row> monthRows(const VisitorLogCounts &c) {
    static const char *const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    std::vector<Row> rows;
    for (int month = 1; month <= 12; ++month)
        rows.push_back({names[month - 1], c.MonthHits[month]});
    return rows;
}

// Hours 0 to 23 become clock labels: 0 gives 12am, 12 gives 12pm and 13 gives 1pm.
std::vector<Row> hourRows(const VisitorLogCounts &c) {
    std::vector<Row> rows;
    for (int hour = 0; hour < 24; ++hour) {
        const int onClock = hour % 12 == 0 ? 12 : hour % 12;
        rows.push_back({QByteArray::number(onClock) + (hour < 12 ? "am" : "pm"), c.HourHits[hour]});
    }
    return rows;
}

}  // namespace

// The line count adds the skipped long lines back to the counted hits. Lines the counter passes
// over, such as those starting with '#', are in neither figure.
QStringList logNotes(const VisitorLogCounts &c) {
    QStringList notes;
    const qint64 lines = c.TotalHits + c.LongLinesSkipped;
    if (c.ReadFailed) {
        const QString reason = c.ReadError.isEmpty() ? QString() : QStringLiteral(" (") + c.ReadError + QLatin1Char(')');
        notes << QStringLiteral("This log could not be read to its end%1, so these statistics show only the %2 %3 "
                                "before the read error.")
                     .arg(reason)
                     .arg(lines)
                     .arg(lines == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
    }
    // Over-long lines were never parsed, so they also count as not in the format.
    if (const qint64 notInFormat = c.LinesNotInFormat + c.LongLinesSkipped; notInFormat > 0) {
        notes << QStringLiteral("%1 of the %2 lines in this log %3 not in the page counter's format (hour, weekday and "
                                "month in fixed columns at the start of the line), so these statistics do not show %4 "
                                "rightly.  A Web server's own access log is written in another format.")
                     .arg(notInFormat)
                     .arg(lines)
                     .arg(notInFormat == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                     .arg(notInFormat == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    }
    return notes;
}

// The sections appear on the page in the order of the calls below. The operating system, browser
// and domain rows keep wideBarGap's default of one space.
QByteArray statisticsReportText(const VisitorLogCounts &c) {
    ReportWriter report(c.TotalHits);
    report.line("<HTML><HEAD><TITLE>Dastrel Software Web page statistics</TITLE></HEAD>");
    report.line();
    report.line("<BODY BGCOLOR=FFFFFF>");
    report.line("<FONT FACE=Arial SIZE=6>Web page statistics</FONT><HR><FONT FACE=Arial SIZE=2>");
    report.line();
    report.line("Generated by Pelorin<BR><BR>");
    report.line("Total Hits: " + signedNumberText(c.TotalHits).toLatin1() + "<BR><BR>");
    for (const QString &note : logNotes(c))
        report.line("<B>" + note.toLatin1() + "</B><BR><BR>");
    report.line("<TABLE border=1 cellspacing=0 cellpadding=3 width=600>");

    report.section("Daily Report", "Day", dayRows(c));
    report.spacer();
    report.section("Monthly Report", "Month", monthRows(c));
    report.spacer();
    report.section("Hourly Report", "Hour", hourRows(c));
    report.spacer();
    report.section("Operating System Report", "OS",
                   {{"Windows 3.x", c.Windows3xHits},
                    {"Windows 95", c.Windows95Hits},
                    {"Windows 98", c.Windows98Hits},
                    {"Windows NT", c.WindowsNTHits},
                    {"MacOS", c.MacOSHits},
                    {"Linux", c.LinuxHits},
                    {"UNIX", c.UnixHits},
                    {"WebTV", c.WebTVHits},
                    {"Unknown", c.UnknownOSHits}});
    report.spacer();
    // Only Netscape versions 2 to 4 and Internet Explorer versions 2 to 5 have rows. Hits at other
    // indices are counted but not shown.
    report.section("Browser Version Report", "Browser",
                   {{"Netscape 2.0", c.NetscapeVersionHits[2]},
                    {"Netscape 3.0", c.NetscapeVersionHits[3]},
                    {"Netscape 4.0", c.NetscapeVersionHits[4]},
                    {"Internet Explorer 2.0", c.IEVersionHits[2]},
                    {"Internet Explorer 3.0", c.IEVersionHits[3]},
                    {"Internet Explorer 4.0", c.IEVersionHits[4]},
                    {"Internet Explorer 5.0", c.IEVersionHits[5]}});
    report.spacer();
    // The online-service row is also counted within .com, so this section's percentages can add up
    // to more than 100.
    report.section("Domain Report", "Domain",
                   {{".com", c.ComHits},
                    {kOnlineServiceDomain, c.OnlineServiceHits},
                    {".net", c.NetHits},
                    {".edu", c.EduHits},
                    {".org", c.OrgHits},
                    {".gov", c.GovHits},
                    {".mil", c.MilHits},
                    {".us", c.UsHits},
                    {".uk", c.UkHits},
                    {".ca", c.CaHits},
                    {".jp", c.JpHits},
                    {".au", c.AuHits},
                    {".de", c.DeHits},
                    {"Other", c.OtherDomainHits},
                    {"Unresolved", c.UnresolvedHits}});

    report.line("</TABLE><BR><BR>");
    report.line();
    report.line("</FONT></BODY></HTML>");
    return report.text();
}

bool WriteStatisticsReport(const VisitorLogCounts &counts, const QString &folder, FileError *error) {
    // The picture is the same every run; one already in place is left alone.
    const QString picturePath = folder + '/' + QLatin1String(kBarPictureName);
    const QByteArray picture = percentageBarPicture();
    // Read as every file here is read: a named pipe put at the name is never waited on.
    QByteArray existing;
    // A picture file that cannot be read, or that differs in any byte, is rewritten. If that write
    // fails, the function returns at once with the picture's error, and the page is never touched.
    const bool pictureInPlace = readFileBytes(picturePath, existing) && existing == picture;
    if (!pictureInPlace && !writeFileBytes(picturePath, picture, error))
        return false;
    return writeFileBytes(folder + '/' + QLatin1String(kStatisticsReportName), statisticsReportText(counts), error);
}

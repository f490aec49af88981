#include <QBuffer>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "ChangedCounters.h"
#include "stats/VisitorLog.h"

using namespace std::string_literals;

namespace {

QStringList countLine(const std::string &line) {
    VisitorLogCounts counts;
    CountVisitorLine(counts, line.data(), static_cast<qsizetype>(line.size()));
    return changedCounters(counts);
}

QStringList countLog(const std::string &bytes) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer log(&data);
    log.open(QIODevice::ReadOnly);
    return changedCounters(CountVisitorLog(log));
}

QStringList split(const char *changes) { return QString::fromLatin1(changes).split(' ', Qt::SkipEmptyParts); }

struct LineCase {
    std::string line;
    const char *changes;
};

// 14:00 on a Tuesday in May; the browser and the host vary.
const std::string kWhen = "14   3   05  2024-05-07  ";
const char *const kTuesdayInMay = "TotalHits HourHits[14] DayHits[3] MonthHits[5] ";

}  // namespace

TEST(CountVisitorLine, SkipsEmptyLinesAndComments) {
    const LineCase cases[] = {
        {"", ""},
        {"# written by the counter", ""},
        {"#14   3   05  MSIE 5.0; Windows 98  host.com", ""},
        {"\rafter a lone CR", ""},
        {"\nafter a lone LF", ""},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(countLine(c.line), split(c.changes)) << c.line;
}

TEST(CountVisitorLine, ReadsHourWeekdayAndMonthFromFixedColumns) {
    const LineCase cases[] = {
        {"14   3   05  x  h.net", "TotalHits HourHits[14] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"00   1   12  x  h.net", "TotalHits HourHits[0] DayHits[1] MonthHits[12] UnknownOSHits NetHits"},
        {"23   7   01  x  h.net", "TotalHits HourHits[23] DayHits[7] MonthHits[1] UnknownOSHits NetHits"},
        // A weekday of 0, a blank or a letter counts at 0; 8 counts in no weekday.
        {"14   0   05  x  h.net", "TotalHits HourHits[14] DayHits[0] MonthHits[5] UnknownOSHits NetHits"},
        {"14       05  x  h.net", "TotalHits HourHits[14] DayHits[0] MonthHits[5] UnknownOSHits NetHits"},
        {"14   x   05  x  h.net", "TotalHits HourHits[14] DayHits[0] MonthHits[5] UnknownOSHits NetHits"},
        {"14   8   05  x  h.net", "TotalHits HourHits[14] MonthHits[5] UnknownOSHits NetHits"},
        // Month 13 counts in no month; a month that is no number counts at 0.
        {"14   3   13  x  h.net", "TotalHits HourHits[14] DayHits[3] UnknownOSHits NetHits"},
        {"14   3   May x  h.net", "TotalHits HourHits[14] DayHits[3] MonthHits[0] UnknownOSHits NetHits"},
        // Lines too short for the month, or for the weekday too.
        {"14   3", "TotalHits HourHits[14] DayHits[3] MonthHits[0] UnknownOSHits OtherDomainHits"},
        {"14", "TotalHits HourHits[14] DayHits[0] MonthHits[0] UnknownOSHits OtherDomainHits"},
        {"14   3   5", "TotalHits HourHits[14] DayHits[3] MonthHits[5] UnknownOSHits OtherDomainHits"},
        // Hour 24 has an entry of its own, 25 none.
        {"24   3   05  x  h.net", "TotalHits HourHits[24] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"25   3   05  x  h.net", "TotalHits DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        // Blanks and tabs in a column are passed over; a sign, a point and halves to even.
        {" 7   3   05  x  h.net", "TotalHits HourHits[7] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"7    3   05  x  h.net", "TotalHits HourHits[7] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"\t7   3   05  x  h.net", "TotalHits HourHits[7] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"+7   3    5  x  h.net", "TotalHits HourHits[7] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"-1   3   05  x  h.net", "TotalHits DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {".5   3   05  x  h.net", "TotalHits HourHits[0] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {".6   3   05  x  h.net", "TotalHits HourHits[1] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"1.   3   05  x  h.net", "TotalHits HourHits[1] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        {"1:   3   05  x  h.net", "TotalHits HourHits[1] DayHits[3] MonthHits[5] UnknownOSHits NetHits"},
        // The counter's own logs put "|" between the fields; only the three columns are read.
        {"09 | 3 | 01 | Mozilla/4.0 (compatible; MSIE 5.0; Windows 98) | gw.example.net",
         "TotalHits HourHits[9] DayHits[3] MonthHits[1] IEVersionHits[5] Windows98Hits NetHits"},
        {"09 | 3 | 01 | Mozilla/4.0 (compatible; MSIE 5.0; Windows 98) |",
         "TotalHits HourHits[9] DayHits[3] MonthHits[1] IEVersionHits[5] Windows98Hits UnresolvedHits"},
        // Blanks alone, one hit counted everywhere at 0.
        {"     ", "TotalHits HourHits[0] DayHits[0] MonthHits[0] UnknownOSHits OtherDomainHits"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(countLine(c.line), split(c.changes)) << c.line;
}

TEST(CountVisitorLine, CountsTheBrowserVersion) {
    const LineCase cases[] = {
        {kWhen + "Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)  dialup12.example.net", "IEVersionHits[5] Windows98Hits NetHits"},
        {kWhen + "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98)  h.net", "IEVersionHits[5] Windows98Hits NetHits"},
        {kWhen + "Mozilla/4.0 (compatible; MSIE 4.01; Windows 98)  h.net", "IEVersionHits[4] Windows98Hits NetHits"},
        {kWhen + "Mozilla/2.0 (compatible; MSIE 3.02; Windows 95)  h.net", "IEVersionHits[3] Windows95Hits NetHits"},
        // MSIE 6.0 counts in no version, but the rest of the line counts.
        {kWhen + "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)  h.net", "WindowsNTHits NetHits"},
        // A version past 5 reads its first digit only.
        {kWhen + "Mozilla/4.0 (compatible; MSIE 10.0; Windows NT 6.1)  h.net", "IEVersionHits[1] WindowsNTHits NetHits"},
        // Two characters are read: a trailing point is allowed, other text is no number.
        {kWhen + "MSIE5.5; Windows 98  h.net", "IEVersionHits[5] Windows98Hits NetHits"},
        {kWhen + "MSIE 5  h.net", "IEVersionHits[5] UnknownOSHits NetHits"},
        {kWhen + "MSIE x5; Windows 98  h.net", "Windows98Hits NetHits"},
        {kWhen + "MSIE-1; Windows 98  h.net", "Windows98Hits NetHits"},
        {"14   3   05  MSIE", "UnknownOSHits OtherDomainHits"},
        {"14   3   05  MSIE ", "UnknownOSHits OtherDomainHits"},
        // Other Mozilla browsers by the digit after the slash; MSIE anywhere wins over Mozilla.
        {kWhen + "Mozilla/5.0 (X11; Linux x86_64)  h.net", "NetscapeVersionHits[5] LinuxHits NetHits"},
        {kWhen + "Mozilla/4.7 [en] (Win95; I)  h.net", "NetscapeVersionHits[4] Windows95Hits NetHits"},
        {kWhen + "Mozilla/3.01Gold (Macintosh; I; PPC)  h.net", "NetscapeVersionHits[3] MacOSHits NetHits"},
        {kWhen + "Mozilla/4 compatible; MSIE 5; Windows 98  h.net", "IEVersionHits[5] Windows98Hits NetHits"},
        {kWhen + "Mozilla/x (Win95)  h.net", "Windows95Hits NetHits"},
        // Case counts; no token, no browser.
        {kWhen + "mozilla/4.0 (compatible; msie 5.5; Windows 98)  h.net", "Windows98Hits NetHits"},
        {kWhen + "Lynx/2.8.3 libwww-FM/2.14  h.net", "UnknownOSHits NetHits"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(countLine(c.line), split(kTuesdayInMay) + split(c.changes)) << c.line;
}

TEST(CountVisitorLine, CountsTheFirstOperatingSystemRowThatMatches) {
    const LineCase cases[] = {
        {"Windows 95", "Windows95Hits"},   {"Win95", "Windows95Hits"},     {"Windows 98", "Windows98Hits"},
        {"Win98", "Windows98Hits"},        {"Windows 3.1", "Windows3xHits"}, {"Win16", "Windows3xHits"},
        {"Windows NT", "WindowsNTHits"},   {"WinNT", "WindowsNTHits"},     {"Macintosh", "MacOSHits"},
        {"MacOS", "MacOSHits"},            {"Mac_PPC", "MacOSHits"},       {"Linux", "LinuxHits"},
        {"UNIX", "UnixHits"},              {"IRIX", "UnixHits"},           {"X11", "UnixHits"},
        {"WebTV", "WebTVHits"},            {"OS/2", "UnknownOSHits"},      {"windows 98", "UnknownOSHits"},
        {"LINUX", "UnknownOSHits"},
        // The first row wins, whatever stands first in the line.
        {"Windows NT; Windows 98", "Windows98Hits"},
        {"X11; Linux", "LinuxHits"},
        {"WebTV; Win95", "Windows95Hits"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(countLine(kWhen + c.line + "  h.net"), split(kTuesdayInMay) + split(c.changes) + split("NetHits")) << c.line;
}

TEST(CountVisitorLine, IgnoresAnOperatingSystemTokenThatStartsTheLine) {
    EXPECT_EQ(countLine("Linux3   05  x  h.net"),
              split("TotalHits HourHits[0] DayHits[3] MonthHits[5] UnknownOSHits NetHits"));
    EXPECT_EQ(countLine("X11  x   05  X11  h.net"),
              split("TotalHits HourHits[0] DayHits[0] MonthHits[5] UnixHits NetHits"));
}

TEST(CountVisitorLine, CountsTheDomainAtTheLineEnd) {
    const LineCase cases[] = {
        {"www.example.com", "ComHits"},
        {"ww-tb03.proxy.aol.com", "ComHits OnlineServiceHits"},
        {"aol.com", "ComHits OnlineServiceHits"},
        {"h.net", "NetHits"},        {"h.org", "OrgHits"},     {"h.edu", "EduHits"}, {"h.gov", "GovHits"},
        {"h.mil", "MilHits"},        {"h.us", "UsHits"},       {"h.uk", "UkHits"},   {"h.ca", "CaHits"},
        {"h.jp", "JpHits"},          {"h.au", "AuHits"},       {"h.de", "DeHits"},   {"h.fr", "OtherDomainHits"},
        {"10.1.2.3", "OtherDomainHits"},
        // Case counts, and only spaces are removed from the end.
        {"WWW.EXAMPLE.COM", "OtherDomainHits"},
        {"h.com\t", "OtherDomainHits"},
        {"h.com   ", "ComHits"},
        {"h.community", "OtherDomainHits"},
        // An unresolved host leaves "|" at the end, spaces after it or not.
        {"|", "UnresolvedHits"},
        {"|   ", "UnresolvedHits"},
        {"h.com|", "UnresolvedHits"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(countLine(kWhen + "Win98  " + c.line), split(kTuesdayInMay) + split("Windows98Hits") + split(c.changes))
            << c.line;
}

TEST(CountVisitorLine, CountsLinesWithNulAndNonTextBytes) {
    const LineCase cases[] = {
        {kWhen + "\0\0Mozilla/4.0 (compatible; MSIE 5.5; \0Windows 98)  h.net"s, "IEVersionHits[5] Windows98Hits NetHits"},
        {kWhen + "\xff\xfe\x80 Mozilla/4.0 (compatible; MSIE 4.0; Windows 95) \xe9  h.de", "IEVersionHits[4] Windows95Hits DeHits"},
        {kWhen + "Win98  h.net\0"s, "Windows98Hits OtherDomainHits"},
    };
    for (const LineCase &c : cases)
        EXPECT_EQ(countLine(c.line), split(kTuesdayInMay) + split(c.changes));
}

// Lines end at CR, LF or CR LF alike; a log written on Linux counts every line.
TEST(CountVisitorLog, EndsLinesAtCrLfOrCrLf) {
    const char *const threeHits =
        "TotalHits=3 HourHits[1] HourHits[2] HourHits[3] DayHits[3]=3 MonthHits[5]=3 UnknownOSHits=3 NetHits=3";
    const struct {
        std::string log;
        const char *changes;
    } cases[] = {
        {"01   3   05  h.net\r\n02   3   05  h.net\r\n03   3   05  h.net\r\n", threeHits},
        {"01   3   05  h.net\n02   3   05  h.net\n03   3   05  h.net\n", threeHits},
        {"01   3   05  h.net\r02   3   05  h.net\r03   3   05  h.net\r", threeHits},
        {"01   3   05  h.net\r\n02   3   05  h.net\n03   3   05  h.net", threeHits},
        {"01   3   05  h.net\n\n\r\n\r02   3   05  h.net\r\n\r\n03   3   05  h.net\n", threeHits},
        {"# visits\r\n01   3   05  h.net\r\n#\n02   3   05  h.net\r03   3   05  h.net\r\n\r\n", threeHits},
        {"", ""},
        {"# nothing yet\r\n\r\n\n", ""},
        {"\r\n", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countLog(c.log), split(c.changes)) << c.log;
}

// The log is read in pieces of 64 KB: lines and line ends that straddle two pieces count once.
TEST(CountVisitorLog, CountsLinesThatStraddleTwoPieces) {
    const auto line = [](int hour, qsizetype length) {
        std::string text = "0" + std::to_string(hour) + "   3   05  ";
        text += std::string(static_cast<size_t>(length) - text.size() - 5, 'x');
        return text + " h.de";
    };
    // A CR LF split between the pieces, then a LF that starts the second piece.
    for (const std::string &lineEnd : {"\r\n"s, "\n"s, "\r"s}) {
        const qsizetype first = 64 * 1024 - 1;
        const std::string log = line(1, first) + lineEnd + line(2, 40) + lineEnd;
        EXPECT_EQ(countLog(log), split("TotalHits=2 HourHits[1] HourHits[2] DayHits[3]=2 MonthHits[5]=2 UnknownOSHits=2 DeHits=2"));
    }
    // Lines of 40,000 bytes: the second and fourth run from one piece into the next.
    std::string log;
    for (int hour = 1; hour <= 5; ++hour)
        log += line(hour, 40000) + "\r\n";
    EXPECT_EQ(countLog(log), split("TotalHits=5 HourHits[1] HourHits[2] HourHits[3] HourHits[4] HourHits[5] DayHits[3]=5 "
                                   "MonthHits[5]=5 UnknownOSHits=5 DeHits=5"));
}

// A line longer than any visit is skipped whole and counted apart, so memory stays bounded.
TEST(CountVisitorLog, SkipsLinesLongerThanAnyVisit) {
    const std::string visit = "01   3   05  h.net";
    const std::string longest = "02   3   05  " + std::string(kLongestLogLine - 18, 'x') + " h.de";
    ASSERT_EQ(static_cast<qsizetype>(longest.size()), kLongestLogLine);
    const std::string tooLong = "03   3   05  " + std::string(100000, 'x') + " h.de";
    EXPECT_EQ(countLog(visit + "\r\n" + tooLong + "\r\n" + visit + "\n"),
              split("TotalHits=2 HourHits[1]=2 DayHits[3]=2 MonthHits[5]=2 UnknownOSHits=2 NetHits=2 LongLinesSkipped"));
    EXPECT_EQ(countLog(visit + "\n" + tooLong),
              split("TotalHits HourHits[1] DayHits[3] MonthHits[5] UnknownOSHits NetHits LongLinesSkipped"));
    EXPECT_EQ(countLog(longest + "\r\n" + tooLong + "x" + "\r\n"),
              split("TotalHits HourHits[2] DayHits[3] MonthHits[5] UnknownOSHits DeHits LongLinesSkipped"));
}

// Counters do not stop at 32,767: shares of a long log stay true.
TEST(CountVisitorLog, CountsPastSixteenBits) {
    std::string log;
    for (int i = 0; i < 40000; ++i)
        log += "01   3   05  Win98  h.net\n";
    EXPECT_EQ(countLog(log), split("TotalHits=40000 HourHits[1]=40000 DayHits[3]=40000 MonthHits[5]=40000 "
                                   "Windows98Hits=40000 NetHits=40000"));
}

namespace {
// A device that hands out its bytes and then fails, as a disk with a bad sector would.
class FailingLog : public QIODevice {
public:
    explicit FailingLog(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly | Unbuffered); }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        if (pos_ >= bytes_.size())
            return -1;
        const qint64 n = std::min<qint64>(maxSize, bytes_.size() - pos_);
        memcpy(data, bytes_.constData() + pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 pos_ = 0;
};
}  // namespace

TEST(CountVisitorLog, StopsAtAReadErrorWithTheCountsSoFar) {
    FailingLog log("01   3   05  h.net\r\n02   3   05  h.net\r\n03   3   0");
    const VisitorLogCounts counts = CountVisitorLog(log);
    EXPECT_EQ(changedCounters(counts),
              split("TotalHits=2 HourHits[1] HourHits[2] DayHits[3]=2 MonthHits[5]=2 UnknownOSHits=2 NetHits=2 ReadFailed"));
    EXPECT_FALSE(log.isOpen());
}

TEST(CountVisitorLog, ClosesTheLogAndStartsEachRunFromZero) {
    QByteArray data("01   3   05  h.net\r\n");
    QBuffer log(&data);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(changedCounters(CountVisitorLog(log)),
                  split("TotalHits HourHits[1] DayHits[3] MonthHits[5] UnknownOSHits NetHits"));
        EXPECT_FALSE(log.isOpen());
    }
}

// A line counts as a visit however it is written; one whose hour, weekday and month are not
// written in their columns as the counter writes them is also counted apart, so the user can be
// told the report does not show it rightly.
TEST(CountVisitorLine, CountsApartTheLinesNotInTheCountersFormat) {
    const struct {
        std::string line;
        bool inFormat;
    } cases[] = {
        {"14   3   05  2024-05-07  Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)  dialup12.example.net", true},
        {"00   1   12  x  h.net", true},
        {"23   7   01  x  h.net", true},
        {" 7   3    5  x  h.net", true},
        {"\t7   3   05  x  h.net", true},
        {"14   3   5", true},
        // Whatever stands between the columns: "|" as the counter writes its logs, or anything else.
        {"09 | 3 | 01 | Mozilla/4.0 (compatible; MSIE 5.0; Windows 98) | gw.example.net", true},
        {"09 | 3 | 01 | Mozilla/4.0 (compatible; MSIE 5.0; Windows 98) |", true},
        {"23|x|7|y|12|Lynx/2.8.3|h.de", true},
        {"14:::3;;;05", true},
        // Numbers the counter reads, but no row of the report shows.
        {"24   3   05  x  h.net", false},
        {"14   0   05  x  h.net", false},
        {"14   8   05  x  h.net", false},
        {"14       05  x  h.net", false},
        {"14   3   13  x  h.net", false},
        {"14   3   00  x  h.net", false},
        {"     3   05  x  h.net", false},
        {"14   3", false},
        // Numbers written otherwise than in digits.
        {"+7   3   05  x  h.net", false},
        {".5   3   05  x  h.net", false},
        {"7    3   05  x  h.net", false},  // blanks after the digits, as after a date's last digit
        {"14   3   May x  h.net", false},
        {"9 | 3 | 1 | Mozilla/4.0 | h.net", false},  // written a digit short, the columns slip
        // Other servers' logs: numbers from the middle of an address or a date, even where each
        // lands on a row.
        {"172.16.254.1 - - [04/Nov/2024:17:40:02 +0100] \"GET / HTTP/1.1\" 200 8211 \"-\" \"Mozilla/5.0 (X11; Linux "
         "x86_64; rv:132.0) Gecko/20100101 Firefox/132.0\"",
         false},
        {"crawl-66-249-66-1.googlebot.com - - [12/Nov/2024:03:05:11 +0100] \"GET /robots.txt HTTP/1.1\" 404 196", false},
        {"2024-11-12 10:15:32 W3SVC1 192.168.1.20 GET /index.htm - 80 - 10.0.0.7 Mozilla/5.0 200 0 0", false},
    };
    for (const auto &c : cases) {
        VisitorLogCounts counts;
        CountVisitorLine(counts, c.line.data(), static_cast<qsizetype>(c.line.size()));
        EXPECT_EQ(counts.TotalHits, 1) << c.line;
        EXPECT_EQ(counts.LinesNotInFormat, c.inFormat ? 0 : 1) << c.line;
    }
    // Lines that are no visit are not counted either way.
    for (const std::string skipped : {"", "# written by the counter", "#2024-11-12 10:15:32"}) {
        VisitorLogCounts counts;
        CountVisitorLine(counts, skipped.data(), static_cast<qsizetype>(skipped.size()));
        EXPECT_EQ(counts.LinesNotInFormat, 0) << skipped;
    }
}

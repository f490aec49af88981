// The visitor-log reader against a plain scan: the log read in pieces of any size counts the same
// as its lines counted one by one, and no count exceeds the visits.
#include "FuzzInput.h"

#include <QIODevice>
#include <algorithm>
#include <numeric>

#include "stats/VisitorLog.h"

namespace {
// A log that hands out at most `step` bytes a read, so lines run over the ends of pieces.
class SmallPieces : public QIODevice {
public:
    // The constructor opens the device read-only, so the reader can use it straight away.
    SmallPieces(QByteArray bytes, qint64 step) : bytes_(std::move(bytes)), step_(step) { open(ReadOnly); }

protected:
    // Each call hands out the smallest of the requested size, the step and the bytes left. For
    // example, 12 bytes with step 5 come out as 5, 5, 2 and then 0 once everything is read.
    qint64 readData(char *data, qint64 max) override {
        const qint64 n = std::min({max, step_, qint64(bytes_.size()) - at_});
        std::copy_n(bytes_.constData() + at_, n, data);
        at_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray bytes_;
    // at_ counts the bytes already handed out and is the start of the next piece.
    qint64 step_, at_ = 0;
};

// Lines ended by CR, LF or CR LF, the last one maybe without its end.
VisitorLogCounts plainScan(const QByteArray &log) {
    VisitorLogCounts counts;
    qsizetype from = 0;
    const qsizetype n = log.size();
    // Each pass scans one line from `from` up to its CR or LF. The reader's line length, excluding
    // the line end, decides whether the line is counted as skipped or is parsed.
    while (from < n) {
        qsizetype eol = from;
        while (eol < n && log[eol] != '\r' && log[eol] != '\n')
            ++eol;
        if (eol - from > kLongestLogLine)
            ++counts.LongLinesSkipped;
        else
            CountVisitorLine(counts, log.constData() + from, eol - from);
        // CR LF counts as one line end, so "a\r\nb" gives the lines "a" and "b". LF CR does not,
        // so "a\n\rb" gives "a", an empty line and "b".
        if (eol < n && log[eol] == '\r' && eol + 1 < n && log[eol + 1] == '\n')
            ++eol;
        // A final line with no end leaves eol at n, and that stops the loop. A log ending in "\n"
        // adds no empty line after it.
        from = eol + 1;
    }
    return counts;
}

template <size_t N>
qint64 sum(const std::array<qint64, N> &a) {
    // The qint64(0) start value makes accumulate add in qint64.
    return std::accumulate(a.begin(), a.end(), qint64(0));
}

// Two results match only if every count and the ReadFailed flag are equal, with the arrays
// compared element by element.
bool same(const VisitorLogCounts &a, const VisitorLogCounts &b) {
    return a.TotalHits == b.TotalHits && a.HourHits == b.HourHits && a.DayHits == b.DayHits &&
           a.MonthHits == b.MonthHits && a.IEVersionHits == b.IEVersionHits &&
           a.NetscapeVersionHits == b.NetscapeVersionHits && a.Windows95Hits == b.Windows95Hits &&
           a.Windows98Hits == b.Windows98Hits && a.Windows3xHits == b.Windows3xHits &&
           a.WindowsNTHits == b.WindowsNTHits && a.MacOSHits == b.MacOSHits && a.LinuxHits == b.LinuxHits &&
           a.UnixHits == b.UnixHits && a.WebTVHits == b.WebTVHits && a.UnknownOSHits == b.UnknownOSHits &&
           a.UnresolvedHits == b.UnresolvedHits && a.ComHits == b.ComHits &&
           a.OnlineServiceHits == b.OnlineServiceHits && a.NetHits == b.NetHits && a.OrgHits == b.OrgHits &&
           a.EduHits == b.EduHits && a.GovHits == b.GovHits && a.MilHits == b.MilHits && a.UsHits == b.UsHits &&
           a.UkHits == b.UkHits && a.CaHits == b.CaHits && a.JpHits == b.JpHits && a.AuHits == b.AuHits &&
           a.DeHits == b.DeHits && a.OtherDomainHits == b.OtherDomainHits &&
           a.LinesNotInFormat == b.LinesNotInFormat && a.LongLinesSkipped == b.LongLinesSkipped &&
           a.ReadFailed == b.ReadFailed;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the piece size, from 1 to 17 bytes; for example, 20 gives 20 % 17 + 1 =
    // 4. The remaining bytes are the log.
    const qint64 step = 1 + data[0] % 17;
    const QByteArray log(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    SmallPieces device(log, step);
    const VisitorLogCounts read = CountVisitorLog(device);
    const VisitorLogCounts expected = plainScan(log);
    FUZZ_REQUIRE(same(read, expected));
    // Each hour, day and month total can be at most the number of visits, because a visit adds to
    // each of them at most once.
    FUZZ_REQUIRE(sum(read.HourHits) <= read.TotalHits && sum(read.DayHits) <= read.TotalHits &&
                 sum(read.MonthHits) <= read.TotalHits);
    FUZZ_REQUIRE(sum(read.IEVersionHits) + sum(read.NetscapeVersionHits) <= read.TotalHits);
    // Online-service hits form part of the .com hits, so they can never exceed them.
    FUZZ_REQUIRE(read.OnlineServiceHits <= read.ComHits && read.ComHits <= read.TotalHits);
    FUZZ_REQUIRE(read.LinesNotInFormat <= read.TotalHits);
    return 0;
}

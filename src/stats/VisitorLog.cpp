#include "stats/VisitorLog.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/Conversions.h"

namespace {

// Where `token` first starts in the text, or -1. The log is bytes in the system code page and
// every token is ASCII, so the search needs no decoding.
qsizetype find(const char *text, qsizetype length, const char *token) {
    if (length <= 0)
        return -1;
    const void *at = memmem(text, static_cast<size_t>(length), token, std::strlen(token));
    return at ? static_cast<const char *>(at) - text : -1;
}

// Digits with at most one decimal point, gathered one character at a time.
class DecimalNumber {
public:
    // False when the character cannot belong to the number.
    bool take(char c) {
        if (c >= '0' && c <= '9') {
            digits_ = true;
            if (point_)
                value_ += (c - '0') * (scale_ /= 10);
            else
                value_ = value_ * 10 + (c - '0');
            return true;
        }
        if (c == '.' && !point_) {
            point_ = true;
            return true;
        }
        return false;
    }
    bool hasDigits() const { return digits_; }
    double rounded(bool negative) const { return roundHalfEven(negative ? -value_ : value_); }

private:
    double value_ = 0, scale_ = 1;
    bool point_ = false, digits_ = false;
};

// A piece of a line without the spaces at its start and end.
struct Span {
    const char *data;
    qsizetype size;
};
Span withoutOuterSpaces(const char *text, qsizetype length) {
    qsizetype from = 0, to = length;
    while (from < to && text[from] == ' ')
        ++from;
    while (to > from && text[to - 1] == ' ')
        --to;
    return {text + from, to - from};
}

// The number in a fixed column: blanks, tabs and line feeds are passed over, then a sign, digits
// and one decimal point are taken up to the first other character, rounded half to even. No
// number at all, the column lying past the line's end included, reads as 0.
double columnNumber(const char *line, qsizetype length, qsizetype from, qsizetype width) {
    const qsizetype end = std::min(length, from + width);
    DecimalNumber number;
    bool started = false, negative = false;
    for (qsizetype i = from; i < end; ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (!started && (c == '+' || c == '-'))
            negative = c == '-';
        else if (!number.take(c))
            break;
        started = true;
    }
    return number.rounded(negative);
}

// A fixed column of the counter's lines and the values it has a row for in the report.
struct Field {
    qsizetype from, width;
    double lowest, highest;
};
const Field kHour{0, 2, 0, 23};
const Field kWeekday{5, 1, 1, 7};
const Field kMonth{9, 2, 1, 12};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a counted line is one the page counter wrote, judged by what the counter reads of it
// alone: hour, weekday and month written in digits in their columns, blanks only before them,
// each naming a row of the report. What stands between the columns is the counter's own affair
// (blanks, "|" or anything else). A line of another server's log has numbers there too, but read
// from the middle of an address or a date: a point, a colon, a letter or a blank after the digits
// in a column ("2024-11-12 10:15" gives a month of "2 "), or a value with no row.
// `values` are the numbers read from the three columns, in that order.
bool inCounterFormat(const char *line, qsizetype length, const std::array<double, 3> &values) {
    const Field fields[] = {kHour, kWeekday, kMonth};
    for (size_t k = 0; k < values.size(); ++k) {
        const Field &field = fields[k];
        const char *end = line + std::min(length, field.from + field.width);
        const char *digits = std::find_if_not(line + std::min(length, field.from), end, isBlank);
        if (digits == end || !std::all_of(digits, end, isDigit) || values[k] < field.lowest || values[k] > field.highest)
            return false;
    }
    return true;
}

// A version text as a whole whole number, spaces around it removed: a sign, digits and one
// decimal point, a trailing point allowed. Anything else, an empty text included, is no number.
std::optional<double> versionNumber(const char *text, qsizetype length) {
    const Span version = withoutOuterSpaces(text, length);
    qsizetype i = 0;
    const bool negative = version.size > 0 && version.data[0] == '-';
    if (version.size > 0 && (version.data[0] == '+' || version.data[0] == '-'))
        i = 1;
    DecimalNumber number;
    for (; i < version.size; ++i) {
        if (!number.take(version.data[i]))
            return std::nullopt;
    }
    if (!number.hasDigits())
        return std::nullopt;
    return number.rounded(negative);
}

// Raises the entry at `index` when the array has one; any other index loses only this count.
template <size_t N>
void raise(std::array<qint64, N> &entries, std::optional<double> index) {
    if (index && *index >= 0 && *index < static_cast<double>(N))
        ++entries[static_cast<size_t>(*index)];
}

void countBrowser(VisitorLogCounts &counts, const char *line, qsizetype length) {
    if (const qsizetype at = find(line, length, "MSIE"); at >= 0) {
        const qsizetype from = at + 4;
        raise(counts.IEVersionHits, versionNumber(line + from, std::min<qsizetype>(2, length - from)));
    } else if (const qsizetype moz = find(line, length, "Mozilla/"); moz >= 0) {
        const qsizetype from = moz + 8;
        raise(counts.NetscapeVersionHits, versionNumber(line + from, std::min<qsizetype>(1, length - from)));
    }
}

struct OsRow {
    const char *tokens[3];
    qint64 VisitorLogCounts::*counter;
};
// Tried in this order; the first row with a token anywhere after the line's first character wins.
const OsRow kOsRows[] = {
    {{"Windows 95", "Win95", nullptr}, &VisitorLogCounts::Windows95Hits},
    {{"Windows 98", "Win98", nullptr}, &VisitorLogCounts::Windows98Hits},
    {{"Windows 3.1", "Win16", nullptr}, &VisitorLogCounts::Windows3xHits},
    {{"Windows NT", "WinNT", nullptr}, &VisitorLogCounts::WindowsNTHits},
    {{"Macintosh", "MacOS", "Mac_PPC"}, &VisitorLogCounts::MacOSHits},
    {{"Linux", nullptr, nullptr}, &VisitorLogCounts::LinuxHits},
    {{"UNIX", "IRIX", "X11"}, &VisitorLogCounts::UnixHits},
    {{"WebTV", nullptr, nullptr}, &VisitorLogCounts::WebTVHits},
};

void countOperatingSystem(VisitorLogCounts &counts, const char *line, qsizetype length) {
    for (const OsRow &row : kOsRows) {
        for (const char *token : row.tokens) {
            if (token && find(line + 1, length - 1, token) >= 0) {
                ++(counts.*row.counter);
                return;
            }
        }
    }
    ++counts.UnknownOSHits;
}

struct DomainRow {
    const char *suffix;
    qint64 VisitorLogCounts::*counter;
};
const DomainRow kDomainRows[] = {
    {".com", &VisitorLogCounts::ComHits}, {".net", &VisitorLogCounts::NetHits}, {".org", &VisitorLogCounts::OrgHits},
    {".edu", &VisitorLogCounts::EduHits}, {".gov", &VisitorLogCounts::GovHits}, {".mil", &VisitorLogCounts::MilHits},
    {".us", &VisitorLogCounts::UsHits},   {".uk", &VisitorLogCounts::UkHits},   {".ca", &VisitorLogCounts::CaHits},
    {".jp", &VisitorLogCounts::JpHits},   {".au", &VisitorLogCounts::AuHits},   {".de", &VisitorLogCounts::DeHits},
};

bool endsWith(const char *text, qsizetype length, const char *suffix) {
    const auto n = static_cast<qsizetype>(std::strlen(suffix));
    return length >= n && std::memcmp(text + length - n, suffix, static_cast<size_t>(n)) == 0;
}

// The host name ends the line, spaces around the line removed; "|" there means unresolved.
void countDomain(VisitorLogCounts &counts, const char *line, qsizetype length) {
    const Span trimmed = withoutOuterSpaces(line, length);
    const char *host = trimmed.data;
    const qsizetype size = trimmed.size;
    if (size > 0 && host[size - 1] == '|') {
        ++counts.UnresolvedHits;
        return;
    }
    for (const DomainRow &row : kDomainRows) {
        if (endsWith(host, size, row.suffix)) {
            ++(counts.*row.counter);
            if (row.counter == &VisitorLogCounts::ComHits && endsWith(host, size, kOnlineServiceDomain))
                ++counts.OnlineServiceHits;
            return;
        }
    }
    ++counts.OtherDomainHits;
}

// The lines of a log read in pieces: a line that runs on past a piece is carried into the next,
// up to the longest line a visit can have.
class LineSplitter {
public:
    explicit LineSplitter(VisitorLogCounts &counts) : counts_(counts) { carry_.reserve(kLongestLogLine); }

    void take(const char *p, const char *end) {
        // A CR that ended the last piece and the LF that starts this one are one line end.
        if (afterCr_ && p < end && *p == '\n')
            ++p;
        afterCr_ = false;
        while (p < end) {
            const char *eol = p;
            while (eol < end && *eol != '\r' && *eol != '\n')
                ++eol;
            if (eol == end) {
                carry(p, end);
                return;
            }
            if (carry_.isEmpty() && !carryTooLong_) {
                count(p, eol - p, false);
            } else {
                carry(p, eol);
                finishCarried();
            }
            if (*eol == '\r') {
                if (eol + 1 == end)
                    afterCr_ = true;
                else if (eol[1] == '\n')
                    ++eol;
            }
            p = eol + 1;
        }
    }

    // The last line may lack its line end.
    void finish() {
        if (!carry_.isEmpty() || carryTooLong_)
            finishCarried();
    }

private:
    void carry(const char *from, const char *to) {
        if (carryTooLong_)
            return;
        if (carry_.size() + (to - from) > kLongestLogLine) {
            carryTooLong_ = true;
            carry_.clear();
            return;
        }
        carry_.append(from, to - from);
    }
    void finishCarried() {
        count(carry_.constData(), carry_.size(), carryTooLong_);
        carry_.clear();
        carryTooLong_ = false;
    }
    void count(const char *line, qsizetype length, bool tooLong) {
        if (tooLong || length > kLongestLogLine)
            ++counts_.LongLinesSkipped;
        else
            CountVisitorLine(counts_, line, length);
    }

    VisitorLogCounts &counts_;
    QByteArray carry_;
    bool carryTooLong_ = false;
    bool afterCr_ = false;
};

}  // namespace

void CountVisitorLine(VisitorLogCounts &counts, const char *line, qsizetype length) {
    if (length <= 0 || line[0] == '#' || line[0] == '\r' || line[0] == '\n')
        return;
    ++counts.TotalHits;
    countBrowser(counts, line, length);
    countOperatingSystem(counts, line, length);
    const std::array<double, 3> columns = {columnNumber(line, length, kHour.from, kHour.width),
                                           columnNumber(line, length, kWeekday.from, kWeekday.width),
                                           columnNumber(line, length, kMonth.from, kMonth.width)};
    raise(counts.HourHits, columns[0]);
    raise(counts.DayHits, columns[1]);
    raise(counts.MonthHits, columns[2]);
    countDomain(counts, line, length);
    if (!inCounterFormat(line, length, columns))
        ++counts.LinesNotInFormat;
}

VisitorLogCounts CountVisitorLog(QIODevice &log) {
    VisitorLogCounts counts;
    LineSplitter lines(counts);
    std::vector<char> piece(64 * 1024);
    for (;;) {
        const qint64 got = log.read(piece.data(), static_cast<qint64>(piece.size()));
        if (got < 0) {
            // A half-read line is not a visit; the counts so far stand.
            counts.ReadFailed = true;
            counts.ReadError = log.errorString();
            break;
        }
        if (got == 0)
            break;
        lines.take(piece.data(), piece.data() + got);
    }
    if (!counts.ReadFailed)
        lines.finish();
    log.close();
    return counts;
}

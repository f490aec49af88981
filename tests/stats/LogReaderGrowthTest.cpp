#include <QBuffer>
#include <gtest/gtest.h>

#include "stats/VisitorLog.h"
#include "support/ReaderGrowth.h"

namespace {

const char *const kVisit = "14   3   05  2024-05-07  Mozilla/4.0 (compatible; MSIE 5.0; Windows 98) host.aol.com";

// A line of a visit made this long by its browser's text, ended by CR LF.
QString visitOf(int length) {
    return QString::fromLatin1(kVisit) + hostilePages::filled(" (compatible; MSIE 5.0; Windows NT", length) + QStringLiteral("\r\n");
}

QString linesOf(const QString &line, int chars) {
    QString log;
    while (log.size() < chars)
        log += line;
    return log;
}

// The logs a page counter could be handed: its own lines by the many, lines longer than any it
// writes, one line without an end, and lines of nothing.
const HostileShape kHostileLogs[] = {
    // Visits with a short browser text: the more lines the small log holds, the plainer a reader
    // that goes back over earlier lines at each one shows on the large log.
    {"many lines", [](int n) { return hostilePages::filled("14   3   05  MSIE 5.0; Win95 h%1.aol.com\r\n", n); }},
    {"long lines", [](int n) { return linesOf(visitOf(4000), n); }},
    {"lines longer than a visit", [](int n) { return linesOf(visitOf(int(kLongestLogLine) + 1000), n); }},
    {"one long line", [](int n) { return QString::fromLatin1(kVisit) + hostilePages::filled(" Mozilla/ MSIE Win", n); }},
    {"a quoted value that never ends", [](int n) { return QString::fromLatin1(kVisit) + " \"" + hostilePages::filled("MSIE \\\" ", n); }},
    {"many empty lines", [](int n) { return hostilePages::filled("\r", n) + QString::fromLatin1(kVisit); }},
};

const PageReader kLogReader{"the statistics log reader",
                            [](const QString &log, const MeasuredPart &measured) {
                                QByteArray bytes = log.toLatin1();
                                measured([&] {
                                    QBuffer device(&bytes);
                                    device.open(QIODevice::ReadOnly);
                                    CountVisitorLog(device);
                                });
                            },
                            200000};

class LogReaderGrowth : public ::testing::TestWithParam<HostileShape> {};

TEST_P(LogReaderGrowth, WorkGrowsAsTheLog) { expectWorkToGrowAsThePage(kLogReader, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Stats, LogReaderGrowth, ::testing::ValuesIn(kHostileLogs),
                         [](const ::testing::TestParamInfo<HostileShape> &info) {
                             return growthCaseName(::testing::TestParamInfo<GrowthCase>(GrowthCase{kLogReader, info.param}, info.index));
                         });

}  // namespace

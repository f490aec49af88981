#pragma once
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "services/StartTagReader.h"

// Pages on which a reader of start tags could go over the same characters again and again, each
// made at any size: `count` is how often the piece that makes it hostile is written.
struct HostileTagShape {
    const char *what;
    QString (*page)(int count);
};

namespace hostileTags {
inline QString numbered(const char *piece, int count) {
    QString out;
    for (int i = 0; i < count; ++i)
        out += QString::fromLatin1(piece).arg(i);
    return out;
}

inline QString repeated(const char *piece, int count) { return QString::fromLatin1(piece).repeated(count); }

inline QString headAnd(const QString &rest) {
    return QStringLiteral("<html><head><title>t</title></head>\r\n<body>\r\n") + rest;
}

const HostileTagShape kShapes[] = {
    {"one tag of many attributes",
     [](int n) { return headAnd("<a" + numbered(" d%1=\"v\"", n) + " href=\"x.htm\">x</a></body></html>"); }},
    {"one META of many attributes",
     [](int n) { return "<html><head><meta" + numbered(" d%1=v", n) + " name=\"description\" content=\"c\"><title>t</title></head></html>"; }},
    {"one BODY tag of many attributes",
     [](int n) { return "<html><head><title>t</title></head><body" + numbered(" d%1='v'", n) + " bgcolor=\"white\">x</body></html>"; }},
    {"one attribute written many times", [](int n) { return headAnd("<a href=\"x.htm\"" + repeated(" HREF=\"y.htm\"", n) + ">x</a>"); }},
    {"a tag of many attributes that never closes", [](int n) { return headAnd("<a" + numbered(" d%1", n)); }},
    {"many tags", [](int n) { return headAnd(repeated("<p class=\"c\"><a href=\"x.htm\">x</a></p>\r\n", n)); }},
    {"many tags left open", [](int n) { return headAnd(repeated("<p <b ", n) + ">"); }},
    {"many end tags", [](int n) { return headAnd(repeated("</p class=\"c\"></b x>", n)); }},
    {"many declarations", [](int n) { return headAnd(repeated("<!x><?y></ z>", n)); }},
    {"many comments", [](int n) { return headAnd(repeated("<!-- <a href=\"x.htm\"> -->", n)); }},
    {"a comment that never ends", [](int n) { return headAnd(repeated("<!-- <a href=\"x.htm\"> -- ", n)); }},
    {"a script that never ends", [](int n) { return headAnd(repeated("<script>a<b; <!--<script></script>-->", n)); }},
    {"a title that never ends", [](int n) { return "<html><head>" + repeated("<title></titles><meta name=keywords>", n); }},
    {"a long quoted value", [](int n) { return headAnd("<a title=\"" + repeated("<a ", n) + "\" href=\"x.htm\">x</a>"); }},
    {"a quoted value that never ends, of tag starts", [](int n) { return headAnd(repeated("<a title=\"x ", n)); }},
};
}  // namespace hostileTags

// The start-tag readers' work while `read` runs on this thread.
inline qint64 startTagWork(const std::function<void()> &read) {
    const qint64 before = StartTagReader::workOnThisThread();
    read();
    return StartTagReader::workOnThisThread() - before;
}

// Reads each hostile page at two sizes sixteen times apart through `read`, and expects the work
// of the readers of start tags to grow at most twice as much as the page. A reader that goes
// over each character a bounded number of times stays well within that, and so would one whose
// work grows as N log N; one that compares each attribute with every one before it, or reads
// the rest of the page again at each of its pieces, grows its work some 250 times. The work is
// a count, so no machine's load can change the verdict.
inline void expectWorkToGrowWithThePage(const std::function<void(const QString &page)> &read) {
    constexpr int kSmall = 500;
    for (const HostileTagShape &shape : hostileTags::kShapes) {
        const QString small = shape.page(kSmall);
        const QString large = shape.page(16 * kSmall);
        const qint64 smallWork = startTagWork([&] { read(small); });
        const qint64 largeWork = startTagWork([&] { read(large); });
        ASSERT_GT(smallWork, 0) << shape.what;
        const double pageGrowth = double(large.size()) / double(small.size());
        const double workGrowth = double(largeWork) / double(smallWork);
        EXPECT_LE(workGrowth, 2 * pageGrowth)
            << shape.what << ": the page grew " << pageGrowth << " times, the work " << workGrowth << " times ("
            << smallWork << " to " << largeWork << ")";
    }
}

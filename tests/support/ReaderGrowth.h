#pragma once
#include <QString>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <gtest/gtest.h>

#include "support/HostilePages.h"

// Where a reading hands over the part of it that is measured: only the work `reading` does
// counts, not the making of the document or the file it reads.
using MeasuredPart = std::function<void(const std::function<void()> &reading)>;

// A reader a page goes through, as a row of a growth table: `read` sets the stage for one reading
// of `page` and calls `measured` with the reading itself.
struct PageReader {
    const char *what;
    std::function<void(const QString &page, const MeasuredPart &measured)> read;
    // The smaller page's size, in characters: large enough that a growth faster than the page's
    // shows over what the reading costs whatever the page (a dialog's making, a report written).
    int smallChars = 50000;
};

// Reads the shape's page at two sizes twenty times apart and expects the work of the reading to
// grow at most five times as much as the page. A reader that goes over each character a bounded
// number of times grows its work about as much as the page (N log N a little more); one that reads
// the rest of the page again at each of its pieces, or compares each piece with every one before
// it, some four hundred times. The work is the instructions the thread runs where the machine
// counts them, else its CPU time, the least of a few readings: a loaded machine slows every
// reading, and no load makes one cheaper than its work. A busy machine's caches hold less of the
// larger page, which slows its reading more than the smaller's: readers that grow as the page were
// seen to grow their CPU time up to four times as much on a loaded machine, inside the margin.
void expectWorkToGrowAsThePage(const PageReader &reader, const HostileShape &shape);

using GrowthCase = std::tuple<PageReader, HostileShape>;
// A growth case's test name: the reader's and the shape's, in letters, digits and "_".
std::string growthCaseName(const ::testing::TestParamInfo<GrowthCase> &info);

inline void PrintTo(const PageReader &reader, std::ostream *out) { *out << reader.what; }
inline void PrintTo(const HostileShape &shape, std::ostream *out) { *out << shape.what; }

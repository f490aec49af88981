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

// What the growth check found for a reader over a shape.
struct GrowthVerdict {
    enum Size { None, Small, Large };
    bool judged = false;        // false where readings cost what no reader does (the sanitizers)
    bool instructions = false;  // work counted in instructions, else in ns of CPU time
    double pageGrowth = 0;      // how much the page's own part grew from the small page to the large
    double bound = 0;           // how much the work may grow
    double growth = 0;          // how much it grew
    qint64 work[3] = {};        // the least work of a reading of each page
    int readings = 0;           // of each page
    double slowdown = 1;        // of the machine, taken off the larger page's reading kept
    bool withinBound() const { return growth <= bound; }
};

// Reads the shape's page without its hostile part, at a small size and at sizes 16 and 128 times
// as large, and compares the work of the reading's page part on them. A reader that goes over each
// character a bounded number of times grows its work about as much as the page (N log N a little
// more, and a page that no longer fits the processor's caches up to a few times more); one that
// reads the rest of the page again at each of its pieces, or compares each piece with every one
// before it, grows it some 128 times as much again from the small page to the large, and one that
// does so at 1/256 of that cost still about twenty times. The bound lies between, ten times the
// page's growth. A reader whose work grows as the page on the middle page
// is not read on the large one, nor is one whose work already grew far over the bound there. The
// work is that of the reading's threads, kept on one processor while it reads, the least of a
// few readings where the verdict is close: a loaded machine slows every reading, and no load
// makes one cheaper than its work.
GrowthVerdict growthVerdict(const PageReader &reader, const HostileShape &shape);
// Expects the reader's work over the shape to stay within the bound.
void expectWorkToGrowAsThePage(const PageReader &reader, const HostileShape &shape);

using GrowthCase = std::tuple<PageReader, HostileShape>;
// A growth case's test name: the reader's and the shape's, in letters, digits and "_".
std::string growthCaseName(const ::testing::TestParamInfo<GrowthCase> &info);

inline void PrintTo(const PageReader &reader, std::ostream *out) { *out << reader.what; }
inline void PrintTo(const HostileShape &shape, std::ostream *out) { *out << shape.what; }

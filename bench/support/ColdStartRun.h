#pragma once
#include <QString>

// The parent's side of the cold path (see ColdStart.h): one fresh process, timed from just
// before it is started.
inline constexpr const char *kColdStartFlag = "--cold-start-child";
inline constexpr const char *kColdShown = "shown_ns";
inline constexpr const char *kColdPainted = "painted_ns";
inline constexpr const char *kColdRssKb = "peak_rss_kb";
inline constexpr const char *kColdColoured = "coloured";
inline constexpr const char *kColdOpenAsked = "open_ns";
inline constexpr const char *kColdOpenCpu = "open_cpu_ns";
// The child's third word: open the page with File > Open once started.
inline constexpr const char *kColdFromMenu = "--from-menu";

struct ColdStartResult {
    bool ok = false;        // the child ran and reported
    double shownMs = 0;     // until the main window first painted
    double paintedMs = 0;   // until the page (if any) was painted after its open
    double peakRssMb = 0;
    bool coloured = false;  // the page's first and last tags showed in the tag colour
    double openMs = 0;      // from File > Open until the page was painted whole (a menu open)
    double openCpuS = 0;    // the processor time of that open
    QString failure;
};

// Starts the bench binary again with an empty profile of its own (a fresh home folder). With
// `quietStart` the start box and Tip of the Day are switched off, so nothing waits for a click
// before the page opens. `page` may be empty: then only the start-up is timed. With `fromMenu`
// the program starts without a page and opens it with File > Open (`page` an absolute path).
ColdStartResult runColdStart(const QString &page, bool quietStart, bool fromMenu = false);

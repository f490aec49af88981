#pragma once

// The cold path: the bench binary starts itself again as a fresh process that runs the program's
// own start-up (and opens a page given on its command line), reports when the result has painted
// and how much memory it took, and quits. `isColdStartChild` tells main() to run that instead of
// the benchmarks.
bool isColdStartChild(int argc, char **argv);
int runColdStartChild(int argc, char **argv);

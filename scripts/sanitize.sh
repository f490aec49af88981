#!/usr/bin/env bash
# The sanitizer run of CI: builds the tests and fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/sanitize-build.sh), runs every test, then replays every stored
# input of every fuzz target (scripts/fuzz-check.sh). Usage: scripts/sanitize.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/require-x-tools.sh"
"$root/scripts/sanitize-build.sh"
(
    cd "$root/build-sanitize"
    # Qt and the font libraries keep some memory to the end on purpose: leaks are not checked here.
    # The browser engine's own library frees some objects through a base of another size, which the
    # sanitizer's replacement of operator delete reports; that code is not ours and not rebuilt here.
    # The round trip of all 16.7 million colour values takes seconds in the ordinary run and many
    # minutes under the sanitizers: it is left to the ordinary run. So are the checks of the charset
    # tables' generator and of the fuzz step's script: they run Python, CMake and shell, nothing
    # this build compiled, and the ordinary run has checked them on the same checkout.
    ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
        GTEST_FILTER='-CColor.EveryColourValueSurvivesTheRoundTrip' \
        ctest --output-on-failure -j "${PELORIN_JOBS:-$(nproc)}" -E '^tests_(encoding_tables_generated|fuzz_check_replays)$'
)
"$root/scripts/fuzz-check.sh"

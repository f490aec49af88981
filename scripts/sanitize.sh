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
    # minutes under the sanitizers: it is left to the ordinary run.
    ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
        GTEST_FILTER='-CColor.EveryColourValueSurvivesTheRoundTrip' \
        ctest --output-on-failure -j "${PELORIN_JOBS:-$(nproc)}"
)
"$root/scripts/fuzz-check.sh"

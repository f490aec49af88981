#!/usr/bin/env bash
# Runs one fuzz target, or all of them one after another, on its seed corpus in fuzz/corpus/.
# Usage: scripts/fuzz.sh TARGET|all [SECONDS] [RUNS]
#   TARGET  rtf, colour, stylesheet, filetext, find, pathnumber, sitepage, visitorlog, area or effects
#   SECONDS how long each target runs (default 60); RUNS stops a target after that many inputs
# New inputs go to build-sanitize/fuzz/corpus-TARGET, a crashing one to build-sanitize/fuzz/TARGET-*,
# each run's output to build-sanitize/fuzz/TARGET.log. Exits non-zero when a target fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
which=${1:?"usage: scripts/fuzz.sh TARGET|all [SECONDS] [RUNS]"}
seconds=${2:-60}
runs=${3:--1}
if [[ "$which" == all ]]; then
    names=()
    for dir in "$root"/fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
else
    names=("$which")
fi
"$root/scripts/sanitize-build.sh" "${names[@]/#/fuzz_}" >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for name in "${names[@]}"; do
    work="$build/fuzz/corpus-$name"
    mkdir -p "$work"
    if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" "$work" "$root/fuzz/corpus/$name" \
        >"$build/fuzz/$name.log" 2>&1; then
        echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz/$name.log" | grep -o '[0-9]*$') inputs, no failure"
    else
        echo "fuzz_$name FAILED; the end of $build/fuzz/$name.log:"
        tail -40 "$build/fuzz/$name.log"
        status=1
    fi
done
exit $status

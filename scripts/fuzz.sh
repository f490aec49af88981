#!/usr/bin/env bash
# Explores one fuzz target, or all of them one after another, from random seeds, starting from its
# stored inputs in fuzz/corpus/TARGET/, and adds what it found to them (--merge). CI only replays
# the stored inputs (scripts/fuzz-check.sh), so an exploration before a stop is what finds new ones.
# It is also what finds leaks, which CI's replay does not check (LeakSanitizer needs ptrace, which
# some machines refuse); it runs the stored inputs first, so a leak one of them shows is found too.
# Usage: scripts/fuzz.sh TARGET|all [SECONDS] [RUNS]
#        scripts/fuzz.sh --merge TARGET|all
#   TARGET  the name of a folder of fuzz/corpus/ (rtf, colour, sitepage, globalreplace, ...)
#   SECONDS how long each target runs (default 60); RUNS stops a target after that many inputs
#   --merge adds to fuzz/corpus/TARGET/ the inputs found so far that reach code its stored inputs
#           do not (libFuzzer's -merge=1); commit them, and every later CI run replays them
# New inputs go to build-sanitize/fuzz/corpus-TARGET, a crashing one to build-sanitize/fuzz/TARGET-*,
# each run's output to build-sanitize/fuzz/TARGET.log. Exits non-zero when a target fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
usage="usage: scripts/fuzz.sh TARGET|all [SECONDS] [RUNS]  or  scripts/fuzz.sh --merge TARGET|all"
merging=0
if [[ "${1:-}" == --merge ]]; then
    merging=1
    shift
fi
which=${1:?"$usage"}
seconds=${2:-60}
runs=${3:--1}
if [[ "$which" == all ]]; then
    mapfile -t names < <(find "$root/fuzz/corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | LC_ALL=C sort)
else
    names=("$which")
fi
"$root/scripts/sanitize-build.sh" "${names[@]/#/fuzz_}" >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for name in "${names[@]}"; do
    work="$build/fuzz/corpus-$name"
    stored="$root/fuzz/corpus/$name"
    mkdir -p "$work"
    if ((merging)); then
        log="$build/fuzz/$name-merge.log"
        before=$(find "$stored" -type f | wc -l)
        if "$build/fuzz/fuzz_$name" -merge=1 -timeout=10 -rss_limit_mb=4096 "$stored" "$work" >"$log" 2>&1; then
            echo "fuzz_$name: $(($(find "$stored" -type f | wc -l) - before)) new inputs in fuzz/corpus/$name/"
            continue
        fi
    else
        log="$build/fuzz/$name.log"
        if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" "$work" "$stored" >"$log" 2>&1; then
            echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs, no failure"
            continue
        fi
    fi
    if grep -q 'LeakSanitizer has encountered a fatal error' "$log"; then
        echo "fuzz_$name: this machine refuses LeakSanitizer (it needs ptrace);" \
            "ASAN_OPTIONS=detect_leaks=0 explores without it"
    fi
    echo "fuzz_$name FAILED; the end of $log:"
    tail -40 "$log"
    status=1
done
exit $status

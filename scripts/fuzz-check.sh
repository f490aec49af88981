#!/usr/bin/env bash
# CI's fuzz step, which gives one commit one verdict on every machine: each fuzz target first runs
# every stored input of fuzz/corpus/TARGET once, then explores from a fixed seed for a fixed number
# of inputs (fuzz/check-runs.txt), from that corpus alone and with a generous time limit, so
# neither the machine's speed nor its load nor an earlier run changes what is tried.
# Two targets, globalreplace and sitepage, write real files under temporary names, so the code they
# reach can differ by a few branches from one machine to another; the number of inputs does not.
# Exploring with random seeds for minutes is scripts/fuzz.sh.
# Usage: scripts/fuzz-check.sh [TARGET...]   (default: every target)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
if (($#)); then
    names=("$@")
else
    names=()
    for dir in "$root"/fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi
"$root/scripts/sanitize-build.sh" "${names[@]/#/fuzz_}" >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Qt seeds its hash tables at random: a fixed seed keeps their order, and so the coverage the
# explorer steers by, the same from run to run.
export QT_HASH_SEED=0
runsOf() { awk -v t="$1" '$1 == t { print $2 }' "$root/fuzz/check-runs.txt"; }
status=0
for name in "${names[@]}"; do
    binary="$build/fuzz/fuzz_$name"
    log="$build/fuzz/$name-check.log"
    runs=$(runsOf "$name")
    if [[ -z "$runs" ]]; then
        echo "fuzz_$name: no line in fuzz/check-runs.txt"
        status=1
        continue
    fi
    # Every stored input once: the files are named on the command line, so each runs as it is.
    mapfile -t stored < <(find "$root/fuzz/corpus/$name" -type f | sort)
    if ! "$binary" -timeout=120 -rss_limit_mb=4096 "${stored[@]}" >"$log" 2>&1; then
        echo "fuzz_$name FAILED on a stored input; the end of $log:"
        tail -40 "$log"
        status=1
        continue
    fi
    # Then a fixed exploration in a folder of its own, which starts empty each time. The folder is
    # not read again while the target runs (-reload=0): rereading it on a clock lets the
    # machine's speed change which inputs are tried next.
    work=$(mktemp -d "$build/fuzz/check-$name.XXXXXX")
    if setarch -R "$binary" -seed=1 -runs="$runs" -reload=0 -timeout=120 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz/$name-" "$work" "$root/fuzz/corpus/$name" >>"$log" 2>&1; then
        # What it reached ends the line, so two machines' runs of one commit can be compared.
        reached=$(grep -o 'DONE.*corp: [0-9]*' "$log" | tail -1 | sed 's/^DONE *//')
        echo "fuzz_$name: ${#stored[@]} stored inputs, then $runs inputs from seed 1, no failure ($reached)"
    else
        echo "fuzz_$name FAILED while exploring from seed 1; the end of $log:"
        tail -40 "$log"
        status=1
    fi
    rm -rf "$work"
done
exit $status

#!/usr/bin/env bash
# CI's fuzz step, which gives one commit one verdict on every machine: it only replays. Every input
# stored in fuzz/corpus/TARGET/ of every target runs once, targets and inputs in bytewise order,
# each with a time limit far beyond what any of them needs, so neither the machine's speed nor its
# load decides anything. Exploring, with random seeds for minutes, is scripts/fuzz.sh, outside the
# verdict; what it finds goes into fuzz/corpus/TARGET/ and is replayed here from then on.
#
# There is no setarch -R: a replay runs the same inputs in the same order wherever the heap lies,
# as nothing here steers by coverage, and no switch could fix the heap's layout anyway (the length
# of the checkout's path moves it).
#
# Usage: scripts/fuzz-check.sh [--no-build] [TARGET...]   (default: every folder of the corpus)
#   --no-build           use the fuzz binaries as they are, without building them first
#   PELORIN_FUZZ_BUILD   the build folder holding fuzz/fuzz_TARGET (default build-sanitize/)
#   PELORIN_FUZZ_CORPUS  the folder holding one folder of inputs per target (default fuzz/corpus/)
set -euo pipefail
# One collation for the order of targets and inputs, and one clock and hash seed for the code under
# test, whatever the machine's defaults are.
export LC_ALL=C TZ=UTC QT_HASH_SEED=0
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELORIN_FUZZ_BUILD:-$root/build-sanitize}
corpus=${PELORIN_FUZZ_CORPUS:-$root/fuzz/corpus}
building=1
if [[ "${1:-}" == --no-build ]]; then
    building=0
    shift
fi
if (($#)); then
    names=("$@")
else
    mapfile -t names < <(find "$corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi
if ((building)); then
    "$root/scripts/sanitize-build.sh" "${names[@]/#/fuzz_}" >/dev/null
fi
mkdir -p "$build/fuzz"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# No leak check, on any machine: LeakSanitizer stops the program's threads through ptrace, which
# some containers forbid and which fails under a debugger or strace, so the same leak would fail the
# step on one machine and pass it on another. Hunting leaks is exploring's job (scripts/fuzz.sh).
# The options are set, not added to the environment's, so no machine's setting turns the check on.
export ASAN_OPTIONS=detect_leaks=0
status=0
for name in "${names[@]}"; do
    binary="$build/fuzz/fuzz_$name"
    log="$build/fuzz/$name-check.log"
    if [[ ! -x "$binary" ]]; then
        echo "fuzz_$name: no fuzz binary built"
        status=1
        continue
    fi
    # Named relative to the corpus folder, so neither libFuzzer's log nor the lines here hold the
    # checkout's path. Files named on the command line are run one by one, in the order given.
    mapfile -d '' -t stored < <(cd "$corpus" && find "$name" -type f -print0 2>/dev/null | sort -z)
    if ((${#stored[@]} == 0)); then
        echo "fuzz_$name: no stored inputs in its corpus folder $name/"
        status=1
        continue
    fi
    if (cd "$corpus" && "$binary" -timeout=600 -rss_limit_mb=4096 "${stored[@]}") >"$log" 2>&1; then
        echo "fuzz_$name: ${#stored[@]} stored inputs, no failure"
        continue
    fi
    status=1
    # libFuzzer says "Running: FILE" before each input and "Executed FILE" after it.
    last=$(sed -n 's/^Running: //p' "$log" | tail -1)
    if [[ -z "$last" ]]; then
        echo "fuzz_$name FAILED before its first stored input"
    elif grep -qxF "Executed $last" <(sed -n 's/ in [0-9]* ms$//p' "$log"); then
        echo "fuzz_$name FAILED after its ${#stored[@]} stored inputs ran (at exit)"
    else
        echo "fuzz_$name FAILED on the stored input $last"
    fi
    echo "The end of its log, fuzz/$name-check.log in the build folder:"
    tail -40 "$log"
done
exit $status

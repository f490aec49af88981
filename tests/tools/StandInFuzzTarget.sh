#!/usr/bin/env bash
# Stands in for a libFuzzer binary given files, for the test of CI's fuzz step: it says
# "Running: FILE" before each file and "Executed FILE in 0 ms" after it, as libFuzzer does. A file
# holding CRASH stops it as a crash; a file holding EXIT makes it fail at exit, as a fault in code
# run at exit does; a file holding LEAK makes it fail at exit when leaks are checked, as
# LeakSanitizer does, and leaks are checked unless ASAN_OPTIONS holds detect_leaks=0. Files given
# out of bytewise order fail it: an input whose failure depends on what ran before it would
# otherwise fail on one machine and pass on another. With STAND_IN_REFUSES_PTRACE=1 it behaves as
# on a machine that forbids ptrace: whenever leaks are checked, the check at exit dies.
export LC_ALL=C
leaks=0
fault_at_exit=0
previous=
for arg; do
    [[ "$arg" == -* ]] && continue
    if [[ -n "$previous" && ! "$previous" < "$arg" ]]; then
        echo "==1==ERROR: stand-in: $arg given after $previous" >&2
        exit 1
    fi
    previous=$arg
    echo "Running: $arg" >&2
    if grep -q CRASH "$arg"; then
        echo "==1==ERROR: stand-in: crash on $arg" >&2
        exit 1
    fi
    grep -q LEAK "$arg" && leaks=1
    grep -q EXIT "$arg" && fault_at_exit=1
    echo "Executed $arg in 0 ms" >&2
done
if ((fault_at_exit)); then
    echo "==1==ERROR: stand-in: fault at exit" >&2
    exit 1
fi
checks_leaks=1
[[ "${ASAN_OPTIONS:-}" == *detect_leaks=0* ]] && checks_leaks=0
if ((checks_leaks)) && [[ "${STAND_IN_REFUSES_PTRACE:-}" == 1 ]]; then
    echo "==1==LeakSanitizer has encountered a fatal error." >&2
    echo "==1==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)" >&2
    exit 1
fi
if ((checks_leaks && leaks)); then
    echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2
    exit 1
fi
exit 0

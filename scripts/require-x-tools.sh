#!/usr/bin/env bash
# Fails, naming it, when a tool the tests on an X display need is missing: those tests fail
# without it, and a run should say so before it builds. Usage: scripts/require-x-tools.sh
set -euo pipefail
for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: the tests on an X display (tests_app, tests_mainwindow) need it" >&2
        exit 1
    fi
done

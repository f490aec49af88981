#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included, a warning failing the build)
# and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/require-x-tools.sh"
"$root/scripts/build.sh" -DPELORIN_TESTS=ON -DPELORIN_BENCH=ON -DPELORIN_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor. Arguments go to the editor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DPELORIN_TESTS=OFF -DPELORIN_BENCH=OFF
exec "$root/build/pelorin" "$@"

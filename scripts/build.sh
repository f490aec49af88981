#!/usr/bin/env bash
# Configures and builds Pelorin (Release) into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Paths relative to the checkout let ccache reuse objects from a checkout in another folder.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# lld links a test program in a third of the processor time the default linker takes; with
# ccache serving the compiles, the links are much of a rebuild.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "$@" >/dev/null
cmake --build "$root/build" -j "$(nproc)"

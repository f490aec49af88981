#!/usr/bin/env bash
# Configures and builds the tests and the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ (its own folder, so the Release build in build/
# stays as it is; ccache keeps a rebuild short). Extra arguments name the targets to build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Paths relative to the checkout let ccache reuse objects from a checkout in another folder.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
build="$root/build-sanitize"
# Line tables are all the sanitizers' stack traces need; full debug information only made every
# object larger (a third on a test's), its compile slower and the links heavier.
flags="-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -fuse-ld=lld" \
    -DPELORIN_TESTS=ON -DPELORIN_BENCH=OFF -DPELORIN_FUZZ=ON -DPELORIN_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${PELORIN_JOBS:-$(nproc)}" "${targets[@]}"

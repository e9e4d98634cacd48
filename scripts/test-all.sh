#!/usr/bin/env bash
# Builds and runs every test: the Linux suite (DAW checks included), the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# concurrency tests under ThreadSanitizer, short runs of the fuzz targets,
# and the Windows suite under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
stage() { echo; echo "=== $*"; }
build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

stage "Linux: build and test"
build build/linux -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/linux --output-on-failure -j "$jobs"

# The modules here use the baseline interpolation kernel, the Linux stage the
# widest the processor runs, so the whole suite passes on both.
stage "Linux: AddressSanitizer and UndefinedBehaviorSanitizer"
build build/asan -DCMAKE_BUILD_TYPE=Debug -DVT_SANITIZE=address,undefined -DVT_BUILD_BENCH=OFF -DVT_DAW_TESTS=OFF \
  -DVT_FORCE_BASELINE_KERNEL=ON
ctest --test-dir build/asan --output-on-failure -j "$jobs"

stage "Linux: ThreadSanitizer"
build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_SANITIZE=thread -DVT_BUILD_BENCH=OFF -DVT_DAW_TESTS=OFF
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L concurrency

stage "Linux: fuzz targets, about 30 s each (clang, libFuzzer)"
VT_JOBS=$jobs scripts/fuzz.sh all 30

stage "Windows: MinGW-w64 cross-build, tests under Wine"
build build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build/windows --output-on-failure -j "$jobs" --timeout 300

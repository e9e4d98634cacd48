#!/usr/bin/env bash
# Configures, builds and tests one preset of CMakePresets.json, e.g.
#   scripts/build-and-test.sh clang-libcxx
# Extra arguments go to ctest. The same command runs locally and in every CI
# job. VT_JOBS sets the parallel jobs (default: every processor);
# VT_GTEST_SOURCE_DIR names GoogleTest's sources where they are not in
# /usr/src/googletest, VT_LV2_HEADERS the folder holding lv2/core/lv2.h
# where the system has none.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
jobs=${VT_JOBS:-$(nproc 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo "${NUMBER_OF_PROCESSORS:-2}")}
options=()
for name in VT_GTEST_SOURCE_DIR VT_LV2_HEADERS; do
    [ -z "${!name:-}" ] || options+=("-D$name=${!name}")
done

cmake --preset "$preset" ${options[@]+"${options[@]}"} >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs" "$@"

#!/usr/bin/env bash
# Configures and builds every combination of the build options that can
# differ: VT_BUILD_TESTS, VT_BUILD_BENCH, VT_WEB and VT_DAW_TESTS, each on
# and off. VT_DAW_TESTS belongs to the test suite (tests/daw), so with the
# tests off it has nothing to change: 4 combinations without the tests, 8
# with them. Each group is built in one folder, one option switched per
# step, so a step compiles and links again only what that option changes
# (every target whose flags or link line it changes, which is what breaks
# when one part reaches into another that is switched off). The tests' build
# has debug information; its plug-ins and generated headers must hold no
# folder of this machine.
#   scripts/check-build-options.sh [FOLDER]   (FOLDER: build/options)
# VT_JOBS sets the parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${VT_JOBS:-$(nproc 2>/dev/null || echo 2)}
out=${1:-build/options}

# build <folder> <build type> <option=value>...
build() {
    local dir=$1 type=$2
    shift 2
    local args=()
    for option in "$@"; do args+=("-D$option"); done
    echo "--- $* ($type)"
    local started=$SECONDS
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >"$dir.log" 2>&1 ||
        { cat "$dir.log"; echo "FAIL: configure with $*"; exit 1; }
    cmake --build "$dir" -j "$jobs" >>"$dir.log" 2>&1 ||
        { grep -E "error|Error" "$dir.log" | head -n 40; echo "FAIL: build with $*"; exit 1; }
    echo "    $((SECONDS - started)) s"
}

mkdir -p "$out"
# Without the tests: bench and web, in Gray-code order.
for step in "OFF OFF" "ON OFF" "ON ON" "OFF ON"; do
    read -r bench web <<<"$step"
    build "$out/tests-off" Release VT_BUILD_TESTS=OFF VT_BUILD_BENCH=$bench VT_WEB=$web
done
# With the tests: bench, web and the DAW checks, in Gray-code order.
for step in "OFF OFF OFF" "OFF OFF ON" "OFF ON ON" "OFF ON OFF" "ON ON OFF" "ON ON ON" "ON OFF ON" "ON OFF OFF"; do
    read -r bench web daw <<<"$step"
    build "$out/tests-on" RelWithDebInfo VT_BUILD_TESTS=ON VT_BUILD_BENCH=$bench VT_WEB=$web VT_DAW_TESTS=$daw
done

# The plug-ins built with debug information, and the headers generated for
# them, name no folder of this machine (the modules the tests build for
# themselves are not looked at: the sanitizers' own records of where a check
# sits keep the full path).
found=$(find "$out"/tests-on/*.vst3 "$out"/tests-on/*.lv2 "$out"/tests-on/*.clap "$out"/tests-on/web/lib \
            "$out"/tests-on/metadata -type f \
            -exec grep -l -a -F "$root" {} + || true)
if [ -n "$found" ]; then
    echo "FAIL: these plug-in files or generated headers name the source folder $root:"
    echo "$found"
    exit 1
fi
echo "OK: every combination of the build options configures and builds"

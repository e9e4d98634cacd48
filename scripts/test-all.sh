#!/usr/bin/env bash
# Builds and runs every test: the Linux suite (DAW checks included), the
# suite again against a test table of its own, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the
# concurrency tests under ThreadSanitizer, short runs of the fuzz targets,
# the Windows suite under Wine, the suite built with clang and libc++ (also
# under the sanitizers), the ARM64 suite under qemu-user, and the renders of
# the GCC, clang, ARM64 and Windows builds and of the browser (the
# WebAssembly module in headless Chromium) compared bit for bit, the release
# built twice in two folders and compared byte for byte, and every
# combination of the build options configured and built. Each build of the
# suite is a preset of CMakePresets.json; the time each stage took is listed
# at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

timings=()
current=""
started=$SECONDS
finish() {
    [ -z "$current" ] || timings+=("$(printf '%5ds  %s' $((SECONDS - started)) "$current")")
}
stage() {
    finish
    current=$*
    started=$SECONDS
    echo
    echo "=== $*"
}

stage "Linux: build and test"
scripts/build-and-test.sh linux

# The same suite, DAW checks aside, built from a table of three rows
# (tests/table/parameters.json), so that no test holds the shipped table's
# values where it should read the build's; the tests of the shipped plug-in's
# own definition skip themselves there.
stage "Linux: the suite against a test table"
scripts/build-and-test.sh test-table

# The modules here use the baseline interpolation kernel, the Linux stage the
# widest the processor runs, so the whole suite passes on both.
stage "Linux: AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build-and-test.sh sanitizers

stage "Linux: ThreadSanitizer"
scripts/build-and-test.sh tsan

stage "Linux: fuzz targets, about 30 s each (clang, libFuzzer)"
VT_JOBS=$(nproc) scripts/fuzz.sh all 30

stage "Windows: MinGW-w64 cross-build, tests under Wine"
scripts/build-and-test.sh windows-mingw

stage "Linux: clang and libc++"
scripts/build-and-test.sh clang-libcxx

stage "Linux: clang and libc++, AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build-and-test.sh clang-sanitizers

stage "Linux ARM64: cross-build, tests under qemu-user"
scripts/build-and-test.sh aarch64

stage "Renders: clang and libc++, ARM64, Windows and the browsers against x86-64 GCC"
# Firefox's render is there where firefox-esr is (the web tests run without it).
firefox_render=(); [ -d build/linux/web/firefox ] && firefox_render=(build/linux/web/firefox)
scripts/compare-renders.sh build/linux build/clang-libcxx build/aarch64 build/windows build/linux/web ${firefox_render[@]+"${firefox_render[@]}"}

stage "Release: built twice from two folders, every shipped file compared byte for byte"
scripts/check-reproducible.sh

stage "Build options: tests, benchmarks, browser build and DAW checks, each on and off"
scripts/check-build-options.sh

finish
echo
echo "=== Time per stage"
printf '%s\n' "${timings[@]}"

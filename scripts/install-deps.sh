#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and this
# machine lacks (with --build: only what building the plug-ins needs; with
# --bench: also the other delay plug-ins scripts/bench.sh compares with).
# Does nothing when everything is there.
set -euo pipefail

# What building the plug-ins needs; --build stops there.
packages=(
  cmake make g++ binutils              # the build
  lv2-dev                              # the LV2 headers
)
if [ "${1:-}" != "--build" ]; then
  packages+=(
    python3                              # symbol checks, DAW drivers
    python3-matplotlib                   # the benchmark plot (scripts/bench.sh)
    libgtest-dev googletest libbenchmark-dev  # tests (sources for the Windows build), benchmarks
    g++-mingw-w64-x86-64 wine64          # Windows bundles and their tests
    clang libc++-dev libc++abi-dev libclang-rt-dev libclang-rt-14-dev  # clang with libc++, its sanitizers, libFuzzer
    lld                                  # wasm-ld, for the WebAssembly module
    nodejs chromium                      # the browser tests: Node.js drives headless Chromium
    firefox-esr                          # ... and Firefox ESR, through WebDriver BiDi
    g++-aarch64-linux-gnu qemu-user      # ARM64 Linux bundles and their tests
    ardour                               # the real host for the DAW checks
    gdb valgrind                         # the DAW checks: crash backtraces, the memcheck render
    pkg-config liblilv-dev lilv-utils sordi  # lilv and lv2_validate for the LV2 tests
    dpkg-dev lintian                     # the Debian package (dpkg-shlibdeps) and its check
    diffoscope-minimal                   # what differs when two builds of a release are not alike
  )
fi
# npm comes with some builds of Node.js; Debian packages it apart.
if [ "${1:-}" != "--build" ] && ! command -v npm >/dev/null; then
  packages+=(npm)                        # npm ci for the browser tests' packages
fi
if [ "${1:-}" = "--bench" ]; then
  packages+=(x42-plugins lsp-plugins-lv2 zam-plugins ardour-lv2-plugins)  # the bench's peer plug-ins
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

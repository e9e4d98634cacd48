#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and this
# machine lacks. Does nothing when everything is there.
set -euo pipefail

packages=(
  cmake make g++ binutils python3      # build, symbol checks, DAW drivers
  python3-matplotlib                   # the benchmark plot (scripts/bench.sh)
  libgtest-dev googletest libbenchmark-dev  # tests (sources for the Windows build), benchmarks
  g++-mingw-w64-x86-64 wine64          # Windows bundles and their tests
  ardour                               # the real host for the DAW checks
  lv2-dev pkg-config liblilv-dev lilv-utils sordi  # LV2 headers; lilv, lv2_validate for its tests
  clang libclang-rt-14-dev             # the fuzz targets (libFuzzer, sanitizer runtimes)
)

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

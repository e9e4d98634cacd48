#!/usr/bin/env bash
# Builds the release bundles of one configure preset and makes its packages
# with cpack, into <build folder>/packages:
#   scripts/package.sh release          Linux: the .deb and the .tar.gz; macOS: the .zip
#   scripts/package.sh release-aarch64  ARM64 Linux: the .tar.gz (cross-built)
#   scripts/package.sh release-windows  Windows: the .zip (cross-built with MinGW-w64)
# The build folder is build/<preset> unless a second argument names another.
# VT_JOBS sets the parallel jobs (default: every processor); VT_LV2_HEADERS
# names the folder holding lv2/core/lv2.h where the system has none;
# VT_PARAMETERS_FILE a parameter table other than the tree's parameters.json.
# The packages' dates are SOURCE_DATE_EPOCH, by default the last commit's
# time (scripts/source-date-epoch.sh), so that the same sources give the same
# packages, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(scripts/source-date-epoch.sh)}
preset=$1
dir=${2:-build/$preset}
jobs=${VT_JOBS:-$(nproc 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 2)}

options=()
for name in VT_LV2_HEADERS VT_PARAMETERS_FILE; do
    [ -z "${!name:-}" ] || options+=("-D$name=${!name}")
done

cmake --preset "$preset" -B "$dir" ${options[@]+"${options[@]}"} >/dev/null
cmake --build "$dir" -j "$jobs" >/dev/null
rm -rf "$dir/packages"
(cd "$dir" && cpack >/dev/null)
ls -l "$dir/packages"

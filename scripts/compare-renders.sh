#!/usr/bin/env bash
# Compares the session each build rendered through its modules (the test
# RenderSession writes <build>/render/) with the first build's, bit for bit:
#   scripts/compare-renders.sh build/linux build/clang-libcxx build/aarch64
# The browsers' renders of the Linux build (its web tests write Chromium's in
# build/linux/web, Firefox's in build/linux/web/firefox) count as more builds:
#   scripts/compare-renders.sh build/linux build/linux/web build/linux/web/firefox
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tests/render/compare_renders.py "$@"

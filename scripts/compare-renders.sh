#!/usr/bin/env bash
# Compares the session each build rendered through its modules (the test
# RenderSession writes <build>/render/) with the first build's, bit for bit:
#   scripts/compare-renders.sh build/linux build/clang-libcxx build/aarch64
# The browser's render of the Linux build (its web tests write build/linux/web)
# counts as one more build: scripts/compare-renders.sh build/linux build/linux/web
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tests/render/compare_renders.py "$@"

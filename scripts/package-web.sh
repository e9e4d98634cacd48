#!/usr/bin/env bash
# The browser build's two release artefacts, from a build with VT_WEB on
# (the linux preset), laid out by its build in <build>/web-package:
#   <package>-wam-<version>.tgz  npm pack of the Web Audio Module:
#                                       the module, the processor, the entry
#   <package>-web-<version>.zip  the demo page with the module, to
#                                       serve from a local folder
#   scripts/package-web.sh build/linux [OUT]   (OUT: <build>/web-packages)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
out=${2:-$build/web-packages}
stage=$build/web-package
[ -f "$stage/npm/package.json" ] || { echo "$stage: not staged (build the vt_web_stage target)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
(cd "$stage/npm" && npm pack --silent --pack-destination "$out" >/dev/null)
for folder in "$stage"/*-web-*/; do
    name=$(basename "$folder")
    rm -f "$out/$name.zip"
    (cd "$stage" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")
done
ls -1 "$out"

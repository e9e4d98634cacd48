#!/usr/bin/env bash
# The browser build's two release artefacts, from a build with VT_WEB on
# (the linux preset), laid out by its build in <build>/web-package:
#   <package>-wam-<version>.tgz  npm pack of the Web Audio Module:
#                                       the module, the processor, the entry
#   <package>-web-<version>.zip  the demo page with the module, to
#                                       serve from a local folder
#   scripts/package-web.sh build/linux [OUT]   (OUT: <build>/web-packages)
# The files in the zip are dated SOURCE_DATE_EPOCH, by default the last
# commit's time (scripts/source-date-epoch.sh); npm pack dates its own.
set -euo pipefail
cd "$(dirname "$0")/.."
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(scripts/source-date-epoch.sh)}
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
    # Files in name order, each dated SOURCE_DATE_EPOCH and with the same
    # mode, no other time or owner recorded: the zip has the same bytes from
    # any folder and at any time.
    (cd "$stage" && python3 - "$out/$name.zip" "$name" <<'PYTHON'
import os, sys, time, zipfile
out, top = sys.argv[1], sys.argv[2]
stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
files = sorted(os.path.join(d, f) for d, _, names in os.walk(top) for f in names)
with zipfile.ZipFile(out, "w") as archive:
    for path in files:
        entry = zipfile.ZipInfo(path.replace(os.sep, "/"), stamp)
        entry.external_attr = 0o100644 << 16
        entry.compress_type = zipfile.ZIP_DEFLATED
        with open(path, "rb") as f:
            archive.writestr(entry, f.read())
PYTHON
    )
done
ls -1 "$out"

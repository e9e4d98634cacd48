#!/usr/bin/env bash
# Prints the time a release's packages are dated with, in seconds since
# 1970: the last commit's time, or, where the sources are not a git
# checkout, the date of the changelog's latest entry. Packages built from
# the same sources then carry the same dates, and so the same bytes.
#   export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(scripts/source-date-epoch.sh)}
set -euo pipefail
cd "$(dirname "$0")/.."
if time=$(git log -1 --format=%ct 2>/dev/null) && [ -n "$time" ]; then
    echo "$time"
    exit 0
fi
# The first " -- maintainer  date" line is the latest entry's.
date=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' cmake/package/changelog.in | head -n 1)
[ -n "$date" ] || { echo "cmake/package/changelog.in: no dated entry" >&2; exit 1; }
date -u -d "$date" +%s 2>/dev/null || date -u -j -f "%a, %d %b %Y %H:%M:%S %z" "$date" +%s

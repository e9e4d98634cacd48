#!/usr/bin/env bash
# Proves that a release has the same bytes wherever and whenever it is built:
# copies the sources into two folders of different depth, builds the release
# in each as a packager does (the bundles, the WebAssembly build, then
# scripts/package.sh and scripts/package-web.sh, with no SOURCE_DATE_EPOCH
# given), and compares every shipped file byte for byte: the .vst3, .lv2 and
# .clap bundles, the browser files with the wasm modules, the .deb, the
# .tar.gz, the npm package and the web zip. It also looks for either
# folder's name in those files. Where something differs, diffoscope
# (Debian's diffoscope-minimal) says what.
#   scripts/check-reproducible.sh [WORK]   (WORK: a new temporary folder,
#                                           removed when the builds agree)
# VT_JOBS sets the parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VT_JOBS:-$(nproc 2>/dev/null || echo 2)}
work=${1:-$(mktemp -d "${TMPDIR:-/tmp}/vt-reproducible.XXXXXX")}
unset SOURCE_DATE_EPOCH
git_dir=$(git rev-parse --absolute-git-dir 2>/dev/null) ||
    { echo "$0: runs in a git checkout (it copies the files git knows)" >&2; exit 1; }
first=$work/a
second=$work/b/c/d

# The working tree's files as git sees them (committed, changed or new, not
# ignored), and a .git file that points at this repository, so the copy
# dates its packages by the last commit as a checkout does.
copy_sources() {
    rm -rf "$1"
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$1"
    echo "gitdir: $git_dir" >"$1/.git"
}

# The release as a packager makes it: bundles and packages of the release
# preset, with the browser build beside them.
build_release() {
    (cd "$1" &&
        cmake --preset release -DVT_WEB=ON >/dev/null &&
        VT_JOBS=$jobs scripts/package.sh release >/dev/null &&
        scripts/package-web.sh build/release build/release/packages >/dev/null)
}

# Every shipped file of a build, relative to its build folder.
shipped_files() {
    (cd "$1/build/release" &&
        find ./*.vst3 ./*.lv2 ./*.clap web/lib web/wam web/demo packages -type f | LC_ALL=C sort)
}

for tree in "$first" "$second"; do
    copy_sources "$tree"
    echo "building the release in $tree"
    build_release "$tree"
done

status=0
if ! diff <(shipped_files "$first") <(shipped_files "$second"); then
    echo "FAIL: the two builds ship different files (above)"
    status=1
fi
count=0
while read -r file; do
    count=$((count + 1))
    a=$first/build/release/$file
    b=$second/build/release/$file
    [ -f "$b" ] || continue
    if ! cmp -s "$a" "$b"; then
        echo "FAIL: $file differs"
        if command -v diffoscope >/dev/null; then
            diffoscope --no-progress --max-report-size 200000 --text - "$a" "$b" | head -n 200 || true
        fi
        status=1
    fi
    for tree in "$first" "$second"; do
        if grep -q -a -F "$tree" "$tree/build/release/$file"; then
            echo "FAIL: $file holds the name of the folder it was built in ($tree)"
            status=1
        fi
    done
done < <(shipped_files "$first")

if [ "$status" -ne 0 ]; then
    echo "The builds are kept in $work"
    exit 1
fi
echo "OK: $count shipped files, the same bytes from $first and $second, no folder name in them"
[ -n "${1:-}" ] || rm -rf "$work"

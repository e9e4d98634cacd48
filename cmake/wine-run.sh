#!/usr/bin/env bash
# Runs a Windows executable under Wine, headless and quiet: the cross-build's
# CMAKE_CROSSCOMPILING_EMULATOR. The Wine prefix lives in VT_WINEPREFIX, else
# in the build tree that holds the executable (the folder with CMakeCache.txt
# above it), else in a folder under /tmp; it is set up on first use, once,
# even when ctest starts many tests at the same time.
set -euo pipefail

exe=$1
if [ -z "${VT_WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$exe")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  if [ "$dir" = / ]; then VT_WINEPREFIX=${TMPDIR:-/tmp}/vt-wine-$(id -u); else VT_WINEPREFIX=$dir/wineprefix; fi
fi

wine=$(command -v wine64 || command -v wine || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
[ -n "$wine" ] || { echo "wine-run.sh: no wine64 found (apt-get install wine64)" >&2; exit 127; }

export WINEPREFIX=$VT_WINEPREFIX WINEDEBUG=-all WINEARCH=win64
# No display: console programs only, and no installer dialogs for Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset DISPLAY WAYLAND_DISPLAY

# A wine server stays alive for a minute after the last test instead of
# starting once per test. Whoever starts it also starts Wine's background
# services, with no output of their own: started by the test itself they
# would inherit its output and keep ctest waiting for them.
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=$(command -v wineserver)
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
  fi
  if "$server" -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" cmd.exe /c exit 0 </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$WINEPREFIX.lock"

# Now and then, above all while a fresh prefix settles, Wine ends at once
# with a failure before the program has written a byte. Every program run
# here writes something before anything else (the test runner's banner), so
# a failure with no output at all is Wine's, and the program is started once
# more; any other result, output included, is passed on as it is.
out=$(mktemp "${TMPDIR:-/tmp}/vt-wine-run.XXXXXX")
trap 'rm -f "$out" "$out.err"' EXIT
for attempt in 1 2; do
  status=0
  "$wine" "$@" >"$out" 2>"$out.err" || status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$out.err" ] || [ "$attempt" -eq 2 ]; then break; fi
  echo "wine-run.sh: Wine ended with $status before $(basename "$1") wrote anything; starting it again" >&2
done
cat "$out"
cat "$out.err" >&2
exit "$status"

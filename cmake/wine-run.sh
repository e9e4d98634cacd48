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

exec "$wine" "$@"

#!/usr/bin/env bash
# Runs the DAW checks (ctest label daw) again and again on a busy machine and
# counts how often Ardour crashed or hung by itself, or rendered the whole
# timeline shifted (the pilot track with it), and was run again, by step and by
# where it crashed; beside them, the checks' export step on a session with no
# plug-in, as often, for Ardour's own crash rate.
#
#   scripts/soak-daw.sh [runs]      (default 30)
#
# Environment: BUILD_DIR (default build/linux, configured and built),
# SOAK_JOBS (ctest -j, default nproc), SOAK_WORKERS (CPU-bound workers that
# keep the machine busy, default nproc), SOAK_MEMCHECK=1 to include the
# valgrind checks (deterministic and minutes each, left out by default),
# VT_DAW_HOST_ASAN=0 to run Ardour without AddressSanitizer's runtime (the
# checks and the control alike; the instrumented renders keep it).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${BUILD_DIR:-build/linux}
jobs=${SOAK_JOBS:-$(nproc)}
workers=${SOAK_WORKERS:-$(nproc)}
work="$build/tests/daw/work"
run_log="$work/ardour-runs.log"
exclude=(-LE memcheck)
[ "${SOAK_MEMCHECK:-0}" = 1 ] && exclude=()

listed=$(ctest --test-dir "$build" -N -L daw 2>/dev/null || true)
if ! grep -q 'daw\.render\.' <<<"$listed"; then
  echo "no DAW checks in $build: configure and build it first (cmake --preset linux)" >&2
  exit 1
fi

busy=()
stop_workers() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_workers EXIT INT TERM
for _ in $(seq "$workers"); do
  ( while :; do :; done ) &
  busy+=($!)
done

mkdir -p "$work"
rm -f "$run_log"
# The checks' exports per pass: three per render check, one per state or instrumented check.
exports=$(( runs * ( 3 * $(grep -c 'daw\.render\.' <<<"$listed") + $(grep -c 'daw\.state\.' <<<"$listed")
                     + $(grep -c 'daw\.asan\.' <<<"$listed") ) ))
# The control preloads what the checks preload: ctest hands the checks the two files.
preload=$(ctest --test-dir "$build" -R 'daw\.render\.' --show-only=json-v1 | python3 -c '
import json, sys
test = json.load(sys.stdin)["tests"][0]
for p in test.get("properties", []):
    if p["name"] == "ENVIRONMENT":
        print("\n".join(v for v in p["value"] if v.startswith("VT_DAW_ASAN_")))')
env $preload python3 tests/daw/host_control.py --work "$work/control" --runs "$exports" --jobs 2 \
  > "$work/control.out" 2>&1 &
control=$!

echo "soak: $runs runs of the DAW checks, ctest -j$jobs, $workers busy workers; control: $exports exports;" \
     "Ardour under AddressSanitizer's allocator: $([ "${VT_DAW_HOST_ASAN:-1}" = 0 ] && echo no || echo yes)"
start=$(date +%s)
status=0
ctest --test-dir "$build" -L daw "${exclude[@]}" --repeat "until-fail:$runs" -j"$jobs" \
  --output-on-failure > "$work/soak.out" 2>&1 || status=$?
wait "$control" || true
stop_workers
elapsed=$(( $(date +%s) - start ))

tail -n 4 "$work/soak.out" | grep -v '^$' || true
checks=$(ctest --test-dir "$build" -N -L daw "${exclude[@]}" | grep -c 'Test *#' || true)
echo "soak: ${elapsed} s, $checks checks"
awk -F'\t' -v checks="$checks" -v runs="$runs" '
  $1 == "check-passed" { passed[$2]++; passes++ }
  $1 == "check-failed" { failed[$2]++; failures++ }
  $3 == "ardour7-export" && $1 !~ /^check-/ { exports++; if ($1 ~ /^host-/) export_crashes++ }
  $1 == "host-crash" || $1 == "host-hang" || $1 == "host-asan" || $1 == "host-ldso" { retried[$1]++; step[$3 " " $4]++; site[$1 " in " $5]++ }
  $1 == "host-shift" { retried[$1]++; step[$3 " " $4]++; site[$1 ": " $5]++ }
  $1 == "ours" || $1 == "unexplained" || $1 == "timeout" { other[$1 " " $2 " " $4 " " $5]++ }
  END {
    full = runs
    n = 0
    for (c in passed) { n++; if (passed[c] < full) full = passed[c] }
    if (n < checks) full = 0
    printf "passes: %d check runs passed, %d failed; %d full passes of the label (of %d)\n", passes, failures, full, runs
    for (c in failed) printf "  failed:   %3d x %s\n", failed[c], c
    printf "host failures retried: %d crashes, %d ASan reports in the host alone, %d hangs, %d shifted renders, %d loader assertions", retried["host-crash"], retried["host-asan"], retried["host-hang"], retried["host-shift"], retried["host-ldso"]
    printf " (ardour7-export: %d of %d runs, %.1f %%)\n", export_crashes, exports, exports ? 100 * export_crashes / exports : 0
    for (s in step) printf "  by step:  %3d x %s\n", step[s], s
    for (s in site) printf "  by frame: %3d x %s\n", site[s], s
    for (s in other) printf "  not retried: %3d x %s\n", other[s], s
  }' "$run_log"
cat "$work/control.out"
if [ "$status" -ne 0 ]; then
  echo "soak: FAILED (ctest exit code $status); see $work/soak.out" >&2
fi
exit "$status"

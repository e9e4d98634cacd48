#!/usr/bin/env bash
# Many instances in a real-time engine: builds the plug-ins (build/linux),
# runs Ardour 7 on JACK's dummy driver at 48 kHz with 1 to 256 instances of
# ours and of the peers at periods of 32 and 128 frames, interleaved and
# repeated (bench/realtime_bench.py), then the state-save run at 32 frames
# with 64 instances (bench/realtime_state.py), prints the tables and writes
# the plot build/rt/realtime.png. Needs scripts/install-deps.sh --bench
# (the peers, jackd2). Environment: RT_REPEATS (3), RT_SECONDS (6, per
# point), RT_STATE_SECONDS (20), RT_STATE_REPEATS (3); RT_SKIP_STATE=1 leaves
# the state run out.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VT_JOBS:-4}
cmake --preset linux >/dev/null
cmake --build build/linux -j "$jobs" >/dev/null
out=build/rt
mkdir -p "$out"
rm -f "$out/points.jsonl"
{
  echo "date $(date -u +%FT%TZ)"
  echo "processor $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(nproc) processors"
  echo "kernel $(uname -r)"
  echo "load average at start $(cut -d' ' -f1-3 /proc/loadavg)"
} > "$out/conditions.txt"
python3 bench/realtime_bench.py --build build/linux --out "$out/points.jsonl" \
  --repeats "${RT_REPEATS:-3}" --seconds "${RT_SECONDS:-6}"
if [ "${RT_SKIP_STATE:-0}" != 1 ]; then
  python3 bench/realtime_state.py --build build/linux --out "$out/state.json" --seconds "${RT_STATE_SECONDS:-20}" \
    --repeats "${RT_STATE_REPEATS:-3}"
fi
echo "load average at end $(cut -d' ' -f1-3 /proc/loadavg)" >> "$out/conditions.txt"
plotter=$(command -v /usr/bin/python3 || command -v python3)
"$plotter" bench/realtime_report.py "$out/points.jsonl" "$out/state.json" "$out/realtime.png" "$out/conditions.txt"
echo "Plot: $out/realtime.png"

#!/usr/bin/env bash
# Builds the benchmarks optimised (build/bench), runs them with interleaved
# repetitions, then the WebAssembly module's quanta in Node.js right after,
# prints the tables of medians as Markdown and writes the plot
# build/bench/bench.png. Extra arguments go to vt_bench, e.g.
# --benchmark_filter=process_call.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" >/dev/null
build/bench/bench/vt_bench --benchmark_repetitions=5 --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true \
  --benchmark_format=json --benchmark_out=build/bench/results.json --benchmark_out_format=json "$@" >/dev/null
node bench/wasm_bench.mjs build/bench/web build/bench/wasm.json >/dev/null
python3 bench/report.py build/bench/results.json build/bench/wasm.json
processor=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
# Debian's interpreter, which has python3-matplotlib, even where another python3 comes first.
plotter=$(command -v /usr/bin/python3 || command -v python3)
"$plotter" bench/plot.py build/bench/results.json build/bench/bench.png "${processor:-unknown processor}"
echo "Plot: build/bench/bench.png"

#!/usr/bin/env bash
# Builds the benchmarks optimised (build/bench), runs them with repetitions
# and prints the tables of medians as Markdown. Extra arguments go to
# vt_bench, e.g. --benchmark_filter=process_call.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null
build/bench/bench/vt_bench --benchmark_repetitions=11 --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true \
  --benchmark_format=json --benchmark_out=build/bench/results.json --benchmark_out_format=json "$@" >/dev/null
python3 bench/report.py build/bench/results.json

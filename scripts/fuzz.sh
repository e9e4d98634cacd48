#!/usr/bin/env bash
# Builds the fuzz targets (clang, VT_FUZZ) in build/fuzz and runs them.
#   scripts/fuzz.sh [target|all] [seconds]
# target: state, text, process, lv2, clap or fuzz_<name>; all (the default)
# runs every target that was built, one after the other, for seconds each
# (default 30). Each run starts from the seeds in tests/fuzz/corpus/<target>
# and keeps what it learns in build/fuzz/corpus/<target>; anything found is
# written to build/fuzz/findings/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

which=${1:-all}
seconds=${2:-30}
dir=build/fuzz
jobs=${VT_JOBS:-4}

CC=clang CXX=clang++ cmake -S . -B "$dir" -DVT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVT_BUILD_BENCH=OFF -DVT_DAW_TESTS=OFF >/dev/null
# The targets of formats not in this tree are not defined.
mapfile -t built <"$dir/fuzz_targets.txt"
if [ "$which" != all ]; then
  want=fuzz_${which#fuzz_}
  [[ " ${built[*]} " == *" $want "* ]] || { echo "no fuzz target $want in this tree" >&2; exit 2; }
  built=("$want")
fi
cmake --build "$dir" -j "$jobs" --target "${built[@]}" >"$dir/build.log" || { tail -n 40 "$dir/build.log"; exit 1; }

mkdir -p "$dir/findings"
status=0
for t in "${built[@]}"; do
  seeds=tests/fuzz/corpus/$t
  work=$dir/corpus/$t
  mkdir -p "$work"
  args=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
        -artifact_prefix="$dir/findings/$t-" "$work")
  [ -d "$seeds" ] && args+=("$seeds")
  [ -f "tests/fuzz/$t.dict" ] && args=(-dict="tests/fuzz/$t.dict" "${args[@]}")
  echo "=== $t for ${seconds}s"
  if ! "$dir/tests/fuzz/$t" "${args[@]}" 2>"$dir/$t.log"; then
    status=1
    tail -n 40 "$dir/$t.log"
    echo "$t: finding in $dir/findings (log: $dir/$t.log)"
  else
    grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" \
      "$dir/$t.log" || true
  fi
done
exit $status

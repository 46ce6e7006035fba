#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build from the committed seeds until it has made
# RUNS executions or SECONDS have passed, and prints one line per target: executions
# reached, the time taken, findings, and the machine's load as the target finished.
#   run-fuzz.sh BUILD_DIR SECONDS RUNS TARGET...
set -uo pipefail
build=$1 seconds=$2 runs=$3
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)
total=0
for target in "$@"; do
  corpus="$build/corpus/$target" findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  log="$build/fuzz-$target.log"
  start=$(date +%s)
  # A crash ends that target's run; its input is kept in findings/ for a regression test.
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$target" -runs="$runs" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=8192 -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1
  took=$(($(date +%s) - start))
  executions=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  found=$(find "$findings" -type f | wc -l)
  total=$((total + found))
  printf '%-20s %10s executions in %4d s  %d findings  load %s\n' "$target" "${executions:-?}" "$took" "$found" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
done
[ "$total" -eq 0 ]

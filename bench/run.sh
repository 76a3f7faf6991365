#!/usr/bin/env bash
# Builds the Release program and the bench tools, generates (once) logs of
# 1M and 5M lines under bench/data/, then runs the program over each with
# /usr/bin/time -v in a temporary output directory and prints lines per
# second and peak memory. The node-table harness runs over the same logs.
#
#   bash bench/run.sh            # both sizes
#   BENCH_SIZES="1000000" bash bench/run.sh
#   BENCH_FLAGS="-Q -T -i -p" bash bench/run.sh   # other program options
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${BENCH_JOBS:-4}
sizes=${BENCH_SIZES:-"1000000 5000000"}
flags=${BENCH_FLAGS:-"-Q -T -i"}
build=$root/build-bench

. bench/common.sh
build_bench_tools tallyrook gen_log tally_bench
make_bench_logs

# Elapsed wall-clock seconds from /usr/bin/time's "h:mm:ss" or "m:ss.ss".
wall_seconds() {
  awk -F': ' '/Elapsed \(wall clock\)/ {
      n = split($2, p, ":"); s = 0
      for (i = 1; i <= n; i++) s = s * 60 + p[i]
      print s }' "$1"
}
max_rss_kb() { awk -F': ' '/Maximum resident set size/ {print $2}' "$1"; }

for n in $sizes; do
  log=$root/bench/data/access_$n.log
  lines=$(wc -l <"$log")
  out=$(mktemp -d /tmp/tallyrook-bench-XXXXXX)
  # shellcheck disable=SC2086
  (cd "$out" && /usr/bin/time -v "$build/tallyrook" $flags -o "$out" "$log" \
      >"$out/stdout.txt" 2>"$out/time.txt") || echo "tallyrook exited with $?"
  secs=$(wall_seconds "$out/time.txt")
  rss=$(max_rss_kb "$out/time.txt")
  awk -v n="$lines" -v s="$secs" -v r="$rss" 'BEGIN {
      printf "tallyrook   %9d lines  %7.2f s  %10.0f lines/s  max RSS %.1f MB\n",
             n, s, (s > 0 ? n / s : 0), r / 1024 }'
  grep -v -E '^\s|Command being timed|^$' "$out/time.txt" | head -5 || true

  /usr/bin/time -v "$build/bench/tally_bench" "$log" >"$out/tally.txt" 2>"$out/tally_time.txt"
  cat "$out/tally.txt"
  awk -F': ' '/Maximum resident set size/ {printf "tally_bench max RSS %.1f MB (log held in memory)\n", $2 / 1024}' \
      "$out/tally_time.txt"
  rm -rf "$out"
done

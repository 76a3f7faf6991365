#!/usr/bin/env bash
# Runs tallyrook and two established analysers (Debian's analog and
# goaccess) over the same bench logs, plain and gzip, in alternating rounds,
# and prints the median wall time, the median peak memory and each tool's
# time as a multiple of tallyrook's. tallyrook runs with one thread and with
# the thread count it takes by itself (the machine's, up to eight); `zcat`
# alone shows what inflating costs.
#
#   bash bench/compare.sh                       # 1M and 5M lines, 3 rounds
#   BENCH_SIZES="1000000" BENCH_ROUNDS=5 bash bench/compare.sh
#
# analog and goaccess are installed when missing (apt-get install analog
# goaccess; root only); a tool that is not there is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${BENCH_JOBS:-4}
sizes=${BENCH_SIZES:-"1000000 5000000"}
rounds=${BENCH_ROUNDS:-3}
build=$root/build-bench

if ! command -v analog >/dev/null || ! command -v goaccess >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq analog goaccess >/dev/null 2>&1 || true
  fi
fi

. bench/common.sh
build_bench_tools tallyrook gen_log
make_bench_logs gz

work=$(mktemp -d /tmp/tallyrook-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
threads=$(nproc)
[ "$threads" -gt 8 ] && threads=8  # what tallyrook takes by itself

# One run of a tool over a log: appends "seconds kilobytes" to its result file.
run_tool() {
  local tool=$1 log=$2 out=$work/out-$tool
  rm -rf "$out"
  mkdir -p "$out"
  local cmd
  case $tool in
  tallyrook-1) cmd=(env TALLYROOK_THREADS=1 "$build/tallyrook" -Q -i -o "$out" "$log") ;;
  tallyrook-n) cmd=(env -u TALLYROOK_THREADS "$build/tallyrook" -Q -i -o "$out" "$log") ;;
  analog)
    printf 'LOGFILE %s\nOUTFILE %s/report.html\nLOGFORMAT COMBINED\nHOSTNAME bench\n' "$log" "$out" \
      >"$work/analog.cfg"
    cmd=(analog "+g$work/analog.cfg")
    ;;
  goaccess)
    if [[ $log == *.gz ]]; then
      cmd=(sh -c "zcat '$log' | goaccess - --log-format=COMBINED --no-progress -o '$out/report.html'")
    else
      cmd=(goaccess "$log" --log-format=COMBINED --no-progress -o "$out/report.html")
    fi
    ;;
  zcat) cmd=(sh -c "zcat '$log' >/dev/null") ;;
  esac
  (cd "$out" && /usr/bin/time -f "%e %M" -o "$work/time" "${cmd[@]}" >/dev/null 2>&1) || true
  cat "$work/time" >>"$work/result-$tool"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

tools=(tallyrook-1 tallyrook-n)
command -v analog >/dev/null && tools+=(analog)
command -v goaccess >/dev/null && tools+=(goaccess)

printf '%-26s %-12s %9s %9s %9s\n' log tool seconds "peak MB" "x tallyrook"
for n in $sizes; do
  for log in "$root/bench/data/access_$n.log" "$root/bench/data/access_$n.log.gz"; do
    list=("${tools[@]}")
    [[ $log == *.gz ]] && list+=(zcat)
    rm -f "$work"/result-*
    for ((r = 0; r < rounds; r++)); do
      for tool in "${list[@]}"; do run_tool "$tool" "$log"; done
    done
    base=$(awk '{print $1}' "$work/result-tallyrook-n" | median)
    for tool in "${list[@]}"; do
      secs=$(awk '{print $1}' "$work/result-$tool" | median)
      mem=$(awk '{print $2}' "$work/result-$tool" | median)
      [ "$tool" = tallyrook-n ] && label="tallyrook-$threads" || label=$tool
      awk -v l="$(basename "$log")" -v t="$label" -v s="$secs" -v m="$mem" -v b="$base" 'BEGIN {
          printf "%-26s %-12s %9.2f %9.1f %9.2f\n", l, t, s, m / 1024, (b > 0 ? s / b : 0) }'
    done
  done
done

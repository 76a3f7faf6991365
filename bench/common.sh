# Shared by the bench scripts (sourced from the repository root): builds the
# bench tools and generates the bench logs once, in bench/data/.
# Expects root, jobs, sizes and build to be set.

# build_bench_tools TARGET...: a Release build with the bench tools.
build_bench_tools() {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTALLYROOK_TESTS=OFF -DTALLYROOK_BENCH=ON >/dev/null
  cmake --build "$build" -j"$jobs" --target "$@" >"$build/bench-build.log" 2>&1 || {
    cat "$build/bench-build.log"
    exit 1
  }
}

# make_bench_logs [gz]: bench/data/access_N.log for each size in $sizes, and
# its gzip copy when asked.
make_bench_logs() {
  mkdir -p bench/data
  for n in $sizes; do
    log=$root/bench/data/access_$n.log
    if [ ! -s "$log" ]; then
      echo "generating $log"
      "$build/bench/gen_log" "$n" "$log.tmp"
      mv "$log.tmp" "$log"
    fi
    if [ "${1:-}" = gz ] && [ ! -s "$log.gz" ]; then gzip -6 -c "$log" >"$log.gz"; fi
  done
}

#!/usr/bin/env bash
# Builds the four language builds and runs the whole test suite, then the
# same tests under the address and undefined-behaviour sanitizers, then the
# tests that run the record loop on several threads under the thread
# sanitizer; with TALLYROOK_FUZZ=1 (as in CI) then every fuzz harness for a
# minute on its seed corpus. Every build treats a compiler warning as an
# error. TALLYROOK_JOBS sets the parallel jobs (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${TALLYROOK_JOBS:-$(nproc)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTALLYROOK_TESTS=ON -DTALLYROOK_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
if [ "${TALLYROOK_SKIP_SANITIZE:-}" != 1 ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTALLYROOK_SANITIZE=ON -DTALLYROOK_TESTS=ON \
        -DTALLYROOK_WERROR=ON >/dev/null
  cmake --build build-sanitize -j"$jobs"
  (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     ctest --output-on-failure -j"$jobs")
fi
if [ "${TALLYROOK_SKIP_TSAN:-}" != 1 ]; then
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYROOK_TSAN=ON -DTALLYROOK_TESTS=ON \
        -DTALLYROOK_WERROR=ON >/dev/null
  cmake --build build-tsan -j"$jobs"
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
     ctest --output-on-failure -j"$jobs" -R 'Pipeline|LoopFixture|DnsRun|Incremental|Robustness')
fi
if [ "${TALLYROOK_FUZZ:-}" = 1 ]; then
  bash fuzz/run.sh
fi


#!/bin/bash
# Builds the fuzz harnesses (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) with clang in a build folder of their own,
# build-fuzz/ (or TALLYROOK_FUZZ_BUILD); they land in its fuzz/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TALLYROOK_FUZZ_BUILD:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DTALLYROOK_TESTS=OFF -DTALLYROOK_FUZZ=ON -DTALLYROOK_WERROR=ON >/dev/null
cmake --build "$build" -j"${TALLYROOK_JOBS:-$(nproc)}" --target fuzzers
echo "built: $(cd "$build/fuzz" && ls -- *_fuzzer | tr '\n' ' ')"

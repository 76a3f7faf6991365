#!/usr/bin/env bash
# Builds the program and runs it over the bundled sample log; the report is
# written to report/ (open report/index.html).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target tallyrook
mkdir -p report
./build/tallyrook -i -o report -n sample.example.com sample/access_log
echo "Report written to $(pwd)/report/"

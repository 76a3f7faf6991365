#!/usr/bin/env bash
# Builds the program and runs it over the bundled sample log with the demo
# settings (sample/demo.conf: every full-list page and dump file on); the
# report is written to report/ (open report/index.html).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target tallyrook
mkdir -p report
./build/tallyrook -c sample/demo.conf -o report sample/access_log
echo "Report written to $(pwd)/report/ (open report/index.html)"

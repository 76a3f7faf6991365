#!/bin/bash
# Runs every fuzz harness for a bounded time, all at once, each on a copy of
# its committed seed corpus (fuzz/seeds/<harness>), and fails on any finding:
# a crash, a sanitizer report, a leak or a timeout. The inputs that failed are
# kept in fuzz/artifacts/. TALLYROOK_FUZZ_SECONDS sets the time (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${TALLYROOK_FUZZ_SECONDS:-60}
build=${TALLYROOK_FUZZ_BUILD:-build-fuzz}
bash fuzz/build.sh
work=$(mktemp -d /tmp/tallyrook-fuzz-run-XXXXXX)
harnesses=(line config gz history state dns_record)
pids=()
for h in "${harnesses[@]}"; do
    mkdir -p "$work/$h/corpus" "$work/$h/artifacts"
    cp fuzz/seeds/$h/* "$work/$h/corpus/"
    options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048
             -artifact_prefix="$work/$h/artifacts/")
    case $h in
        line) options+=(-max_len=12000 -len_control=0) ;;
    esac
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/fuzz/${h}_fuzzer" "${options[@]}" "$work/$h/corpus" >"$work/$h/log" 2>&1 &
    pids+=($!)
done
failed=()
for i in "${!harnesses[@]}"; do
    h=${harnesses[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz $h: $(grep -m1 '^Done' "$work/$h/log" || echo done), no finding"
    else
        failed+=("$h")
        echo "fuzz $h: FINDING"
        tail -n 60 "$work/$h/log"
        mkdir -p fuzz/artifacts
        cp "$work/$h/artifacts/"* fuzz/artifacts/ 2>/dev/null || true
    fi
done
rm -rf "$work"
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in fuzz/artifacts/)" >&2
    exit 1
fi

#!/bin/bash
# Builds the fuzz harnesses into fuzz/out with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer. Needs clang and a normal build in build/
# (for the generated chart fonts): cmake -S . -B build && cmake --build build
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/fuzz/out
mkdir -p "$out/obj"
fonts=$root/build/tools/chart_fonts.cpp
if [ ! -f "$fonts" ]; then
    echo "missing $fonts: run the normal build first" >&2
    exit 1
fi
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined
       -fsanitize-recover=undefined -I"$root/src" -I"$root/fuzz"
       -DTALLYROOK_CONFIG_DIR='"/nonexistent"')
sources=$(find src -name '*.cpp' ! -path src/core/main.cpp ! -path 'src/catalogue/*' | sort)
sources="$sources src/catalogue/english.cpp src/catalogue/codes.cpp fuzz/fuzz_support.cpp"
objects=()
for s in $sources; do
    o=$out/obj/$(echo "$s" | tr / _).o
    if [ ! -f "$o" ] || [ "$s" -nt "$o" ]; then
        clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$s" -o "$o" &
        while [ "$(jobs -r | wc -l)" -ge 4 ]; do wait -n; done
    fi
    objects+=("$o")
done
fo=$out/obj/chart_fonts.o
[ -f "$fo" ] && [ "$fo" -nt "$fonts" ] || clang++ "${flags[@]}" -c "$fonts" -o "$fo"
objects+=("$fo")
wait
for h in line config gz history state dns_record; do
    clang++ "${flags[@]}" -fsanitize=fuzzer "fuzz/${h}_fuzzer.cpp" "${objects[@]}" \
        -lgd -lz -ldb-5.3 -lm -o "$out/${h}_fuzzer"
done
echo "built: $(ls "$out" | grep _fuzzer | tr '\n' ' ')"

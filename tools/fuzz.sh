#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer and runs each
# for a bounded time, printing its figures. Not part of the test suite.
#
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
#
# Corpora grow in build/fuzz/corpus/<target>; inputs that fail are left in
# build/fuzz/findings/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true

tools/install-deps.sh --fuzz

build=build/fuzz
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

status=0
printf '%-24s %12s %8s %9s\n' target runs seconds findings
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    cp -n tests/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
    log="$build/$target.log"
    start=$(date +%s)
    "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || true
    elapsed=$(( $(date +%s) - start ))
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    found=$(find "$findings" -type f | wc -l)
    printf '%-24s %12s %8s %9s\n' "$target" "${runs:-0}" "$elapsed" "$found"
    [ "$found" -eq 0 ] || status=1
done
exit $status

#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and runs every test:
# the headless ones offscreen, then those labelled x11 under Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh --tests

jobs=$(nproc)
cmake --preset test
cmake --build --preset test -j "$jobs"

# Leaks fail a test too; tests/CMakeLists.txt gives LeakSanitizer the
# third-party leaks to ignore.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

# Both sets run whatever the other gives; the script fails at the end if
# either failed.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0
ctest --preset test -j "$jobs" --label-exclude x11 | tee "$logs/headless" || failed=1

# Counted rather than grep -q: an early exit of grep would fail ctest's write
# and, under pipefail, skip the x11 tests silently.
x11_tests=$(ctest --preset test --show-only --label-regex x11 | grep -c 'Test *#' || true)
x11_run=0
if command -v Xvfb >/dev/null && [ "$x11_tests" -gt 0 ]; then
    x11_run=1
    tools/with-x11.sh ctest --preset test --label-regex x11 --output-on-failure | tee "$logs/x11" || failed=1
fi

# ctest closes with "N% tests passed, F tests failed out of M"; a run without
# that line ended early and counts as failed.
passed_total=0
failed_total=0
report() {
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$' "$2" | tail -n 1 || true)
    if [ -z "$line" ]; then
        echo "$1: no result from ctest"
        failed=1
        return
    fi
    local failures total
    failures=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+)$/\1/' <<<"$line")
    total=$(sed -E 's/.* out of ([0-9]+)$/\1/' <<<"$line")
    echo "$1: $line"
    passed_total=$((passed_total + total - failures))
    failed_total=$((failed_total + failures))
}
echo
report headless "$logs/headless"
if [ "$x11_run" -eq 1 ]; then
    report x11 "$logs/x11"
else
    echo "x11: not run ($x11_tests tests; Xvfb is missing)"
fi
echo "$passed_total passed, $failed_total failed"
exit "$failed"

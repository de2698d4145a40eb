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
ctest --preset test -j "$jobs" --label-exclude x11

# Counted rather than grep -q: an early exit of grep would fail ctest's write
# and, under pipefail, skip the x11 tests silently.
x11_tests=$(ctest --preset test --show-only --label-regex x11 | grep -c 'Test *#' || true)
if command -v Xvfb >/dev/null && [ "$x11_tests" -gt 0 ]; then
    tools/with-x11.sh ctest --preset test --label-regex x11 --output-on-failure
fi

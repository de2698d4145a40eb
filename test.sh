#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build and runs every test:
# the headless ones offscreen, then those labelled x11 under Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh --tests

jobs=$(nproc)
cmake --preset test
cmake --build --preset test -j "$jobs"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --preset test -j "$jobs" --label-exclude x11

if command -v Xvfb >/dev/null && ctest --preset test --show-only --label-regex x11 | grep -q 'Test *#'; then
    tools/with-x11.sh ctest --preset test --label-regex x11 --output-on-failure
fi

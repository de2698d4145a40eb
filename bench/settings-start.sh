#!/usr/bin/env bash
# The start cost of the settings file: builds bench/settings-start.cpp with
# the settings code of a revision (the working tree by default) in a release
# build of its own, and prints the median processor time to construct UserDefaults on a
# file of 10,000 keys, and to save one change into it; then the wall time and
# peak memory of one read and save of a 50 MB file, in a process of its own;
# then the interface thread's time for one change in files of 1 KB, 12 KB and 50 MB.
#   bench/settings-start.sh [revision] [keys] [rounds] [megabytes]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
revision=${1:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -n $revision ]]; then
    mkdir "$work/tree"
    git -C "$repo" archive "$revision" src/platform | tar -x -C "$work/tree"
    src=$work/tree/src
else
    src=$repo/src
fi

cat > "$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(settings_start LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
file(GLOB code $src/platform/settings/*.cpp $src/platform/settings/*.h
    $src/platform/files/*.cpp $src/platform/files/*.h $src/platform/time/*.cpp $src/platform/time/*.h)
add_executable(settings_start $repo/bench/settings-start.cpp \${code})
target_include_directories(settings_start PRIVATE $src)
target_link_libraries(settings_start PRIVATE Qt6::Core)
CMAKE
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" -j 2 >/dev/null
"$work/build/settings_start" "${2:-10000}" "${3:-21}"
"$work/build/settings_start" --megabytes "${4:-50}"
"$work/build/settings_start" --change "${4:-50}"

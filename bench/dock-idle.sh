#!/usr/bin/env bash
# Starts the program, set up with the custom dock on and a few pinned
# applications, on a private X display (Xvfb, openbox, xcompmgr) and prints
# the time from start to the first dock frame, the CPU used over 30 idle
# seconds and the peak memory.
#
#   bench/dock-idle.sh [build-dir]     (default: build-bench, a Release build)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
idle_seconds=30

if [[ -z "${VANTREL_BENCH_DISPLAY:-}" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target vantrel >/dev/null
    # Measured on a private display with a window manager and a compositor.
    VANTREL_BENCH_DISPLAY=1 exec "$root/tools/with-x11.sh" bash "$0" "$build"
fi

home="$(mktemp -d)"
cleanup() {
    [[ -n "${app:-}" ]] && kill "$app" 2>/dev/null || true
    kill $(jobs -p) 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

# A set-up user with the custom dock on and a few pinned applications.
mkdir -p "$home/.config/Vantrel"
cat >"$home/.config/Vantrel/Vantrel.conf" <<'CONF'
[General]
FinishedSetup=true
CustomDock=true
includedApps="@ByteArray([{\"id\":\"6F1C0E52-4D7E-4A8E-9A57-0A5C1A0B3D01\",\"name\":\"Files\",\"bundleIdentifier\":\"org.gnome.Nautilus\",\"filePath\":\"/usr/share/applications/org.gnome.Nautilus.desktop\"},{\"id\":\"6F1C0E52-4D7E-4A8E-9A57-0A5C1A0B3D02\",\"name\":\"Terminal\",\"bundleIdentifier\":\"xterm\",\"filePath\":\"/usr/share/applications/xterm.desktop\"},{\"id\":\"6F1C0E52-4D7E-4A8E-9A57-0A5C1A0B3D03\",\"name\":\"Spacer\",\"bundleIdentifier\":\"Unknown\",\"filePath\":\"Unknown\"}])"
CONF

# The dock window is the program's shown window that is wide and thin.
dock_window_shown() {
    local id geometry
    for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        eval "$geometry"
        ((WIDTH > 2 * HEIGHT && HEIGHT < 150)) && return 0
    done
    return 1
}

started=$(date +%s%N)
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" \
    "$build/src/app/vantrel" >/dev/null 2>&1 &
app=$!
shown=""
for _ in $(seq 1000); do
    if dock_window_shown; then
        shown=$(date +%s%N)
        break
    fi
    sleep 0.01
done
if [[ -z "$shown" ]]; then
    echo "The dock was not shown within 10 s."
    exit 1
fi

# Let start-up work settle, then measure an idle stretch.
sleep 3
ticks=$(getconf CLK_TCK)
cpu_before=$(awk '{print $14 + $15}' "/proc/$app/stat")
sleep "$idle_seconds"
cpu_after=$(awk '{print $14 + $15}' "/proc/$app/stat")
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$app/status")

echo "Time to first dock frame: $(((shown - started) / 1000000)) ms"
awk -v used="$((cpu_after - cpu_before))" -v ticks="$ticks" -v seconds="$idle_seconds" \
    'BEGIN { printf "Idle CPU over %d s: %.2f%% of one core\n", seconds, 100 * used / ticks / seconds }'
awk -v kb="$peak_kb" 'BEGIN { printf "Peak memory: %.1f MB\n", kb / 1024 }'

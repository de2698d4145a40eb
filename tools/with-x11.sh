#!/usr/bin/env bash
# Runs a command on a private Xvfb display with openbox and, for translucent
# windows, xcompmgr.
set -euo pipefail

# Waits up to 30 s, ample on a loaded machine, for a command to succeed.
await() {
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "with-x11.sh: gave up waiting for: $*" >&2
    return 1
}

# Xvfb picks a free display number itself and writes it to the pipe.
exec {number}< <(Xvfb -displayfd 1 -screen 0 1440x900x24 -nolisten tcp 2>/dev/null)
trap 'kill $(jobs -p) 2>/dev/null || true; pkill -P $$ Xvfb 2>/dev/null || true' EXIT
read -r -t 30 display <&"$number"
export DISPLAY=":$display"
await xdpyinfo
openbox >/dev/null 2>&1 &
xcompmgr >/dev/null 2>&1 &
# Qt reads whether a window manager and a compositor run as it opens a window,
# so the command starts once openbox has announced itself and xcompmgr has
# made the window that owns the compositing selection.
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
await sh -c 'xwininfo -root -children | grep -q "\"xcompmgr\""'
QT_QPA_PLATFORM=xcb "$@"

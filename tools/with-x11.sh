#!/usr/bin/env bash
# Runs a command on a private Xvfb display with openbox and, for translucent
# windows, xcompmgr.
set -euo pipefail

# Xvfb picks a free display number itself and writes it to the pipe.
exec {number}< <(Xvfb -displayfd 1 -screen 0 1440x900x24 -nolisten tcp 2>/dev/null)
trap 'kill $(jobs -p) 2>/dev/null || true; pkill -P $$ Xvfb 2>/dev/null || true' EXIT
read -r -t 10 display <&"$number"
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >/dev/null 2>&1 &
xcompmgr >/dev/null 2>&1 &
sleep 0.5
QT_QPA_PLATFORM=xcb "$@"

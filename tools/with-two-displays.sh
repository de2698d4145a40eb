#!/usr/bin/env bash
# Runs a command on a private Xvfb display split into two monitors side by
# side (1440 × 900, then 1280 × 800 to its right, tops aligned) under openbox,
# twice: first with no compositing manager, then with xcompmgr.
set -euo pipefail

source "$(dirname "$0")/x11-session.sh"
start_xvfb 2720x900x24
# openbox keeps a client connected, so the server never resets and forgets the monitors.
openbox >/dev/null 2>&1 &
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
# The first monitor takes the server's one output, which replaces the automatic monitor of it.
xrandr --setmonitor '*first' 1440/381x900/238+0+0 screen >/dev/null
xrandr --setmonitor second 1280/339x800/212+1440+0 none
await sh -c '[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ]'
# A desktop of one colour that no dock paints, so a clear pixel drawn black stands out.
xsetroot -solid '#3a6ea5'

# Both runs go ahead whatever the first gives; the script fails if either did.
status=0
QT_QPA_PLATFORM=xcb "$@" || status=1

xcompmgr >/dev/null 2>&1 &
compositor=$!
# Qt reads whether a compositor runs as it opens a window, so the command
# starts again once xcompmgr has made the window that owns the selection.
await sh -c 'xwininfo -root -children | grep -q "\"xcompmgr\""'
QT_QPA_PLATFORM=xcb "$@" || status=1
kill "$compositor"
exit "$status"

#!/usr/bin/env bash
# Runs a command on a private Xvfb display with openbox and, for translucent
# windows, xcompmgr; XVFB_DISPLAY=:N names the display (see x11-session.sh).
set -euo pipefail

source "$(dirname "$0")/x11-session.sh"
start_xvfb 1440x900x24
openbox >/dev/null 2>&1 &
xcompmgr >/dev/null 2>&1 &
# Qt reads whether a window manager and a compositor run as it opens a window,
# so the command starts once openbox has announced itself and xcompmgr has
# made the window that owns the compositing selection.
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
await sh -c 'xwininfo -root -children | grep -q "\"xcompmgr\""'
QT_QPA_PLATFORM=xcb "$@"

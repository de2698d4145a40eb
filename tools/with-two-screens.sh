#!/usr/bin/env bash
# Runs a command on a private Xvfb display of two X screens (":N.0" 1440 ×
# 900 and ":N.1" 1280 × 800), each with its own openbox and xcompmgr.
set -euo pipefail

source "$(dirname "$0")/x11-session.sh"
start_xvfb 1440x900x24 1280x800x24
for screen in 0 1; do
    DISPLAY="$DISPLAY.$screen" openbox >/dev/null 2>&1 &
    DISPLAY="$DISPLAY.$screen" xcompmgr >/dev/null 2>&1 &
done
# Qt reads whether a window manager and a compositor run as it opens a window.
for screen in 0 1; do
    await sh -c "xprop -display '$DISPLAY.$screen' -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
    await sh -c "xwininfo -display '$DISPLAY.$screen' -root -children | grep -q '\"xcompmgr\"'"
done
QT_QPA_PLATFORM=xcb "$@"

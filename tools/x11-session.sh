# Sourced by the scripts that run a command on a private X server: waiting
# for the server and its clients, and starting the server.

# Waits up to 30 s, ample on a loaded machine, for a command to succeed.
await() {
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "$(basename "$0"): gave up waiting for: $*" >&2
    return 1
}

# Starts Xvfb with a screen of each size given, exports its DISPLAY and
# stops it, and whatever the caller started, when the caller exits. The
# display is XVFB_DISPLAY (":N") where that is set, else the first free one.
start_xvfb() {
    local screens=() index=0
    for size in "$@"; do
        screens+=(-screen "$index" "$size")
        index=$((index + 1))
    done
    # Xvfb writes the display's number to the pipe once it is ready; on a
    # display already taken it ends without writing.
    exec {number}< <(Xvfb ${XVFB_DISPLAY:+"$XVFB_DISPLAY"} -displayfd 1 "${screens[@]}" -nolisten tcp 2>/dev/null)
    trap 'kill $(jobs -p) 2>/dev/null || true; pkill -P $$ Xvfb 2>/dev/null || true' EXIT
    if ! read -r -t 30 display <&"$number"; then
        echo "$(basename "$0"): Xvfb did not start on display ${XVFB_DISPLAY:-(any free one)}" >&2
        return 1
    fi
    export DISPLAY=":$display"
    await xdpyinfo
}

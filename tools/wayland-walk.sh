#!/usr/bin/env bash
# Walks the program through the Wayland sessions people have: each compositor
# headless from Debian's packages (sway, KWin, mutter, weston) with its
# Xwayland, Qt's Wayland plugin installed and no platform named, as a new
# user would start it. Each compositor runs in a mount and network namespace
# of its own (a private /tmp, so its X and Wayland sockets are the only
# ones), as an unprivileged user the script makes (sway refuses root;
# Xwayland lets in the local user). For each it records the platform the
# program runs on, where the dock sits, whether it is kept above, the space
# it reserves, whether a hidden dock comes back over a Wayland window,
# whether a Wayland application is in the dock's list, and whether a click on
# its item makes it the compositor's active window; then it prints one table.
# A walk to report, not a test for CI.
#
#   tools/wayland-walk.sh [build-dir]      (default: build/test)
#
# COMPOSITORS ("sway kwin mutter weston") narrows a run.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
user=vantrel-walk

# --- Inside the session, as the walk's user ---------------------------------

# Waits up to `tenths` tenths of a second for a command to succeed, by the
# clock: a try that reads the X display takes most of a second on a loaded
# machine, and counted tries let a walk outlast its time limit.
await() {
    local deadline=$((${EPOCHREALTIME//[!0-9]/} + $1 * 100000))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# weston-terminal's app id under Wayland, and that of a second Wayland
# window, which takes the focus from it.
terminal_id=org.freedesktop.weston.wayland-terminal
other_id=org.freedesktop.weston.flower

# The program's dock window on the X display: its shown window of the dock
# type that is no one-pixel reveal strip.
dock_window() {
    local window
    for window in $(xdotool search --all --pid "$1" "" 2>/dev/null); do
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK || continue
        xwininfo -id "$window" | grep -q 'Map State: IsViewable' || continue
        xwininfo -id "$window" | grep -q 'Height: 1$' && continue
        echo "$window"
        return 0
    done
    return 1
}

dock_hidden() { ! dock_window "$1" >/dev/null; }
# Fails for no window (one gone since it was found): xwininfo would wait for a click on one.
geometry() { [ -n "$1" ] && xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'; }

# Moves the compositor's own pointer (Xwayland cannot), where the
# compositor offers a way to: sway through its IPC, mutter through
# its remote-desktop session, which lives as long as the connection that
# made it (a driver reading commands from a pipe).
mutter_driver='
import dbus, sys
bus = dbus.SessionBus()
desktop = bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
path = desktop.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", path), "org.gnome.Mutter.RemoteDesktop.Session")
session.Start()
print("ready", flush=True)
for line in sys.stdin:
    words = line.split()
    # From the top-left corner, where a long move clamps it.
    session.NotifyPointerMotionRelative(-100000.0, -100000.0)
    session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
'

start_pointer() {
    [ "$compositor" = mutter ] || return 0
    mkfifo "$HOME/pointer"
    python3 -c "$mutter_driver" <"$HOME/pointer" >"$HOME/pointer.log" 2>&1 &
    exec {pointer}>"$HOME/pointer"
    await 50 grep -q ready "$HOME/pointer.log" || pointer=""
}

pointer_to() {
    case $compositor in
    sway) swaymsg -q seat seat0 cursor set "$1" "$2" ;;
    mutter) [ -n "$pointer" ] && echo "move $1 $2" >&"$pointer" ;;
    *) return 1 ;;
    esac
}

# Where the middle of the dock's item of a name is, from the dock's top-left
# corner ("x y"), as the program's accessibility tree has it: the item's place
# follows from the clock and the other items. Only the offset is taken: where
# the compositor moved the window (sway tiles it), the program's screen
# coordinates stay those it asked for.
item_offset='
import dbus, sys
session = dbus.SessionBus()
address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
bus = dbus.bus.BusConnection(address)

def accessible(node, interface, method, *args):
    return bus.get_object(node[0], node[1]).get_dbus_method(method, "org.a11y.atspi." + interface)(*args)

def name(node):
    return bus.get_object(node[0], node[1]).Get("org.a11y.atspi.Accessible", "Name",
        dbus_interface="org.freedesktop.DBus.Properties")

def find(node, role, wanted):
    if accessible(node, "Accessible", "GetRoleName") == role and name(node) == wanted:
        return node
    for child in accessible(node, "Accessible", "GetChildren"):
        found = find(child, role, wanted)
        if found:
            return found
    return None

def extents(node):
    return accessible(node, "Component", "GetExtents", dbus.UInt32(0))

root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
program = next(app for app in accessible(root, "Accessible", "GetChildren") if name(app) == "Vantrel")
dock = find(program, "tool bar", "Dock")
(x, y, width, height), (dock_x, dock_y, _, _) = extents(find(dock, "push button", sys.argv[1])), extents(dock)
print(x + width // 2 - dock_x, y + height // 2 - dock_y)
'

# KWin prints each activation (a Wayland window's app id, an X11 window's
# class) to the compositor's log, from a script loaded at the start.
kwin_watch='
function report(window) { print("walk active:", window ? window.resourceClass : ""); }
workspace.clientActivated.connect(report);
report(workspace.activeClient);
'

watch_activations() {
    [ "$compositor" = kwin ] || return 0
    echo "$kwin_watch" >"$HOME/activations.js"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        string:"$HOME/activations.js" string:walk-activations &&
        dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start
}

# The app id of the compositor's active window (an X11 window's class):
# sway's focused node, KWin's last activation printed.
active_app() {
    case $compositor in
    sway) swaymsg -t get_tree | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node.get("app_id") or node.get("window_properties", {}).get("class", "")
    return next(filter(None, map(focused, node["nodes"] + node["floating_nodes"])), None)
print(focused(json.load(sys.stdin)) or "")' ;;
    kwin) grep -a '^js: walk active:' /tmp/compositor.log | tail -n 1 | sed 's/^js: walk active: *//; s/ *$//' ;;
    esac
}

is_active() { [ "$(active_app)" = "$1" ]; }

# Whether the dock's window keeps its place and size over a layout pass (they
# run once a second): an item that joins widens it and moves it along its edge.
dock_settled() {
    local before
    before=$(geometry "$(dock_window "$program")") || return 1
    sleep 1.5
    [ "$(geometry "$(dock_window "$program")")" = "$before" ]
}

# With the terminal listed and a second Wayland window active, clicks the
# terminal's item as a user would and asks the compositor, not the dock,
# which window is active then. The click goes through Xwayland's XTEST,
# which reaches X11 windows: neither headless session has a pointer device,
# and sway's seat cursor moves no pointer Xwayland hears.
activation() {
    case $compositor in
    sway | kwin) ;;
    *) echo "n/a (no window list)"; return ;;
    esac
    [ "$listed" = yes ] || { echo "n/a (not listed)"; return; }
    weston-flower >/dev/null 2>&1 &
    local other=$! offset x y dx dy pointer_x pointer_y
    if ! await 100 is_active "$other_id"; then
        echo "n/a (a second window never became active: $(active_app))"
    elif ! await 50 grep -q "App: $other_id," "$HOME/vantrel.log" || ! await 100 dock_settled; then
        echo "n/a (the dock never settled with the second window's item)"
    elif ! await 300 python3 -c "$item_offset" "$terminal_id" ||
        ! offset=$(python3 -c "$item_offset" "$terminal_id"); then
        echo "n/a (no item in the dock's accessibility tree)"
    elif ! read -r x y _ _ < <(geometry "$(dock_window "$program")"); then
        echo "n/a (no dock)"
    else
        read -r dx dy <<<"$offset"
        # Xwayland's pointer goes back where it was, for the walk's next steps.
        read -r pointer_x pointer_y < <(xdotool getmouselocation | awk '{print substr($1, 3), substr($2, 3)}')
        xdotool mousemove $((x + dx)) $((y + dy)) click 1
        # The program says when a click reached a running application's item.
        if await 100 is_active "$terminal_id"; then
            echo yes
        elif grep -q "App is already running: $terminal_id\." "$HOME/vantrel.log"; then
            echo "no (clicked; active: $(active_app))"
        else
            echo "n/a (the click missed the item)"
        fi
        xdotool mousemove "$pointer_x" "$pointer_y"
    fi
    kill "$other" 2>/dev/null || true
}

start_program() {
    "$build/bin/vantrel" >>"$HOME/vantrel.log" 2>&1 &
    program=$!
}

stop_program() {
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

settings() {
    mkdir -p "$HOME/.config/Vantrel"
    printf '[General]\nFinishedSetup=true\nCustomDock=true\nCustomDockReserveScreenSpace=true\n%s\n%s\n' \
        'WebServiceURL=http://127.0.0.1:1' 'ThemeServiceURL=http://127.0.0.1:1' >"$HOME/.config/Vantrel/Vantrel.conf"
    printf '%s\n' "$@" >>"$HOME/.config/Vantrel/Vantrel.conf"
}

probe() {
    compositor=$1
    # The program's accessibility tree is on at once, as a screen reader asks.
    export HOME=/tmp/home ASAN_OPTIONS=detect_leaks=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    mkdir -p "$HOME"
    # The program's desktop entry as an installed program has it, for the
    # build's program: KWin grants its window list only to a program whose
    # entry asks for it.
    local source
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
    mkdir -p "$HOME/.local/share/applications"
    sed "s|^Exec=.*|Exec=$build/bin/vantrel %u|" "$source/src/app/vantrel.desktop" \
        >"$HOME/.local/share/applications/vantrel.desktop"
    if [ -z "${DISPLAY:-}" ]; then
        # weston starts Xwayland on the first X client; the socket is there before.
        await 100 sh -c 'ls /tmp/.X11-unix/X*'
        DISPLAY=:$(basename "$(ls /tmp/.X11-unix/X* | head -n 1)" | tr -d X)
        export DISPLAY
    fi
    await 300 xdpyinfo || { echo "RESULT|$compositor|no Xwayland||||||"; return; }
    read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
    pointer=""
    start_pointer
    watch_activations >/dev/null 2>&1 || true

    # Placement, stacking and reserved space, with only the program's own windows open.
    settings
    start_program
    local dock="" platform placement="" above="" reserved="" reveal="" listed="" activated=""
    if await 600 dock_window "$program"; then
        platform="xcb (Xwayland)"
        # The layout pass runs once a second.
        sleep 5
        dock=$(dock_window "$program")
        read -r x y w h < <(geometry "$dock")
        placement="$((screen_h - y - h)) px above the bottom (25 set), x $x of $((screen_w - w))"
        xprop -id "$dock" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && above=yes || above=no
        local area
        area=$(xprop -root _NET_WORKAREA 2>/dev/null | grep -o '= .*' | tr -d '= ' | cut -d, -f1-4 || true)
        if [ -n "$area" ]; then
            IFS=, read -r _ _ _ area_h <<<"$area"
            reserved="$((screen_h - area_h)) px (work area $area)"
        else
            reserved="none (no _NET_WORKAREA)"
        fi
    else
        platform=$(grep -m1 -o 'runs on the platform "[^"]*"' "$HOME/vantrel.log" || echo "no dock on X")
    fi

    # A Wayland application, started after the dock: the dock prints each
    # list it shows ("Index: N, App: <id>, ...").
    weston-terminal --maximized >/dev/null 2>&1 &
    local terminal=$!
    if [ -n "$dock" ]; then
        if await 50 grep -q "App: $terminal_id," "$HOME/vantrel.log"; then
            listed=yes
        else
            listed=no
        fi
        activated=$(activation)
    fi
    stop_program

    # Reveal on hover over the Wayland window: the dock hides once the
    # pointer has crossed it and left it for the Wayland window, and comes
    # back when the pointer rests at the bottom edge.
    if [ -n "$dock" ]; then
        settings CustomDockRevealOnHover=true
        start_program
        if ! await 600 dock_window "$program"; then
            reveal="no dock"
        elif ! read -r x y w h < <(geometry "$(dock_window "$program")") ||
            ! pointer_to $((x + w / 2)) $((y + h / 2)); then
            reveal="n/a (no way to move the pointer)"
        else
            sleep 1
            # Away from the dock, wherever the compositor put it.
            if [ $((y + h / 2)) -gt $((screen_h / 2)) ]; then
                pointer_to $((screen_w / 2)) $((screen_h / 4))
            else
                pointer_to $((screen_w / 2)) $((screen_h * 3 / 4))
            fi
            if ! await 100 dock_hidden "$program"; then
                reveal="never hid"
            else
                pointer_to $((screen_w / 2)) $((screen_h - 1))
                if await 50 dock_window "$program"; then reveal=yes; else reveal=no; fi
            fi
        fi
        stop_program
    fi
    kill "$terminal" 2>/dev/null || true
    echo "RESULT|$compositor|$platform|$placement|$above|$reserved|$reveal|$listed|$activated"
}

if [ "${1:-}" = --probe ]; then
    build=$3
    probe "$2"
    # The compositor ends with its session.
    case $2 in
    sway) swaymsg exit ;;
    # KWin starts the probe detached: its process is the owner of its name on the session's bus.
    kwin) kill "$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.kde.KWin | awk '{print $2}')" ;;
    mutter) kill "$PPID" ;;
    esac
    exit 0
fi

# --- In the compositor's namespace, as root, then as the user ---------------

if [ "${1:-}" = --session ]; then
    compositor=$2 build=$3
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
    mkdir -m 700 /tmp/run /tmp/home && chown "$user" /tmp/run /tmp/home
    ip link set lo up
    cp "$0" /tmp/walk.sh
    printf '#!/bin/sh\nexec bash /tmp/walk.sh --probe %s %s\n' "$compositor" "$build" >/tmp/probe
    chmod 755 /tmp/walk.sh /tmp/probe
    probe=/tmp/probe
    case $compositor in
    sway)
        # The second Wayland window floats, so that the dock's tile keeps its width.
        printf 'output HEADLESS-1 resolution 1280x800\nxwayland force\n%s\nexec %s\n' \
            "for_window [app_id=\"$other_id\"] floating enable" "$probe" >/tmp/sway.conf
        command=(env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c /tmp/sway.conf) ;;
    kwin)
        # A copy without the file capability, which the namespace's bounding set would refuse.
        cp /usr/bin/kwin_wayland /tmp/kwin_wayland
        command=(/tmp/kwin_wayland --virtual --xwayland --width 1280 --height 800 /tmp/probe) ;;
    mutter)
        command=(mutter --wayland --headless --virtual-monitor 1280x800 -- /tmp/probe) ;;
    weston)
        command=(sh -c "weston --backend=headless-backend.so --xwayland --width=1280 --height=800 --socket=wayland-1 &
            for _ in \$(seq 100); do [ -e /tmp/run/wayland-1 ] && break; sleep 0.1; done
            WAYLAND_DISPLAY=wayland-1 $probe; kill \$!") ;;
    esac
    # The compositor's messages, where KWin writes what its scripts print.
    exec runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/run \
        XDG_SESSION_TYPE=wayland dbus-run-session -- "${command[@]}" 2>/tmp/compositor.log
fi

# --- The walk ----------------------------------------------------------------

[ "$(id -u)" -eq 0 ] || { echo "$(basename "$0"): run as root: it makes a user and namespaces" >&2; exit 1; }
build=$(cd "${1:-$top/build/test}" && pwd)
"$top/tools/install-deps.sh" --wayland
[ -x "$build/bin/vantrel" ] || { echo "no program at $build/bin/vantrel: build it first" >&2; exit 1; }
id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"

rows=()
for compositor in ${COMPOSITORS:-sway kwin mutter weston}; do
    echo "walking $compositor ..." >&2
    line=$(timeout 240 unshare --mount --net --fork -- bash "$0" --session "$compositor" "$build" 2>/dev/null |
        grep '^RESULT|' | tail -n 1 || true)
    rows+=("${line:-RESULT|$compositor|did not finish||||||}")
done

printf '\n| compositor | platform | dock placement | above | reserved | reveal over a Wayland window | Wayland app listed by the dock | activated from the dock |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for row in "${rows[@]}"; do
    IFS='|' read -r _ compositor platform placement above reserved reveal listed activated <<<"$row"
    printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$compositor" "$platform" "$placement" "$above" "$reserved" \
        "$reveal" "$listed" "$activated"
done

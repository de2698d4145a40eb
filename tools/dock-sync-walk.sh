#!/usr/bin/env bash
# Walks the com.apple.dock stand-in tools against a real Plank: the user's
# launchers, a folder and docklets; a restored dock file of another system;
# a reorder; an Apply after a change in Plank; rounds of pin, unpin and
# reorder with Plank running; rounds killed mid-sync. Prints what it finds.
# Everything runs in its own home, session bus and X display, and Plank is
# stopped at the end. A soak run to report, not a test for CI.
#
#   tools/dock-sync-walk.sh [rounds] [kill-rounds]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The home and its folders are set before the bus starts, so that what the
# bus starts (dconf's service) keeps its files there too.
if [ "${1:-}" != --inside ]; then
    home=$(mktemp -d)
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
    export XDG_RUNTIME_DIR=$home/run
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    exec "$top/tools/with-x11.sh" dbus-run-session -- "$0" --inside "$@"
fi
shift
rounds=${1:-100}
kill_rounds=${2:-200}
tools=${VANTREL_TOOLS:-$top/build/test/libexec/vantrel}
home=$HOME
plank_pid=""
stop_plank() {
    if [ -n "$plank_pid" ]; then
        kill "$plank_pid" 2>/dev/null || true
        wait "$plank_pid" 2>/dev/null || true
        plank_pid=""
    fi
}
trap 'stop_plank; rm -rf "$home"' EXIT
export ASAN_OPTIONS=detect_leaks=0
case "$home" in /tmp/*) ;; *) echo "refusing to run outside a temporary home" >&2; exit 1 ;; esac
mkdir -p "$XDG_DATA_HOME/applications" "$home/Downloads"
apps=$XDG_DATA_HOME/applications
launchers=$XDG_CONFIG_HOME/plank/dock1/launchers
dock=net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/dock1/
names=(Alpha Beta "Éditeur ünicode" Delta Epsilon Zeta Eta Theta)
for n in 1 2 3 4 5 6 7 8; do
    printf '[Desktop Entry]\nType=Application\nName=%s\nExec=true\n' "${names[$((n - 1))]}" >"$apps/app$n.desktop"
done

defaults() { "$tools/defaults" "$@"; }
dock_restart() { "$tools/killall" Dock; }
item() { printf '[PlankDockItemPreferences]\nLauncher=%s\n' "$2" >"$launchers/$1.dockitem"; }
tile() {
    printf '{"tile-data"={"file-label"="%s";"bundle-identifier"="%s.desktop";"file-data"={"_CFURLString"="file://%s/%s.desktop";};};}' \
        "$1" "$1" "$apps" "$1"
}
bus_apps() {
    gdbus call --session --dest net.launchpad.plank --object-path /net/launchpad/plank/dock1 \
        --method net.launchpad.plank.Items.GetPersistentApplications 2>/dev/null | grep -o 'app[0-9]*\.desktop' | tr '\n' ' '
}
domain_apps() {
    defaults read com.apple.dock persistent-apps 2>/dev/null | grep -o '"bundle-identifier" = "app[0-9]*\.desktop"' |
        grep -o 'app[0-9]*\.desktop' | tr '\n' ' ' || true
}
start_plank() {
    plank >/dev/null 2>&1 &
    plank_pid=$!
    for _ in $(seq 300); do
        [ -n "$(bus_apps)" ] && return 0
        sleep 0.1
    done
    echo "Plank did not come up" >&2
    exit 1
}
# Item files outside "dock-items", hidden leftovers, and launchers listed twice.
strays() {
    local listed
    listed=$(gsettings get "$dock" dock-items)
    local count=0
    for file in "$launchers"/*.dockitem "$launchers"/.vantrel-*; do
        [ -e "$file" ] || continue
        case "$listed" in *"'$(basename "$file")'"*) ;; *) count=$((count + 1)) ;; esac
    done
    echo "$count"
}
duplicates() { cat "$launchers"/*.dockitem 2>/dev/null | grep '^Launcher=' | sort | uniq -d | wc -l; }
others_intact() {
    local listed
    listed=$(gsettings get "$dock" dock-items)
    [[ "$listed" == *"'Downloads.dockitem'"*"'clock.dockitem'"* && "$listed" == *"'trash.dockitem'"* ]]
}

# The user's dock: apps, a folder and docklets.
mkdir -p "$launchers"
item app1 "file://$apps/app1.desktop"
item Downloads "file://$home/Downloads"
item clock docklet://clock
item app2 "file://$apps/app2.desktop"
item app3 "file://$apps/app3.desktop"
item trash docklet://trash
gsettings set "$dock" dock-items "['app1.dockitem', 'Downloads.dockitem', 'clock.dockitem', 'app2.dockitem', 'app3.dockitem', 'trash.dockitem']"
gsettings set "$dock" unhide-delay 300
start_plank
echo "Plank's items:       $(gsettings get "$dock" dock-items)"
echo "Plank's pinned apps: $(bus_apps)"
echo "domain read:         $(domain_apps)"

# A dotfiles restore of another system's dock file.
before=$(gsettings get "$dock" dock-items)
cp "$top/tests/items/fixtures/com.apple.dock.binary.plist" "$HOME/Library/Preferences/com.apple.dock.plist"
restore=$(dock_restart 2>&1 || true)
sleep 4
echo "restore said:        $restore"
[ "$(gsettings get "$dock" dock-items)" = "$before" ] && echo "restore: Plank's items unchanged" || echo "restore: ITEMS CHANGED: $(gsettings get "$dock" dock-items)"
echo "domain after a read: $(domain_apps)"

# A reorder.
defaults write com.apple.dock persistent-apps -array "$(tile app3)" "$(tile app1)" "$(tile app2)"
reorder=$(dock_restart 2>&1 || true)
sleep 4
echo "reorder said:        $reorder"
echo "Plank after reorder: $(bus_apps); domain: $(domain_apps)"

# An Apply after Plank's icon size changed: the pane reloads, so its line
# carries Plank's size; Hide/Show Delay on deletes autohide-delay.
gsettings set "$dock" icon-size 36
size=$(defaults read com.apple.dock tilesize)
defaults write com.apple.dock tilesize -float "$size"
defaults write com.apple.dock magnification -bool true
defaults delete com.apple.Dock autohide-delay || true
dock_restart
echo "after Apply:         icon-size $(gsettings get "$dock" icon-size), zoom $(gsettings get "$dock" zoom-enabled), unhide-delay $(gsettings get "$dock" unhide-delay)"

# Rounds of pin, unpin and reorder with Plank running.
equal=0 order_line=0 dup_rounds=0 other_lost=0 differ=0
for round in $(seq "$rounds"); do
    read -r -a current <<<"$(domain_apps)"
    list=("${current[@]%.desktop}")
    case $((RANDOM % 3)) in
    0) # pin one more
        for n in $(shuf -i 1-8); do
            [[ " ${list[*]} " == *" app$n "* ]] || { list+=("app$n"); break; }
        done ;;
    1) # unpin one
        [ ${#list[@]} -gt 1 ] && unset "list[$((RANDOM % ${#list[@]}))]" ;;
    2) # reorder
        mapfile -t list < <(printf '%s\n' "${list[@]}" | shuf) ;;
    esac
    args=()
    for app in "${list[@]}"; do args+=("$(tile "$app")"); done
    defaults write com.apple.dock persistent-apps -array "${args[@]}"
    said=$(dock_restart 2>&1 || true)
    [[ "$said" == *"own order"* ]] && order_line=$((order_line + 1))
    plank_list=$(bus_apps)
    sleep 3.5 # Plank writes its item list a few seconds after a change
    [ "$(duplicates)" -gt 0 ] && dup_rounds=$((dup_rounds + 1))
    others_intact || other_lost=$((other_lost + 1))
    if [ "$(domain_apps)" = "$(bus_apps)" ]; then equal=$((equal + 1)); else differ=$((differ + 1)); fi
    [ "$plank_list" = "$(bus_apps)" ] || echo "round $round: Plank's list moved on its own"
done
echo "running rounds: $rounds; domain equal to Plank after a read: $equal, differing: $differ;" \
    "order line: $order_line; rounds with a duplicate: $dup_rounds; folder or docklet lost: $other_lost"

# Rounds killed mid-sync, half with Plank stopped (the sync writes the
# files), half with it running; every round is checked after one clean read.
stray_rounds=0 dup_rounds=0 other_lost=0 killed=0
for round in $(seq "$kill_rounds"); do
    if [ "$round" -eq $((kill_rounds / 2 + 1)) ]; then start_plank; fi
    if [ "$round" -eq 1 ]; then stop_plank; fi
    read -r -a current <<<"$(domain_apps)"
    list=("${current[@]%.desktop}")
    if [ $((RANDOM % 2)) -eq 0 ] && [ ${#list[@]} -gt 1 ]; then
        unset "list[$((RANDOM % ${#list[@]}))]"
    else
        for n in $(shuf -i 1-8); do [[ " ${list[*]} " == *" app$n "* ]] || { list+=("app$n"); break; }; done
    fi
    mapfile -t list < <(printf '%s\n' "${list[@]}" | shuf)
    args=()
    for app in "${list[@]}"; do args+=("$(tile "$app")"); done
    defaults write com.apple.dock persistent-apps -array "${args[@]}"
    "$tools/killall" Dock >/dev/null 2>&1 &
    victim=$!
    sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
    kill -KILL "$victim" 2>/dev/null && killed=$((killed + 1))
    wait "$victim" 2>/dev/null || true
    domain_apps >/dev/null
    [ -n "$plank_pid" ] && sleep 3.5
    [ "$(strays)" -gt 0 ] && { stray_rounds=$((stray_rounds + 1)); ls -a "$launchers"; gsettings get "$dock" dock-items; }
    [ "$(duplicates)" -gt 0 ] && dup_rounds=$((dup_rounds + 1))
    others_intact || other_lost=$((other_lost + 1))
done
echo "kill rounds: $kill_rounds, killed mid-run: $killed; rounds with a stray item file: $stray_rounds;" \
    "with a duplicate: $dup_rounds; folder or docklet lost: $other_lost"
stop_plank

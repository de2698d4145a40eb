#!/usr/bin/env bash
# The dock at rest, side by side with Plank in one X server (Xvfb, openbox,
# xcompmgr). For four cases (the default dock, reveal on hover, the analogue
# clock, and 60 pinned applications with 20 xterms open) it measures over an
# idle stretch each dock's CPU, context switches (wake-ups) and resident
# memory, and the resident memory again 5 s after the program's main window
# is closed as a user closes it (Ctrl+Q in it; Plank has no such window, its
# column repeats its figure). Each case then runs again with each dock talking
# to the server through its own xtrace, which counts over an idle stretch of
# that run the X requests, the bytes they carry and the round trips (requests
# that wait for a reply): a trace slows what it watches, so CPU and context
# switches come from the run without it. Plank's dock shows a clock docklet,
# as ours shows its clock. A fifth case, the onboarding, leaves our first-run
# window open, untouched (Plank has none). Then the CPU of a pointer sweep
# over each dock's icons (Plank's zoom on), the time from start to the first
# mapped dock window, and the cost of opening the main window beside Plank's
# preferences window: the CPU the running program and the children it waits
# for spend in the 5 s after the request, and the time until the window is
# mapped. It prints one table with the ratios.
#
# Plank at rest is either silent or awake (a tenth of a percent of a core and
# several context switches a second) from one start to the next. Each of its
# runs is put down as one or the other by its context switches, and its
# figures are shown for each, each with its ratio, so that like is compared
# with like.
#
# Context switches and the CPU time of an idle stretch are counted per thread
# by perf stat where it counts (threads that end during the stretch, a thread
# pool's, say, included; CPU to the microsecond), else from /proc for the
# threads alive at the stretch's end (CPU from the scheduler's nanosecond counts).
#
# The bench's X server and the two proxies take three display numbers of
# their own from :300 up, far above those the tests' servers take (the first
# free ones), held by lock files as X servers hold theirs, so that another
# bench run beside it takes others.
#
#   bench/dock-idle.sh [build-dir]     (default: build/release, built with the release preset)
#
# SETTLE_SECONDS (40), IDLE_SECONDS (60), RUNS (3, medians and the spread
# are printed) and CASES ("default reveal analog crowded onboarding") shorten
# or narrow a run; OPEN=0 leaves out the hover sweep, start-up and opening.
# A settle shorter than 30 s counts the start-up's idle pool threads ending.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
settle_seconds="${SETTLE_SECONDS:-40}"
idle_seconds="${IDLE_SECONDS:-60}"
runs="${RUNS:-3}"
cases="${CASES:-default reveal analog crowded onboarding}"
open_measures="${OPEN:-1}"

if [[ -z "${VANTREL_BENCH_DISPLAY:-}" ]]; then
    # The peer and the measuring tools are the bench's own: installed here only.
    missing=()
    for package in plank xtrace xdotool xterm dbus xvfb openbox xcompmgr x11-utils x11-apps linux-perf; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        sudo=""
        [[ "$(id -u)" -ne 0 ]] && sudo="sudo"
        $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
            --no-install-recommends "${missing[@]}"
    fi
    if [[ $# -eq 0 ]]; then
        (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target vantrel >/dev/null)
    fi

    # A display number is free where no server answers and no running process
    # holds its lock file; a lock left by one that ended is cleared, as an X
    # server clears it.
    display_free() {
        local lock="/tmp/.X$1-lock" holder=""
        xdpyinfo -display ":$1" >/dev/null 2>&1 && return 1
        [[ -e "$lock" ]] || return 0
        read -r holder <"$lock" 2>/dev/null || true
        [[ "$holder" =~ ^[0-9]+$ ]] && kill -0 "$holder" 2>/dev/null && return 1
        rm -f "$lock"
    }
    # Holds a display number as an X server does: a lock file with the pid of
    # the process that keeps the run's server, made only where none is. This
    # process goes on as tools/with-x11.sh; Xvfb started with -displayfd
    # neither makes nor heeds such a file.
    claim_display() {
        (set -o noclobber && printf '%10d\n' "$$" >"/tmp/.X$1-lock") 2>/dev/null
    }
    # Three free numbers in a row: the server on the first, the proxies on the others.
    first=""
    for ((candidate = 300; candidate < 600; candidate += 3)); do
        claimed=()
        for number in "$candidate" $((candidate + 1)) $((candidate + 2)); do
            display_free "$number" && claim_display "$number" || break
            claimed+=("$number")
        done
        if ((${#claimed[@]} == 3)); then
            first="$candidate"
            break
        else
            for number in "${claimed[@]}"; do
                rm -f "/tmp/.X$number-lock"
            done
        fi
    done
    if [[ -z "$first" ]]; then
        echo "No three free display numbers from :300 to :599." >&2
        exit 1
    fi
    VANTREL_BENCH_DISPLAY="$first" XVFB_DISPLAY=":$first" exec "$root/tools/with-x11.sh" \
        dbus-run-session -- bash "$0" "$build"
fi

real_display="$DISPLAY"
# The proxies' displays, whose lock files the bench made, with its server's, before it started it.
vantrel_display=":$((VANTREL_BENCH_DISPLAY + 1))"
plank_display=":$((VANTREL_BENCH_DISPLAY + 2))"
work="$(mktemp -d)"
pids=()

# Whether a process still runs. A zombie has ended: a dock started in a command
# substitution is no child of this shell, and its zombie stays until whoever
# adopted it reaps it, so neither `kill -0` nor /proc/<pid> alone tells.
running() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat="${stat##*) }"
    [[ "${stat%% *}" != [ZX] ]]
}

# Ends processes and waits until they are gone, so that the next run starts on
# a quiet server: SIGTERM, then SIGKILL for those still there after 5 s.
stop_processes() {
    local pid signal deadline
    # With no pid, `wait` would wait for every child.
    (($#)) || return 0
    for signal in TERM KILL; do
        deadline=$(($(date +%s%N) + 5000000000))
        for pid in "$@"; do
            running "$pid" && kill -"$signal" "$pid" 2>/dev/null || true
        done
        for pid in "$@"; do
            while running "$pid" && (($(date +%s%N) < deadline)); do
                sleep 0.02
            done
        done
    done
    # Those that are this shell's children are reaped.
    wait "$@" 2>/dev/null || true
}

cleanup() {
    stop_processes "${pids[@]}"
    rm -rf "$work"
    local display
    for display in "$vantrel_display" "$plank_display"; do
        rm -f "/tmp/.X11-unix/X${display#:}"
    done
    rm -f "/tmp/.X${real_display#:}-lock" "/tmp/.X${vantrel_display#:}-lock" "/tmp/.X${plank_display#:}-lock"
}
trap cleanup EXIT


# --- set-ups ---------------------------------------------------------------

# Applications to pin: `count` desktop entries of a program that does nothing.
make_applications() {
    local folder="$1" count="$2" i
    mkdir -p "$folder"
    for ((i = 1; i <= count; i++)); do
        printf '[Desktop Entry]\nType=Application\nName=Bench %02d\nExec=true\nIcon=utilities-terminal\n' "$i" \
            >"$folder/bench-$i.desktop"
    done
}

# The file manager's desktop entry, or a stand-in in the user's folder where
# none is installed: a pinned entry whose file is missing keeps its icon
# reading and reporting that every 10 s, which is not the resting dock measured.
files_entry() {
    local home="$1" entry=/usr/share/applications/org.gnome.Nautilus.desktop
    if [[ ! -f "$entry" ]]; then
        entry="$home/.local/share/applications/org.gnome.Nautilus.desktop"
        mkdir -p "${entry%/*}"
        printf '[Desktop Entry]\nType=Application\nName=Files\nExec=true\nIcon=system-file-manager\n' >"$entry"
    fi
    echo "$entry"
}

# Our dock's user: custom dock on, the case's settings, and the pinned entries.
vantrel_home() {
    local home="$1" case="$2" pinned="[" i
    mkdir -p "$home/.config/Vantrel" "$home/.local/share/applications"
    # A runtime folder of each run's own, private as Qt requires: else its socket goes to one shared by every run.
    mkdir -p -m 700 "$home/runtime"
    if [[ "$case" == crowded ]]; then
        make_applications "$home/.local/share/applications" 60
        for ((i = 1; i <= 60; i++)); do
            pinned+=$(printf '{\\"id\\":\\"6F1C0E52-4D7E-4A8E-9A57-%012d\\",\\"name\\":\\"Bench %02d\\",\\"bundleIdentifier\\":\\"bench-%d\\",\\"filePath\\":\\"%s\\"},' \
                "$i" "$i" "$i" "$home/.local/share/applications/bench-$i.desktop")
        done
    else
        pinned+="{\\\"id\\\":\\\"6F1C0E52-4D7E-4A8E-9A57-0A5C1A0B3D01\\\",\\\"name\\\":\\\"Files\\\",\\\"bundleIdentifier\\\":\\\"org.gnome.Nautilus\\\",\\\"filePath\\\":\\\"$(files_entry "$home")\\\"},"
        pinned+='{\"id\":\"6F1C0E52-4D7E-4A8E-9A57-0A5C1A0B3D02\",\"name\":\"XTerm\",\"bundleIdentifier\":\"debian-xterm\",\"filePath\":\"/usr/share/applications/debian-xterm.desktop\"},'
        pinned+='{\"id\":\"6F1C0E52-4D7E-4A8E-9A57-0A5C1A0B3D03\",\"name\":\"UXTerm\",\"bundleIdentifier\":\"debian-uxterm\",\"filePath\":\"/usr/share/applications/debian-uxterm.desktop\"},'
    fi
    pinned="${pinned%,}]"
    {
        echo "[General]"
        if [[ "$case" == onboarding ]]; then
            echo "FinishedSetup=false"
        else
            echo "FinishedSetup=true"
        fi
        echo "CustomDock=true"
        [[ "$case" == reveal ]] && echo "CustomDockRevealOnHover=true"
        [[ "$case" == analog ]] && echo "CustomDockClockStyle=analog"
        echo "includedApps=\"@ByteArray($pinned)\""
    } >"$home/.config/Vantrel/Vantrel.conf"
}

# Plank's user: its dock at the top, so the two docks do not overlap; hiding
# when the case reveals on hover; the same pinned applications.
plank_home() {
    local home="$1" case="$2" launchers i hide="none"
    launchers="$home/.config/plank/dock1/launchers"
    mkdir -p "$launchers" "$home/.config/glib-2.0/settings"
    if [[ "$case" == crowded ]]; then
        make_applications "$home/.local/share/applications" 60
        for ((i = 1; i <= 60; i++)); do
            printf '[PlankDockItemPreferences]\nLauncher=file://%s\n' "$home/.local/share/applications/bench-$i.desktop" \
                >"$launchers/bench-$i.dockitem"
        done
    else
        for entry in "$(files_entry "$home")" /usr/share/applications/debian-{xterm,uxterm}.desktop; do
            printf '[PlankDockItemPreferences]\nLauncher=file://%s\n' "$entry" >"$launchers/$(basename "$entry" .desktop).dockitem"
        done
    fi
    # Our dock shows its clock in every case.
    printf '[PlankDockItemPreferences]\nLauncher=docklet://clock\n' >"$launchers/clock.dockitem"
    # Plank shows a docklet only when its dock's item list names it.
    local items="'clock.dockitem'" file
    for file in "$launchers"/*.dockitem; do
        [[ "$file" == */clock.dockitem ]] || items+=", '$(basename "$file")'"
    done
    [[ "$case" == reveal ]] && hide="auto"
    {
        printf '[net/launchpad/plank/docks/dock1]\nposition=%s\nhide-mode=%s\ndock-items=[%s]\n' "'top'" "'$hide'" "$items"
        [[ "$case" == sweep ]] && printf 'zoom-enabled=true\n'
    } >"$home/.config/glib-2.0/settings/keyfile"
    return 0
}

# Further arguments go to the program: a second start hands them to the first.
start_vantrel() {
    local home="$1" display="$2"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/runtime" \
        DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bin/vantrel" "${@:3}" >>"$home/output.log" 2>&1 &
    echo $!
}

start_plank() {
    local home="$1" display="$2"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" GSETTINGS_BACKEND=keyfile \
        DISPLAY="$display" plank "${@:3}" >>"$home/output.log" 2>&1 &
    echo $!
}

# A proxy display whose traffic xtrace writes, one line a message, each with
# the time it passed. The display's number is the bench's own: a socket an
# earlier proxy left there goes first, and the proxy is ready once a client
# is answered through it.
start_xtrace() {
    local display="$1" log="$2"
    rm -f "/tmp/.X11-unix/X${display#:}"
    xtrace --nocopyauthentication --display "$real_display" --fakedisplay "$display" --keeprunning --timestamps \
        --outfile "$log" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do
        xprop -display "$display" -root -len 0 _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "xtrace did not answer on display $display" >&2
    exit 1
}

# The process's dock window: its widest shown window that is wide and thin.
dock_window() {
    local pid="$1" id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        if ((WIDTH > 2 * HEIGHT && HEIGHT < 200)); then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The process's main window: its shown window of normal type (or of the type given).
main_window() {
    local pid="$1" type="${2:-NORMAL}" id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_$type\$"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Closes a window as its user would: Ctrl+Q with the window active.
close_window() {
    local window="$1"
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+q
}

# The painted part of a window (at least a quarter opaque), in root
# coordinates: "x y width height". A dock window may be far larger than the
# dock it shows.
painted_box() {
    local window="$1" X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xwd -silent -id "$window" | perl -e '
        binmode STDIN;
        local $/;
        my $dump = <STDIN>;
        my ($header, $width, $height, $order, $bits, $stride, $colours) = (unpack("N25", $dump))[0, 4, 5, 7, 11, 12, 19];
        if ($bits != 32) { print "0 0 $width $height\n"; exit; }
        my $start = $header + 12 * $colours;
        my $alpha = $order ? 0 : 3;
        my ($left, $top, $right, $bottom) = ($width, $height, -1, -1);
        for my $y (0 .. $height - 1) {
            for my $x (0 .. $width - 1) {
                next if ord(substr($dump, $start + $y * $stride + 4 * $x + $alpha, 1)) < 64;
                $left = $x if $x < $left;
                $right = $x if $x > $right;
                $top = $y if $y < $top;
                $bottom = $y if $y > $bottom;
            }
        }
        if ($right < 0) { print "0 0 $width $height\n"; exit; }
        printf "%d %d %d %d\n", $left, $top, $right - $left + 1, $bottom - $top + 1;
    ' | awk -v x="$X" -v y="$Y" '{ print x + $1, y + $2, $3, $4 }'
}

# A dock started for `home`: its first window, or what it printed if it ended first.
wait_for_dock() {
    local pid="$1" home="$2"
    for _ in $(seq 1500); do
        dock_window "$pid" >/dev/null && return 0
        sleep 0.01
    done
    if running "$pid"; then
        echo "No dock window of process $pid ($home) within 15 s." >&2
    else
        echo "Process $pid ($home) ended before showing a dock window. Its last output:" >&2
        tail -n 20 "$home/output.log" >&2
    fi
    return 1
}

# --- measures ------------------------------------------------------------

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# With the children it waited for (the shells and tools it runs).
cpu_ticks_with_children() { awk '{print $14 + $15 + $16 + $17}' "/proc/$1/stat"; }
# perf stat counts every thread's switches, those of threads that end included.
perf_can_count() { perf stat -e context-switches -x, -p "$1" -- sleep 0.1 >/dev/null 2>&1; }
# Each thread's context switches and time on a CPU in nanoseconds, "thread count ns" a line.
thread_switches() {
    local task ns
    for task in /proc/"$1"/task/*; do
        { read -r ns _ <"$task/schedstat"; } 2>/dev/null || continue
        awk -v tid="${task##*/}" -v ns="$ns" \
            '/^(voluntary|nonvoluntary)_ctxt_switches/ { sum += $2 } END { print tid, sum + 0, ns }' \
            "$task/status" 2>/dev/null || true
    done
}
# "switches nanoseconds" of one stretch, from the /proc samples at its ends and perf stat's count of
# each thread (--per-thread, maybe empty). perf's count of a thread holds where it counted, those of
# threads that ended during the stretch included. Some kernels leave a thread perf attached to
# uncounted ("<not counted>"): such a thread, and one started after perf attached, counts its own
# increase between the samples, or all of its own when it is new.
stretch_counts() {
    awk -v perf="$1" -v before="$2" -v after="$3" '
        FILENAME == before { cs0[$1] = $2; ns0[$1] = $3; next }
        FILENAME == after { cs1[$1] = $2; ns1[$1] = $3; next }
        FILENAME == perf {
            n = split($0, field, ",")
            if (n < 4 || field[1] !~ /-[0-9]+$/ || field[2] !~ /^[0-9.]+$/) next
            tid = field[1]; sub(/.*-/, "", tid)
            if (field[4] == "context-switches") cs[tid] = field[2]
            if (field[4] == "task-clock") ns[tid] = field[2] * 1e6
        }
        END {
            for (tid in cs1) {
                if (!(tid in cs)) cs[tid] = cs1[tid] - (tid in cs0 ? cs0[tid] : 0)
                if (!(tid in ns)) ns[tid] = ns1[tid] - (tid in ns0 ? ns0[tid] : 0)
            }
            for (tid in cs) switches += cs[tid]
            for (tid in ns) nanoseconds += ns[tid]
            printf "%d %d\n", switches, nanoseconds
        }' "$2" "$3" "$1"
}
# What a trace holds from second $2 to second $3 (of the epoch): "requests
# bytes round-trips". A request's line gives its length in bytes; a request
# that waits for an answer is one the server replies to. xtrace's other lines
# (warnings, events, errors) count for nothing.
trace_counts() {
    awk -v from="$2" -v to="$3" '
        $1 < from || $1 >= to { next }
        { line = $0; sub(/^[0-9.]+ /, "", line) }
        line ~ /^[0-9]+:<:[0-9a-f]+: *[0-9]+: / { split(line, field, ":"); requests++; bytes += field[4]; next }
        line ~ /^[0-9]+:>:[0-9a-f]+: *[0-9]+: Reply/ { replies++ }
        END { printf "%d %d %d\n", requests, bytes, replies }' "$1"
}
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
per_second() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.2f", n / s }'; }
# Plank's state in a run, by its context switches a second: silent, or awake.
plank_mode() { awk -v cs="$1" 'BEGIN { print (cs < 1 ? "silent" : "awake") }'; }

ticks_per_second=$(getconf CLK_TCK)
declare -A result

# One idle stretch of both docks in one case, each on the server itself
# (pass "plain") or through its own xtrace ("traced"). Appends "case dock
# measure value" lines to $work/samples, Plank's with its mode in that run
# after them: from the plain pass CPU, context switches and memory, from the
# traced one X requests, their bytes and round trips.
measure_case() {
    local case="$1" run="$2" pass="$3" xterms=()
    local vhome="$work/vantrel-$case-$run-$pass" phome="$work/plank-$case-$run-$pass"
    vantrel_home "$vhome" "$case"
    plank_home "$phome" "$case"
    if [[ "$case" == crowded ]]; then
        for ((i = 0; i < 20; i++)); do
            DISPLAY="$real_display" xterm -geometry 60x10+$((i * 20))+$((i * 15)) &
            xterms+=($!)
        done
        sleep 2
    fi
    local vlog="$work/vantrel-$case-$run.xtrace" plog="$work/plank-$case-$run.xtrace"
    local vdisplay="$real_display" pdisplay="$real_display"
    if [[ "$pass" == traced ]]; then
        start_xtrace "$vantrel_display" "$vlog"
        start_xtrace "$plank_display" "$plog"
        vdisplay="$vantrel_display"
        pdisplay="$plank_display"
    fi
    local vantrel plank
    vantrel=$(start_vantrel "$vhome" "$vdisplay")
    plank=$(start_plank "$phome" "$pdisplay")
    pids+=("$vantrel" "$plank")
    wait_for_dock "$vantrel" "$vhome"
    wait_for_dock "$plank" "$phome"
    sleep "$settle_seconds"

    local name pid use_perf=0 counters=() started ended
    [[ "$pass" == plain ]] && perf_can_count "$vantrel" && perf_can_count "$plank" && use_perf=1
    for name in vantrel plank; do
        pid=${!name}
        thread_switches "$pid" >"$work/$name.switches"
        rm -f "$work/$name.perf"
        if ((use_perf)); then
            perf stat --per-thread -e context-switches,task-clock -x, -o "$work/$name.perf" -p "$pid" \
                -- sleep "$idle_seconds" 2>/dev/null &
            counters+=($!)
        fi
    done
    started=$EPOCHREALTIME
    sleep "$idle_seconds"
    ended=$EPOCHREALTIME
    ((${#counters[@]} == 0)) || wait "${counters[@]}" 2>/dev/null || true
    local -A mode
    for name in vantrel plank; do
        pid=${!name}
        local switches cpu
        thread_switches "$pid" >"$work/$name.switches-after"
        touch "$work/$name.perf"
        read -r switches cpu < <(stretch_counts "$work/$name.perf" "$work/$name.switches" "$work/$name.switches-after")
        switches=$(per_second "$switches" "$idle_seconds")
        [[ "$name" == plank ]] && mode[$name]=$(plank_mode "$switches")
        [[ "$pass" == plain ]] || continue
        {
            echo "$case $name cpu $(awk -v ns="$cpu" -v s="$idle_seconds" 'BEGIN { printf "%.3f", ns / 1e7 / s }') ${mode[$name]:-}"
            echo "$case $name cs $switches ${mode[$name]:-}"
            echo "$case $name rss $(rss_kb "$pid") ${mode[$name]:-}"
        } >>"$work/samples"
    done
    if [[ "$pass" == plain ]]; then
        local window
        if window=$(main_window "$vantrel"); then
            close_window "$window"
            sleep 5
            echo "$case vantrel closed $(rss_kb "$vantrel")" >>"$work/samples"
        else
            echo "No main window of process $vantrel to close." >&2
        fi
        echo "$case plank closed $(rss_kb "$plank") ${mode[plank]}" >>"$work/samples"
    fi
    # The docks first, while their X connections still stand.
    stop_processes "$vantrel" "$plank" "${xterms[@]}"
    stop_processes "${pids[@]}"
    pids=()
    if [[ "$pass" == traced ]]; then
        local requests bytes trips
        for name in vantrel plank; do
            local log="$work/$name-$case-$run.xtrace"
            read -r requests bytes trips < <(trace_counts "$log" "$started" "$ended")
            local seconds
            seconds=$(awk -v a="$started" -v b="$ended" 'BEGIN { print b - a }')
            {
                echo "$case $name req $(per_second "$requests" "$seconds") ${mode[$name]:-}"
                echo "$case $name bytes $(per_second "$((bytes / 1000))" "$seconds") ${mode[$name]:-}"
                echo "$case $name trip $(per_second "$trips" "$seconds") ${mode[$name]:-}"
            } >>"$work/samples"
        done
        rm -f "$vlog" "$plog"
    fi
}

# CPU of one dock while the pointer sweeps ten times across its icons, along
# the middle of what the dock paints, from one end to the other.
sweep() {
    local pid="$1" x y width height before started
    read -r x y width height < <(painted_box "$(dock_window "$pid")")
    y=$((y + height / 2))
    before=$(cpu_ticks "$pid")
    started=$(date +%s%N)
    for ((pass = 0; pass < 10; pass++)); do
        for ((step = 0; step <= 50; step++)); do
            if ((pass % 2)); then
                xdotool mousemove $((x + width - width * step / 50)) "$y"
            else
                xdotool mousemove $((x + width * step / 50)) "$y"
            fi
            sleep 0.02
        done
    done
    awk -v t=$(($(cpu_ticks "$pid") - before)) -v hz="$ticks_per_second" -v ns=$(($(date +%s%N) - started)) \
        'BEGIN { printf "%.3f", 100 * t / hz / (ns / 1e9) }'
    xdotool mousemove 700 450
}

# Opens a program's window by a second start, which hands the request to the
# running program `pid`; records the CPU that program and the children it
# waits for spend in the 5 s after, and the time until the window is mapped.
open_window() {
    local name="$1" pid="$2" before started shown="" helper
    shift 2
    before=$(cpu_ticks_with_children "$pid")
    started=$(date +%s%N)
    helper=$("$@")
    pids+=("$helper")
    for _ in $(seq 1000); do
        if main_window "$pid" >/dev/null || main_window "$pid" DIALOG >/dev/null; then
            shown=$((($(date +%s%N) - started) / 1000000))
            break
        fi
        sleep 0.005
    done
    local left=$((5000 - ($(date +%s%N) - started) / 1000000))
    ((left > 0)) && sleep "$(awk -v ms="$left" 'BEGIN { printf "%.3f", ms / 1000 }')"
    [[ -n "$shown" ]] && echo "open $name ms $shown" >>"$work/samples"
    echo "open $name cpu-ms $(awk -v t=$(($(cpu_ticks_with_children "$pid") - before)) -v hz="$ticks_per_second" \
        'BEGIN { printf "%.0f", 1000 * t / hz }')" >>"$work/samples"
}

measure_sweep_and_startup() {
    local run="$1" vhome="$work/vantrel-sweep-$run" phome="$work/plank-sweep-$run" vantrel plank started
    vantrel_home "$vhome" default
    plank_home "$phome" sweep
    started=$(date +%s%N)
    vantrel=$(start_vantrel "$vhome" "$real_display")
    pids+=("$vantrel")
    wait_for_dock "$vantrel" "$vhome"
    echo "startup vantrel ms $((($(date +%s%N) - started) / 1000000))" >>"$work/samples"
    started=$(date +%s%N)
    plank=$(start_plank "$phome" "$real_display")
    pids+=("$plank")
    wait_for_dock "$plank" "$phome"
    echo "startup plank ms $((($(date +%s%N) - started) / 1000000))" >>"$work/samples"
    sleep "$settle_seconds"
    echo "sweep vantrel cpu $(sweep "$vantrel")" >>"$work/samples"
    echo "sweep plank cpu $(sweep "$plank")" >>"$work/samples"

    # Our main window opened at start: closed, it is opened again through the
    # program's URL, as Plank's preferences through its own option.
    local window
    if window=$(main_window "$vantrel"); then
        close_window "$window"
    fi
    sleep 5
    open_window vantrel "$vantrel" start_vantrel "$vhome" "$real_display" "vantrel://App"
    open_window plank "$plank" start_plank "$phome" "$real_display" --preferences
    stop_processes "${pids[@]}"
    pids=()
}

# Each dock started once beforehand: the first start in a session also starts
# the session's services and fills the caches, which no later case pays.
warm_up() {
    local vantrel plank
    vantrel_home "$work/vantrel-warm-up" default
    plank_home "$work/plank-warm-up" default
    vantrel=$(start_vantrel "$work/vantrel-warm-up" "$real_display")
    plank=$(start_plank "$work/plank-warm-up" "$real_display")
    wait_for_dock "$vantrel" "$work/vantrel-warm-up" || true
    wait_for_dock "$plank" "$work/plank-warm-up" || true
    sleep 5
    stop_processes "$vantrel" "$plank"
}
warm_up

for ((run = 1; run <= runs; run++)); do
    for case in $cases; do
        for pass in plain traced; do
            echo "run $run/$runs: $case, $pass" >&2
            measure_case "$case" "$run" "$pass"
        done
    done
    if ((open_measures)); then
        echo "run $run/$runs: hover sweep, start-up and opening" >&2
        measure_sweep_and_startup "$run"
    fi
done

# --- the table -----------------------------------------------------------

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The figures of one dock's measure in one case, of Plank's runs in one mode where a mode is given.
figures() {
    awk -v c="$1" -v n="$2" -v m="$3" -v mode="${4:-}" '$1 == c && $2 == n && $3 == m && (mode == "" || $5 == mode) { print $4 }' \
        "$work/samples"
}
value() { figures "$@" | median; }
# The lowest and highest of the runs.
spread() { figures "$@" | sort -g | awk 'NR == 1 { low = $1 } { high = $1 } END { if (NR) print low "–" high; else print "-" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f×", a / b; else if (a == 0) print "="; else print "∞" }'; }
# Plank's median in one mode with its number of runs and our ratio to it: "0.104 (1) 0.20×".
plank_cell() {
    local case="$1" key="$2" mode="$3" ours="$4" count
    count=$(figures "$case" plank "$key" "$mode" | wc -l)
    if ((count == 0)); then
        echo "-"
        return
    fi
    local theirs
    theirs=$(value "$case" plank "$key" "$mode")
    echo "$theirs ($count) $(ratio "$ours" "$theirs")"
}
idle_row() {
    local case="$1" key="$2" label="$3" v
    v=$(value "$case" vantrel "$key")
    printf '%-10s %-28s %10s %-17s  %-24s %s\n' "$case" "$label" "$v" "$(spread "$case" vantrel "$key")" \
        "$(plank_cell "$case" "$key" silent "$v")" "$(plank_cell "$case" "$key" awake "$v")"
}
row() {
    local case="$1" key="$2" label="$3" v p
    v=$(value "$case" vantrel "$key")
    p=$(value "$case" plank "$key")
    printf '%-10s %-28s %10s %-17s  %10s %8s   %s\n' "$case" "$label" "$v" "$(spread "$case" vantrel "$key")" \
        "$p" "$(ratio "$v" "$p")" "$(spread "$case" plank "$key")"
}

echo
echo "Medians of $runs run(s) with the lowest and highest: ${idle_seconds} s idle after ${settle_seconds} s, each"
echo "case once on the server and once through xtrace; Vantrel ($build) beside Plank."
echo "Plank's runs by its mode (silent or awake), each with its number of runs and our ratio to it."
echo "For onboarding, Plank's column is its dock at rest."
printf '%-10s %-28s %10s %-17s  %-24s %s\n' case measure Vantrel "Vantrel runs" "Plank silent (runs) ratio" \
    "Plank awake (runs) ratio"
for case in $cases; do
    for measure in "cpu:CPU % of one core" "cs:context switches/s" "req:X requests/s (traced)" \
        "bytes:X request kB/s (traced)" "trip:X round trips/s (traced)" "rss:RSS kB" \
        "closed:RSS kB, main window closed"; do
        idle_row "$case" "${measure%%:*}" "${measure#*:}"
    done
done
if ((open_measures)); then
    echo
    printf '%-10s %-28s %10s %-17s  %10s %8s   %s\n' case measure Vantrel "Vantrel runs" Plank ratio "Plank runs"
    row sweep cpu "CPU % of one core"
    row startup ms "ms to the dock window"
    row open ms "ms to the window shown"
    row open cpu-ms "CPU ms to open, children too"
fi

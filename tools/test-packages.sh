#!/usr/bin/env bash
# Builds the Debian packages with dpkg-buildpackage (tools/build-packages.sh)
# and tries them as a Debian developer and an administrator would: lintian on
# the .changes, the source package's fields, the licence, a second build of
# the same bytes, the maintainer scripts, an upgrade from the earlier
# one-package release with its data, the desktop entry and the AppStream
# metainfo, `vantrel --version` with no display, the service's units run as
# their own user from their own settings, and a purge. The packages are
# installed into this machine (as root, or through sudo) and purged again;
# systemd need not be running.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --package

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
fail() { echo "packages: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
for package in vantrel vantrel-service; do
    installed "$package" && fail "$package is installed already; the check would purge it"
done

work=$(mktemp -d)
services=()
state=""
cleanup() {
    for pid in "${services[@]}"; do
        $sudo kill "$pid" 2>/dev/null || true
    done
    for package in vantrel-service vantrel; do
        if dpkg-query -W "$package" >/dev/null 2>&1; then
            $sudo dpkg --purge "$package" >/dev/null || true
        fi
    done
    $sudo rm -f /etc/default/vantrel-service-8081
    [ -n "$state" ] && $sudo rm -rf "$state" "$state-8081"
    rm -rf "$work"
}
trap cleanup EXIT

# The licence: GPL-3.0-or-later, stated alike in every place that names it,
# and in no source file's header (the project keeps none).
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
grep -qx 'License: GPL-3+' debian/copyright || fail "debian/copyright does not grant the GPL-3+"
grep -q '<project_license>GPL-3.0-or-later</project_license>' resources/app.vantrel.Vantrel.metainfo.xml ||
    fail "the metainfo names no project licence"
grep -q 'GPL-3.0-or-later' README.md || fail "README.md says nothing of the licence"
if git grep -l 'SPDX-License-Identifier' -- ':!tools/test-packages.sh'; then
    fail "the files above carry SPDX lines, which the project keeps nowhere"
fi

# The source package as debhelper builds it, and packages made one way only.
grep -qx ' debhelper-compat (= 13),' debian/control || fail "the source does not build with debhelper-compat 13"
grep -qx 'Standards-Version: 4.6.2' debian/control || fail "Standards-Version is not bookworm's 4.6.2"
grep -qx 'Rules-Requires-Root: no' debian/control || fail "the build needs root"
grep -qx '3.0 (quilt)' debian/source/format || fail "the source format is not 3.0 (quilt)"
grep -q 'hardening=+all' debian/rules || fail "debian/rules takes not every hardening flag"
if grep -rn -i 'cpack' CMakeLists.txt packaging README.md; then
    fail "CPack is still named above"
fi

out=$(tools/build-packages.sh) || fail "the packages did not build"
changes=$(echo "$out"/vantrel_*_amd64.changes)
program_deb=$(echo "$out"/vantrel_*_amd64.deb)
service_deb=$(echo "$out"/vantrel-service_*_amd64.deb)
[ -f "$changes" ] && [ -f "$program_deb" ] && [ -f "$service_deb" ] ||
    fail "dpkg-buildpackage made no vantrel and vantrel-service packages"
grep -q '\.dsc$' "$changes" || fail "the .changes holds no source package"
version=$(dpkg-deb -f "$service_deb" Version)

# Every error and warning fails, pedantic ones too, unless an override says
# why it stands.
lintian --fail-on error,warning,pedantic --pedantic "$changes" || fail "lintian found the faults above"

# Two builds of one tree give the same packages: no time, path or compiler
# note of the build in them.
mkdir "$work/first"
cp "$program_deb" "$service_deb" "$changes" "${changes%.changes}.buildinfo" "$work/first/"
tree="$out/vantrel-${version%-*}"
(cd "$tree" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}" dpkg-buildpackage -us -uc -b) \
    >"$work/again.log" 2>&1 || { tail -n 40 "$work/again.log" >&2; fail "the second build failed"; }
cp "$work/first/$(basename "$changes")" "$work/first/$(basename "${changes%.changes}.buildinfo")" "$out/"
for deb in "$program_deb" "$service_deb"; do
    cmp "$work/first/$(basename "$deb")" "$deb" || fail "$(basename "$deb") differs between two builds"
done

# Every executable and module without the compiler's .comment note, and with
# every hardening feature that Debian 12's dpkg-buildflags gives (control-flow
# protection is not among them).
for deb in "$program_deb" "$service_deb"; do
    dpkg-deb -x "$deb" "$work/files"
done
while IFS= read -r -d '' file; do
    if [ "$(head -c 4 "$file" | tr -d '\0')" = $'\x7fELF' ]; then
        readelf -S "$file" | grep -q '\.comment' && fail "$file keeps its .comment section"
        hardening-check --nocfprotection "$file" >"$work/hardening" || fail "$file: $(grep -v ': yes' "$work/hardening")"
    fi
done < <(find "$work/files" -type f -print0)
rm -rf "$work/files"

# What each package asks for.
field() { dpkg-deb -f "$1" "$2"; }
field "$program_deb" Depends | grep -q 'qt6-qpa-plugins' && fail "vantrel depends on qt6-qpa-plugins"
[ "$(field "$program_deb" Recommends)" = "plank | gnome-shell-extension-dashtodock" ] ||
    fail "vantrel recommends \"$(field "$program_deb" Recommends)\""
[ "$(field "$service_deb" Recommends)" = "libnss-systemd" ] ||
    fail "vantrel-service recommends \"$(field "$service_deb" Recommends)\""
[ "$(field "$service_deb" Suggests)" = "postgresql" ] || fail "vantrel-service suggests \"$(field "$service_deb" Suggests)\""
for deb in "$program_deb" "$service_deb"; do
    description=$(field "$deb" Description)
    [[ $description == *Plank* && $description == *"Dash to Dock"* ]] ||
        fail "$(basename "$deb")'s description names not the docks it works with"
done
for relation in Breaks Replaces; do
    [ "$(field "$service_deb" "$relation")" = "vantrel (<< $version)" ] ||
        fail "vantrel-service's $relation is \"$(field "$service_deb" "$relation")\", not the earlier vantrel"
done

for deb in "$program_deb" "$service_deb"; do
    dpkg-deb -e "$deb" "$work/control"
    if grep -l ldconfig "$work"/control/*; then
        fail "$(basename "$deb") calls ldconfig in the scripts above"
    fi
    rm -r "$work/control"
done
dpkg-deb -e "$service_deb" "$work/control"
grep -q 'Automatically added by dh_installsystemd' "$work/control/postinst" ||
    fail "dh_installsystemd did not install the unit"
grep -qx '/etc/default/vantrel-service' "$work/control/conffiles" || fail "the environment file is no conffile"

# The scripts' calls to systemd, where it runs: debhelper's guards keep them
# from running here. They run in a mount namespace of their own, with systemd's
# folder in a private /run and its tools stand-ins that record their calls.
mkdir -p "$work/stand-ins"
for tool in systemctl deb-systemd-invoke deb-systemd-helper; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$work" >"$work/stand-ins/$tool"
    chmod +x "$work/stand-ins/$tool"
done
script_calls() {
    : >"$work/calls"
    $sudo unshare --mount sh -ec 'mount -t tmpfs tmpfs /run && mkdir -p /run/systemd/system && exec "$@"' sh \
        env PATH="$work/stand-ins:/usr/sbin:/usr/bin:/sbin:/bin" "$@" >/dev/null
    grep -E 'invoke|daemon-reload' "$work/calls" || true
}
calls=$(script_calls "$work/control/prerm" remove)
[[ $calls == *"deb-systemd-invoke stop vantrel-service@*.service"* && \
    $calls == *"deb-systemd-invoke stop vantrel-service.service"* ]] ||
    fail "prerm stops not the service and its instances on removal: $calls"
[ -z "$(script_calls "$work/control/prerm" upgrade 1.0-1)" ] || fail "prerm stops the service for an upgrade"
# A first install restarts what the earlier release left running, then starts.
calls=$(script_calls "$work/control/postinst" configure "")
[ "$calls" = "systemctl --system daemon-reload
deb-systemd-invoke try-restart vantrel-service@*.service
deb-systemd-invoke try-restart vantrel-service.service
systemctl --system daemon-reload
deb-systemd-invoke start vantrel-service.service" ] || fail "a first install runs: $calls"
calls=$(script_calls "$work/control/postinst" configure 1.0-1)
[[ $calls == *"try-restart vantrel-service@*.service"* && $calls == *"invoke restart vantrel-service.service"* ]] ||
    fail "an upgrade restarts not the service and its instances: $calls"
calls=$(script_calls "$work/control/postrm" remove)
[[ $calls == *"daemon-reload"* ]] || fail "postrm does not reload systemd"

# The unit waits out a database that restarts: a start every few seconds,
# given up only after three minutes of failing.
unit_text=$(dpkg-deb --fsys-tarfile "$service_deb" | tar -xOf - ./usr/lib/systemd/system/vantrel-service.service)
seconds() {
    local value
    value=$(sed -n "s/^$1=//p" <<<"$unit_text")
    case "$value" in
    *min) echo $((${value%min} * 60)) ;;
    *s) echo "${value%s}" ;;
    *) echo "$value" ;;
    esac
}
restart=$(seconds RestartSec)
burst=$(sed -n 's/^StartLimitBurst=//p' <<<"$unit_text")
interval=$(seconds StartLimitIntervalSec)
[ -n "$restart" ] && [ "$restart" -ge 2 ] && [ "$restart" -le 10 ] || fail "RestartSec is \"$restart\""
[ -n "$burst" ] && [ -n "$interval" ] && { [ $((interval)) -le $((burst * restart)) ] || [ $((burst * restart)) -ge 180 ]; } ||
    fail "the unit gives up after $burst starts in ${interval}s, $restart seconds apart"

# The earlier release: the single package vantrel 1.0, which shipped the
# service's program, units and settings file itself. Its files are made as
# that release laid them out, its database where its unit kept it.
fixture=tests/packaging/vantrel-1.0
earlier="$work/earlier"
mkdir -p "$earlier/DEBIAN"
cp "$fixture/control" "$earlier/DEBIAN/"
cp -r "$fixture/root/." "$earlier/"
while IFS= read -r file; do
    mkdir -p "$(dirname "$earlier/$file")"
    case "$file" in
    usr/bin/* | usr/libexec/*) printf '#!/bin/sh\necho "the earlier vantrel 1.0"\n' >"$earlier/$file" && chmod +x "$earlier/$file" ;;
    *) echo "the earlier vantrel 1.0" >"$earlier/$file" ;;
    esac
done <"$fixture/stand-ins"
dpkg-deb --root-owner-group -Zxz --build "$earlier" "$work/vantrel_1.0_amd64.deb" >/dev/null
$sudo dpkg -i "$work/vantrel_1.0_amd64.deb" >/dev/null || fail "the earlier release did not install"

earlier_unit="$fixture/root/usr/lib/systemd/system/vantrel-service.service"
earlier_database=$(sed -n 's/^Environment=VANTREL_SERVICE_DATABASE=sqlite://p' "$earlier_unit")
state=$(dirname "$earlier_database")
[ "$state" = "/var/lib/$(sed -n 's/^StateDirectory=//p' "$earlier_unit")" ] ||
    fail "the earlier unit kept its database outside its state folder"

uid=61234
while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do
    uid=$((uid + 1))
done
# Starts a program as the unit's user, in the background, and waits for its
# address: NAME PROGRAM ARGUMENT...
declare -A origins
start_as_unit_user() {
    local name=$1
    shift
    $sudo env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/ STATE_DIRECTORY="$state_directory" "${environment[@]}" \
        setpriv --reuid="$uid" --regid="$uid" --clear-groups --no-new-privs --inh-caps=-all \
        sh -c 'umask "$0" && exec "$@"' "${umask:-0077}" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    services+=($!)
    for _ in $(seq 300); do
        grep -qs '^Listening on ' "$work/$name.out" && break
        kill -0 "${services[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    origins[$name]=$(sed -n 's/^Listening on //p' "$work/$name.out")
    [ -n "${origins[$name]}" ] || fail "$name did not start: $(cat "$work/$name.err")"
}
stop_service() {
    local pid=${services[-1]} status=0
    $sudo kill -TERM "$pid"
    wait "$pid" || status=$?
    unset 'services[-1]'
    return "$status"
}
post() { curl -sS --max-time 20 --data "$2" "${origins[$1]}/vantrel/api/$3"; }
subscribers() {
    $sudo python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(
        "select count(*) from newsletter_subscribers").fetchone()[0])' "$1"
}

# The earlier service's database, with a sign-up in it.
$sudo install -d -o "$uid" -g "$uid" -m 0700 "$state"
environment=()
state_directory=$state
start_as_unit_user earlier "$tree/build/release/service/vantrel-service" \
    --listen 127.0.0.1:0 --database "sqlite:$earlier_database"
post earlier email=earlier@example.org appSubscribe.php >/dev/null || fail "the earlier service took no sign-up"
stop_service || true

# The service alone may replace the earlier package (apt would remove it);
# both upgrade it, the service taking over its files.
apt-get install -s --no-install-recommends "$service_deb" >"$work/apt" 2>&1 ||
    fail "the service alone cannot be installed over the earlier release: $(tail -n 5 "$work/apt")"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$program_deb" "$service_deb" \
    >"$work/apt" 2>&1 || fail "the packages did not upgrade the earlier release: $(tail -n 5 "$work/apt")"
[ "$(dpkg-query -W -f='${Version}' vantrel)" = "$version" ] || fail "vantrel was not upgraded"
[ "$(/usr/bin/vantrel-service --version)" = "vantrel-service ${version%-*}" ] ||
    fail "/usr/bin/vantrel-service is not the new program"
grep -q -- '--latest-version' <(grep -v '^#' /etc/default/vantrel-service) &&
    fail "the earlier settings file, as it shipped, was kept"
# NEWS.Debian tells the administrator where the earlier database and settings are.
earlier_settings=$(sed -n 's/^EnvironmentFile=-//p' "$earlier_unit")
for moved in "$earlier_database" "$earlier_settings"; do
    zcat /usr/share/doc/vantrel-service/NEWS.Debian.gz | tr -s ' \n' ' ' | grep -qF "$moved" ||
        fail "NEWS.Debian says nothing of $moved"
done

desktop-file-validate /usr/share/applications/vantrel.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/app.vantrel.Vantrel.metainfo.xml >/dev/null ||
    fail "the AppStream metainfo is not valid"
version_line=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 vantrel --version) ||
    fail "vantrel --version failed without a display"
[ "$version_line" = "vantrel ${version%-*}" ] || fail "vantrel --version printed \"$version_line\""

units=/usr/lib/systemd/system
# The documents the units name are there as named.
for document in $(sed -n 's|^Documentation=.*file://||p' "$units/vantrel-service.service"); do
    [ -f "$document" ] || fail "the unit's documentation $document is not there"
done
if command -v systemd-analyze >/dev/null; then
    for name in vantrel-service.service vantrel-service@8081.service; do
        cp "$units/${name/@8081/@}" "$work/$name"
        systemd-analyze security --offline=true --threshold=20 "$work/$name" >"$work/security" 2>&1 ||
            fail "$name is exposed: $(tail -n 1 "$work/security")"
        tail -n 1 "$work/security"
    done
fi
[ -L /etc/systemd/system/multi-user.target.wants/vantrel-service.service ] ||
    fail "installing did not enable the service"

# Starts a unit's own command with its environment, user, state folder and
# umask, as systemd would: a dynamic user with no home and no passwd entry.
# Environment= gives the defaults, the EnvironmentFile= lines override them in
# turn. NAME UNIT-FILE [INSTANCE]
start_unit() {
    local name=$1 instance=${3:-} text assignment file word
    text=$(sed "s/%i/$instance/g" "$2")
    unit_value() { sed -n "s/^$1=//p" <<<"$text"; }
    environment=()
    while IFS= read -r assignment; do
        environment+=("$assignment")
    done < <(unit_value Environment)
    while IFS= read -r file; do
        [ -f "${file#-}" ] || continue
        while IFS= read -r assignment; do
            environment+=("$assignment")
        done < <(env -i sh -c 'set -a; . "$1"; env' sh "${file#-}" | grep '^VANTREL_SERVICE_')
    done < <(unit_value EnvironmentFile)
    declare -A values
    for assignment in "${environment[@]}"; do
        values[${assignment%%=*}]=${assignment#*=}
    done
    local command=() words split
    read -ra words <<<"$(unit_value ExecStart)"
    for word in "${words[@]}"; do
        if [[ $word =~ ^\$\{([A-Z_]+)\}$ ]]; then
            command+=("${values[${BASH_REMATCH[1]}]-}")
        elif [[ $word =~ ^\$([A-Z_]+)$ ]]; then
            read -ra split <<<"${values[${BASH_REMATCH[1]}]-}"
            command+=("${split[@]}")
        else
            command+=("$word")
        fi
    done
    state_directory=/var/lib/$(unit_value StateDirectory)
    umask=$(unit_value UMask)
    $sudo install -d -o "$uid" -g "$uid" -m "$(unit_value StateDirectoryMode)" "$state_directory"
    start_as_unit_user "$name" "${command[@]}"
}

# The new service keeps the earlier database, and tells a program older than
# itself to update when its settings file sets nothing.
echo "VANTREL_SERVICE_LISTEN=127.0.0.1:0" | $sudo tee -a /etc/default/vantrel-service >/dev/null
start_unit service "$units/vantrel-service.service"
reply=$(post service version=0.9 checkForUpdates.php) || fail "the update check was not answered"
[[ $reply == *'"UpdateAvailable"'* ]] || fail "the update check from 0.9 answered $reply"
reply=$(post service "version=${version%-*}" checkForUpdates.php)
[[ $reply == *'"UpToDate"'* ]] || fail "the update check from ${version%-*} answered $reply"
post service email=later@example.org appSubscribe.php >/dev/null || fail "the new service took no sign-up"
database=$($sudo find "$state" -name '*.sqlite')
[ "$database" = "$earlier_database" ] || fail "the service keeps its database in $database"
[ "$(subscribers "$database")" = 2 ] || fail "the earlier sign-up is not in the service's database"
[ "$($sudo stat -c %a "$database")" = 600 ] || fail "the database is readable by others"
stop_service || fail "the service exited with status $? on SIGTERM"

# An instance takes the shared settings, then its own.
echo 'VANTREL_SERVICE_OPTIONS="--latest-version 9.0"' | $sudo tee -a /etc/default/vantrel-service >/dev/null
echo 'VANTREL_SERVICE_INSTANCE_LISTEN=127.0.0.1:0' | $sudo tee /etc/default/vantrel-service-8081 >/dev/null
start_unit instance "$units/vantrel-service@.service" 8081
reply=$(post instance "version=${version%-*}" checkForUpdates.php) || fail "the instance did not answer"
[[ $reply == *'"UpdateAvailable"'* ]] || fail "the instance ignored the shared settings: $reply"
[ -d "$state-8081" ] || fail "the instance keeps no state folder of its own"
stop_service || fail "the instance exited with status $? on SIGTERM"

# A purge leaves nothing but the state folders, which hold the databases.
files=$( (dpkg-query -L vantrel vantrel-service) | sort -u)
$sudo dpkg --purge vantrel-service vantrel >/dev/null || fail "the packages did not purge"
while IFS= read -r file; do
    [ -f "$file" ] || [ -L "$file" ] || continue
    fail "$file is still there after the purge"
done <<<"$files"
for left in /etc/default/vantrel-service /etc/systemd/system/multi-user.target.wants/vantrel-service.service \
    /var/lib/systemd/deb-systemd-helper-enabled/vantrel-service.service.dsh-also; do
    [ ! -e "$left" ] || fail "$left is still there after the purge"
done
[ -d "$state" ] || fail "the purge removed the state folder"

# A headless server: the service alone, without what it recommends, pulls no
# graphics stack onto a system that has nothing yet (an empty package status,
# this machine's package lists). libglib is GLib, no graphics.
: >"$work/status"
apt-get -s -o Dir::State::status="$work/status" install --no-install-recommends "$service_deb" >"$work/pulled" 2>&1 ||
    fail "apt cannot install the service alone: $(tail -n 5 "$work/pulled")"
pulled=$(sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p' "$work/pulled")
size=$(apt-cache show --no-all-versions $pulled 2>/dev/null | awk '/^Installed-Size:/ { kb += $2 } END { print int(kb / 1024) }')
echo "the service alone pulls $(wc -w <<<"$pulled") packages, $size MB installed"
if grep -oE '^(libgl[^ =]*|[^ =]*mesa[^ =]*|libllvm[^ =]*|libx11[^ =]*|libxcb[^ =]*|fontconfig)=' <<<"$pulled" |
    grep -v "^libglib" | tr -d =; then
    fail "the service alone pulls the graphics packages above"
fi
echo "packages: ok"

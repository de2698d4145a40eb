#!/usr/bin/env bash
# Builds the Debian packages with dpkg-buildpackage (tools/build-packages.sh),
# its tests run, and tries them as a Debian developer and an administrator
# would: a version above every release, lintian on the .changes, the source
# package's fields, the licence and its holder, a second build (without the
# tests) of the same bytes, the maintainer scripts, the upgrade of both
# packages from the earlier release as it shipped, with its database and
# settings, and from the single package before it, the desktop entry and the
# AppStream metainfo, `vantrel --version` with no display, the service's
# units run as their own user from their own settings, a purge and a new
# installation after it. The packages are installed into this machine (as
# root, or through sudo) and purged again; systemd need not be running.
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
# The service's state folders, which the check makes and deletes.
state=/var/lib/vantrel-service
for folder in "$state" "$state-8081" /var/lib/private/vantrel-service /var/lib/private/vantrel-service-8081; do
    [ -e "$folder" ] && fail "$folder is there already; the check would delete it"
done

work=$(mktemp -d)
services=()
cleanup() {
    for pid in "${services[@]}"; do
        $sudo kill "$pid" 2>/dev/null || true
    done
    for package in vantrel-service vantrel; do
        if dpkg-query -W "$package" >/dev/null 2>&1; then
            $sudo dpkg --purge "$package" >/dev/null || true
        fi
    done
    $sudo rm -f /etc/default/vantrel-service-8081 /etc/systemd/system/multi-user.target.wants/vantrel-service@8081.service
    $sudo rm -rf "$state" "$state-8081"
    rm -rf "$work"
}
trap cleanup EXIT

# The licence: GPL-3.0-or-later, stated alike in every place that names it,
# and in no source file's header (the project keeps none); its holder named
# alike upstream and in debian/copyright.
cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL, version 3"
grep -qx 'License: GPL-3+' debian/copyright || fail "debian/copyright does not grant the GPL-3+"
grep -q '<project_license>GPL-3.0-or-later</project_license>' resources/app.vantrel.Vantrel.metainfo.xml ||
    fail "the metainfo names no project licence"
grep -q 'GPL-3.0-or-later' README.md || fail "README.md says nothing of the licence"
if git grep -l 'SPDX-License-Identifier' -- ':!tools/test-packages.sh'; then
    fail "the files above carry SPDX lines, which the project keeps nowhere"
fi
copyright=$(sed -n '/^Files: \*$/,/^$/s/^Copyright: //p' debian/copyright)
[ -n "$copyright" ] || fail "debian/copyright names no holder of the files"
grep -qxF "Copyright $copyright." README.md ||
    fail "README.md has no line \"Copyright $copyright.\", the holder debian/copyright names"
grep -qF "<developer_name>${copyright#* }</developer_name>" resources/app.vantrel.Vantrel.metainfo.xml ||
    fail "the metainfo names another developer than debian/copyright's ${copyright#* }"

# The source package as debhelper builds it, and packages made one way only.
grep -qx ' debhelper-compat (= 13),' debian/control || fail "the source does not build with debhelper-compat 13"
grep -qx 'Standards-Version: 4.6.2' debian/control || fail "Standards-Version is not bookworm's 4.6.2"
grep -qx 'Rules-Requires-Root: no' debian/control || fail "the build needs root"
grep -qx '3.0 (quilt)' debian/source/format || fail "the source format is not 3.0 (quilt)"
grep -q 'hardening=+all' debian/rules || fail "debian/rules takes not every hardening flag"
if grep -rn -i 'cpack' CMakeLists.txt packaging README.md; then
    fail "CPack is still named above"
fi

# A version no release had: an archive takes one upload of a version, and
# apt shows NEWS.Debian only to those upgrading from below its entry.
released=tests/packaging/released
version=$(dpkg-parsechangelog -S Version)
while read -r earlier _; do
    [ -d "tests/packaging/$earlier" ] || fail "$released names $earlier, which has no folder in tests/packaging"
    dpkg --compare-versions "$version" gt "$earlier" ||
        fail "the changelog's version $version is not above $earlier, released already ($released)"
done < <(grep -v '^#' "$released")
last_release=$(grep -v '^#' "$released" | tail -n 1)
news=$(dpkg-parsechangelog -l debian/vantrel-service.NEWS -S Version)
dpkg --compare-versions "$news" gt "$last_release" ||
    fail "NEWS.Debian's latest entry, $news, is not above $last_release: apt shows no upgrader anything"

out=$(tools/build-packages.sh) || fail "the packages did not build"
changes=$(echo "$out"/vantrel_*_amd64.changes)
program_deb=$(echo "$out"/vantrel_*_amd64.deb)
service_deb=$(echo "$out"/vantrel-service_*_amd64.deb)
[ -f "$changes" ] && [ -f "$program_deb" ] && [ -f "$service_deb" ] ||
    fail "dpkg-buildpackage made no vantrel and vantrel-service packages"
grep -q '\.dsc$' "$changes" || fail "the .changes holds no source package"
[ "$(dpkg-deb -f "$service_deb" Version)" = "$version" ] || fail "the packages are not the changelog's $version"
# The tests ran in the build, unless it was told not to check.
if [[ " ${DEB_BUILD_OPTIONS:-} " != *" nocheck "* ]]; then
    grep -E '^[0-9]+% tests passed, 0 tests failed out of [0-9]+$' "$out/build.log" ||
        fail "the package build ran no tests ($out/build.log)"
fi

# Every error and warning fails, pedantic ones too, unless an override says
# why it stands.
lintian --fail-on error,warning,pedantic --pedantic "$changes" || fail "lintian found the faults above"

# Two builds of one tree give the same packages: no time, path or compiler
# note of the build in them, and nothing of the tests, which the second
# build leaves out.
mkdir "$work/first"
cp "$program_deb" "$service_deb" "$changes" "${changes%.changes}.buildinfo" "$work/first/"
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-parallel=$(nproc)}" tools/build-packages.sh --again >/dev/null ||
    fail "the second build failed"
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
# Built against Qt's private headers, each holds to the Qt it was built with.
for deb in "$program_deb" "$service_deb"; do
    field "$deb" Depends | grep -Eq 'qt6-base-abi \(= [0-9.]+\)' ||
        fail "$(dpkg-deb -f "$deb" Package) does not depend on the Qt it was built with"
done
[ "$(field "$service_deb" Recommends)" = "libnss-systemd" ] ||
    fail "vantrel-service recommends \"$(field "$service_deb" Recommends)\""
[ "$(field "$service_deb" Suggests)" = "postgresql" ] || fail "vantrel-service suggests \"$(field "$service_deb" Suggests)\""
for deb in "$program_deb" "$service_deb"; do
    description=$(field "$deb" Description)
    [[ $description == *Plank* && $description == *"Dash to Dock"* ]] ||
        fail "$(basename "$deb")'s description names not the docks it works with"
done
# The single package vantrel 1.0 held the service's files; from 1.0-1 on,
# vantrel-service did.
for relation in Breaks Replaces; do
    [ "$(field "$service_deb" "$relation")" = "vantrel (<< 1.0-1)" ] ||
        fail "vantrel-service's $relation is \"$(field "$service_deb" "$relation")\", not the single package vantrel"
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
[ -z "$(script_calls "$work/control/prerm" upgrade "$last_release")" ] || fail "prerm stops the service for an upgrade"
# A first install restarts what the earlier single package left running, then starts.
calls=$(script_calls "$work/control/postinst" configure "")
[ "$calls" = "systemctl --system daemon-reload
deb-systemd-invoke try-restart vantrel-service@*.service
deb-systemd-invoke try-restart vantrel-service.service
systemctl --system daemon-reload
deb-systemd-invoke start vantrel-service.service" ] || fail "a first install runs: $calls"
calls=$(script_calls "$work/control/postinst" configure "$last_release")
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

# The packages a release shipped, made again from tests/packaging/RELEASE/
# PACKAGE (see tests/packaging/README.md): its control files and the files
# that matter as they were, small stand-ins for the others. Prints the .deb.
release_deb() {
    local folder="tests/packaging/$1/$2" root="$work/release/$1/$2" file
    mkdir -p "$root"
    cp -r "$folder/DEBIAN" "$root/"
    [ -d "$folder/root" ] && cp -r "$folder/root/." "$root/"
    for file in "$root"/DEBIAN/*; do
        case "$(basename "$file")" in
        preinst | postinst | prerm | postrm) chmod 0755 "$file" ;;
        *) chmod 0644 "$file" ;;
        esac
    done
    while IFS= read -r file; do
        mkdir -p "$(dirname "$root/$file")"
        case "$file" in
        usr/bin/* | usr/libexec/*)
            printf '#!/bin/sh\necho "%s %s as released"\n' "$2" "$1" >"$root/$file"
            chmod 0755 "$root/$file"
            ;;
        *) echo "$2 $1 as released" >"$root/$file" ;;
        esac
    done <"$folder/stand-ins"
    dpkg-deb --root-owner-group -Zxz --build "$root" "$work/${2}_$1_amd64.deb" >/dev/null
    echo "$work/${2}_$1_amd64.deb"
}
# Installs packages as apt does for an administrator, answering no question:
# a conffile dpkg would ask about fails the install. OPTION... DEB...
apt_install() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" \
        </dev/null >"$work/apt" 2>&1
}
shipped() { dpkg-deb --fsys-tarfile "$1" | tar -xOf - ".$2"; }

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
sqlite() { $sudo python3 -c "$1" "${@:2}"; }
# What of the earlier database's rows the database lacks, by table: DATABASE
# EARLIER. Empty when nothing is lost.
rows_lost() {
    sqlite '
import sqlite3, sys
database = sqlite3.connect(sys.argv[1])
database.execute("attach ? as earlier", (sys.argv[2],))
tables = [row[0] for row in database.execute(
    "select name from earlier.sqlite_master where type = ? and name != ?", ("table", "schema_version"))]
for table in tables:
    columns = ", ".join(row[1] for row in database.execute(f"pragma earlier.table_info({table})"))
    count = database.execute(f"select count(*) from (select {columns} from earlier.{table} "
                             f"except select {columns} from main.{table})").fetchone()[0]
    if count:
        print(f"{count} of {table}")
if not tables:
    print("everything: the earlier database has no tables")
' "$1" "$2"
}
# Whether the address signed up: DATABASE EMAIL.
signed_up() {
    [ "$(sqlite 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(
        "select count(*) from newsletter_subscribers where email = ?", (sys.argv[2],)).fetchone()[0])' "$1" "$2")" = 1 ]
}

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

# The earlier release as it shipped: both packages, the service enabled by its
# own postinst, a database its service wrote in the state folder its unit
# names, and an instance the administrator set up and enabled as its
# settings file told.
earlier_program=$(release_deb "$last_release" vantrel)
earlier_service=$(release_deb "$last_release" vantrel-service)
$sudo dpkg -i "$earlier_program" "$earlier_service" >/dev/null || fail "the earlier release did not install"
earlier_unit="tests/packaging/$last_release/vantrel-service/root/usr/lib/systemd/system/vantrel-service.service"
earlier_database=$(sed -n 's/^Environment=VANTREL_SERVICE_DATABASE=sqlite://p' "$earlier_unit")
[ "$(dirname "$earlier_database")" = "$state" ] && [ "$state" = "/var/lib/$(sed -n 's/^StateDirectory=//p' "$earlier_unit")" ] ||
    fail "the earlier unit kept its database outside $state"
$sudo install -d -o "$uid" -g "$uid" -m 0700 "$state" "$state-8081"
for database in "$earlier_database" "$state-8081/vantrel-service.sqlite"; do
    sqlite 'import sqlite3, sys; sqlite3.connect(sys.argv[1]).executescript(open(sys.argv[2]).read())' \
        "$database" "tests/packaging/$last_release/vantrel-service.sql"
    $sudo chown "$uid:$uid" "$database"
    $sudo chmod 0600 "$database"
done
$sudo cp "$earlier_database" "$work/earlier.sqlite"
echo 'VANTREL_SERVICE_LISTEN=127.0.0.1:0' | $sudo tee /etc/default/vantrel-service-8081 >/dev/null
$sudo systemctl enable vantrel-service@8081.service >/dev/null 2>&1 || fail "the instance could not be enabled"
instance_link=/etc/systemd/system/multi-user.target.wants/vantrel-service@8081.service
[ -L "$instance_link" ] || fail "enabling the instance made no link"

# Both packages upgrade, apt asking nothing: the settings file as it shipped
# is replaced by the new one.
apt_install "$program_deb" "$service_deb" || fail "the packages did not upgrade the earlier release: $(tail -n 5 "$work/apt")"
for package in vantrel vantrel-service; do
    [ "$(dpkg-query -W -f='${Version}' "$package")" = "$version" ] || fail "$package was not upgraded"
done
[ "$(/usr/bin/vantrel-service --version)" = "vantrel-service ${version%-*}" ] ||
    fail "/usr/bin/vantrel-service is not the new program"
cmp -s /etc/default/vantrel-service <(shipped "$service_deb" /etc/default/vantrel-service) ||
    fail "the earlier settings file, as it shipped, was not replaced"
[ -z "$(find /etc/default -name 'vantrel-service*.dpkg-*')" ] || fail "dpkg set settings files aside"
[ -e "$instance_link" ] || fail "the administrator's instance is no longer enabled"
# NEWS.Debian tells the administrator where the earlier database and settings
# are, and what an instance reads now.
earlier_settings=$(sed -n 's/^EnvironmentFile=-//p' "$earlier_unit")
for moved in "$earlier_database" "$earlier_settings" VANTREL_SERVICE_INSTANCE_LISTEN; do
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
    fail "the upgrade did not keep the service enabled"

# The new service serves the earlier database with every row kept, and tells
# a program older than itself to update when its settings file sets nothing.
echo "VANTREL_SERVICE_LISTEN=127.0.0.1:0" | $sudo tee -a /etc/default/vantrel-service >/dev/null
start_unit service "$units/vantrel-service.service"
reply=$(post service version=0.9 checkForUpdates.php) || fail "the update check was not answered"
[[ $reply == *'"UpdateAvailable"'* ]] || fail "the update check from 0.9 answered $reply"
reply=$(post service "version=${version%-*}" checkForUpdates.php)
[[ $reply == *'"UpToDate"'* ]] || fail "the update check from ${version%-*} answered $reply"
post service email=later@example.org appSubscribe.php >/dev/null || fail "the new service took no sign-up"
database=$($sudo find "$state" -name '*.sqlite')
[ "$database" = "$earlier_database" ] || fail "the service keeps its database in $database"
[ "$($sudo stat -c %a "$database")" = 600 ] || fail "the database is readable by others"
lost=$(rows_lost "$database" "$work/earlier.sqlite") || fail "the databases could not be compared"
[ -z "$lost" ] || fail "the earlier rows are lost: $lost"
signed_up "$database" later@example.org || fail "the new sign-up is not in the service's database"
{ read -r theme && read -r theme_data; } < <(sqlite 'import sqlite3, sys; print(*sqlite3.connect(sys.argv[1]).execute(
    "select theme_id, theme_data from community_docks where installable = 1").fetchone(), sep="\n")' "$work/earlier.sqlite")
reply=$(curl -sS --max-time 20 "${origins[service]}/api/getThemeByID.php?id=$theme") ||
    fail "the earlier community dock was not answered"
[[ $reply == *"\"themeData\":$theme_data"* ]] || fail "the earlier community dock $theme answered $reply"
stop_service || fail "the service exited with status $? on SIGTERM"

# The instance, its settings file changed as NEWS.Debian tells, takes the
# shared settings, then its own, and keeps its database.
$sudo sed -i 's/^VANTREL_SERVICE_LISTEN=/VANTREL_SERVICE_INSTANCE_LISTEN=/' /etc/default/vantrel-service-8081
echo 'VANTREL_SERVICE_OPTIONS="--latest-version 9.0"' | $sudo tee -a /etc/default/vantrel-service >/dev/null
start_unit instance "$units/vantrel-service@.service" 8081
reply=$(post instance "version=${version%-*}" checkForUpdates.php) || fail "the instance did not answer"
[[ $reply == *'"UpdateAvailable"'* ]] || fail "the instance ignored the shared settings: $reply"
post instance email=instance@example.org appSubscribe.php >/dev/null || fail "the instance took no sign-up"
lost=$(rows_lost "$state-8081/vantrel-service.sqlite" "$work/earlier.sqlite") ||
    fail "the databases could not be compared"
[ -z "$lost" ] || fail "the instance's earlier rows are lost: $lost"
signed_up "$state-8081/vantrel-service.sqlite" instance@example.org ||
    fail "the instance's sign-up is not in its own database"
stop_service || fail "the instance exited with status $? on SIGTERM"

# A purge leaves nothing but the state folders, which hold the databases: no
# enabled unit, the administrator's instance included, is left dangling.
files=$( (dpkg-query -L vantrel vantrel-service) | sort -u)
$sudo dpkg --purge vantrel-service vantrel >/dev/null || fail "the packages did not purge"
while IFS= read -r file; do
    [ -f "$file" ] || [ -L "$file" ] || continue
    fail "$file is still there after the purge"
done <<<"$files"
for left in /etc/default/vantrel-service /etc/systemd/system/multi-user.target.wants/vantrel-service.service \
    "$instance_link" /var/lib/systemd/deb-systemd-helper-enabled/vantrel-service.service.dsh-also; do
    [ ! -e "$left" ] && [ ! -L "$left" ] || fail "$left is still there after the purge"
done
[ -f "$earlier_database" ] && [ -f "$state-8081/vantrel-service.sqlite" ] || fail "the purge removed a database"

# Installed again, the service says which earlier databases it serves.
$sudo dpkg -i "$service_deb" >"$work/again" 2>&1 || fail "the service did not install again: $(tail -n 5 "$work/again")"
for database in "$earlier_database" "$state-8081/vantrel-service.sqlite"; do
    grep -qF "vantrel-service: the database of an earlier installation is kept and served: $database" "$work/again" ||
        fail "installing again said nothing of $database: $(cat "$work/again")"
done
$sudo dpkg --purge vantrel-service >/dev/null || fail "the service did not purge"

# An edited settings file of the earlier release is kept, with the new one
# beside it, for an administrator who keeps theirs.
$sudo dpkg -i "$earlier_service" >/dev/null || fail "the earlier service did not install"
echo 'VANTREL_SERVICE_LISTEN=0.0.0.0:8080' | $sudo tee -a /etc/default/vantrel-service >/dev/null
cp /etc/default/vantrel-service "$work/edited"
apt_install -o Dpkg::Options::=--force-confold "$service_deb" ||
    fail "the service did not upgrade an edited settings file: $(tail -n 5 "$work/apt")"
cmp -s /etc/default/vantrel-service "$work/edited" || fail "the edited settings file was not kept"
cmp -s /etc/default/vantrel-service.dpkg-dist <(shipped "$service_deb" /etc/default/vantrel-service) ||
    fail "the new settings file was not put beside the edited one"
$sudo dpkg --purge vantrel-service >/dev/null || fail "the service did not purge"

# The single package vantrel 1.0 before it held the service too: the service
# alone may replace it (apt would remove it); both upgrade it, the service
# taking over its files, its settings file as it shipped replaced.
single=$(release_deb 1.0 vantrel)
$sudo dpkg -i "$single" >/dev/null || fail "the single package vantrel 1.0 did not install"
apt-get install -s --no-install-recommends "$service_deb" >"$work/apt" 2>&1 ||
    fail "the service alone cannot be installed over the single package: $(tail -n 5 "$work/apt")"
apt_install "$program_deb" "$service_deb" ||
    fail "the packages did not upgrade the single package: $(tail -n 5 "$work/apt")"
[ "$(/usr/bin/vantrel-service --version)" = "vantrel-service ${version%-*}" ] ||
    fail "/usr/bin/vantrel-service is not the new program after the single package"
cmp -s /etc/default/vantrel-service <(shipped "$service_deb" /etc/default/vantrel-service) ||
    fail "the single package's settings file, as it shipped, was not replaced"
single_settings=$(sed -n 's/^EnvironmentFile=-//p' tests/packaging/1.0/vantrel/root/usr/lib/systemd/system/vantrel-service.service)
zcat /usr/share/doc/vantrel-service/NEWS.Debian.gz | tr -s ' \n' ' ' | grep -qF "$single_settings" ||
    fail "NEWS.Debian says nothing of $single_settings"
$sudo dpkg --purge vantrel-service vantrel >/dev/null || fail "the packages did not purge after the single package"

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

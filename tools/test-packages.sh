#!/usr/bin/env bash
# Builds the Debian packages from the release build and tries them as a user
# and an administrator would: lintian, the desktop entry and the AppStream
# metainfo, the maintainer scripts, `vantrel --version` with no display, the
# service's unit run as its own user from its own settings, and a purge. The
# packages are installed into this machine (as root, or through sudo) and
# purged again; systemd need not be running.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh --package
cmake --preset release -DVANTREL_WERROR="${VANTREL_WERROR:-OFF}" >/dev/null
cmake --build --preset release -j "$(nproc)"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
fail() { echo "packages: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
for package in vantrel vantrel-service; do
    installed "$package" && fail "$package is installed already; the check would purge it"
done

work=$(mktemp -d)
service=""
state=""
cleanup() {
    [ -n "$service" ] && kill "$service" 2>/dev/null || true
    for package in vantrel-service vantrel; do
        if dpkg-query -W "$package" >/dev/null 2>&1; then
            $sudo dpkg --purge "$package" >/dev/null || true
        fi
    done
    [ -n "$state" ] && $sudo rm -rf "$state"
    rm -rf "$work"
}
trap cleanup EXIT

(cd build/release && cpack -G DEB -B "$work/out" >/dev/null)
program_deb=$(echo "$work"/out/vantrel_*.deb)
service_deb=$(echo "$work"/out/vantrel-service_*.deb)
[ -f "$program_deb" ] && [ -f "$service_deb" ] || fail "cpack made no vantrel and vantrel-service packages"

# Every error and warning fails, unless a package's override says why it stands.
lintian --fail-on error,warning "$program_deb" "$service_deb" || fail "lintian found the faults above"

for deb in "$program_deb" "$service_deb"; do
    dpkg-deb -e "$deb" "$work/control"
    if grep -l ldconfig "$work"/control/*; then
        fail "$(basename "$deb") calls ldconfig in the scripts above"
    fi
    rm -r "$work/control"
done
# The service stops before its executable goes, and systemd forgets its units,
# where systemd runs; debhelper's guards keep the scripts working where not.
dpkg-deb -e "$service_deb" "$work/control"
grep -qx "	deb-systemd-invoke stop 'vantrel-service.service' 'vantrel-service@\*.service' >/dev/null || true" \
    "$work/control/prerm" || fail "prerm stops no service"
grep -q '"$1" = remove \] && \[ -d /run/systemd/system \]' "$work/control/prerm" ||
    fail "prerm stops the service otherwise than on removal where systemd runs"
grep -q 'systemctl --system daemon-reload' "$work/control/postrm" || fail "postrm does not reload systemd"
grep -qx '/etc/default/vantrel-service' "$work/control/conffiles" || fail "the environment file is no conffile"

$sudo dpkg -i "$program_deb" "$service_deb" >/dev/null || fail "the packages did not install"

desktop-file-validate /usr/share/applications/vantrel.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/app.vantrel.Vantrel.metainfo.xml >/dev/null ||
    fail "the AppStream metainfo is not valid"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 vantrel --version) ||
    fail "vantrel --version failed without a display"
[ "$version" = "vantrel $(dpkg-query -W -f='${Version}' vantrel | sed 's/-[^-]*$//')" ] ||
    fail "vantrel --version printed \"$version\""

unit=/usr/lib/systemd/system/vantrel-service.service
if command -v systemd-analyze >/dev/null; then
    for name in vantrel-service.service vantrel-service@8081.service; do
        template=/usr/lib/systemd/system/${name/@8081/@}
        cp "$template" "$work/$name"
        systemd-analyze security --offline=true --threshold=20 "$work/$name" >"$work/security" 2>&1 ||
            fail "$name is exposed: $(tail -n 1 "$work/security")"
        tail -n 1 "$work/security"
    done
fi
[ -L /etc/systemd/system/multi-user.target.wants/vantrel-service.service ] ||
    fail "installing did not enable the service"

# The unit's own command, environment, user, state folder and umask, as
# systemd would run them: a dynamic user with no home and no passwd entry.
# Only the address changes, the way an administrator changes it, to a free port.
echo "VANTREL_SERVICE_LISTEN=127.0.0.1:0" | $sudo tee -a /etc/default/vantrel-service >/dev/null
unit_value() { sed -n "s/^$1=//p" "$unit"; }
environment=()
while IFS= read -r assignment; do
    environment+=("$assignment")
done < <(unit_value Environment)
environment_file=$(unit_value EnvironmentFile)
while IFS= read -r assignment; do
    environment+=("$assignment")
done < <(set -a; . "${environment_file#-}"; env -0 | tr '\0' '\n' | grep '^VANTREL_SERVICE_')
state=/var/lib/$(unit_value StateDirectory)
uid=61234
while getent passwd "$uid" >/dev/null || getent group "$uid" >/dev/null; do
    uid=$((uid + 1))
done
$sudo install -d -o "$uid" -g "$uid" -m "$(unit_value StateDirectoryMode)" "$state"

declare -A values
for assignment in "${environment[@]}"; do
    values[${assignment%%=*}]=${assignment#*=}
done
command=()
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

$sudo env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/ STATE_DIRECTORY="$state" "${environment[@]}" \
    setpriv --reuid="$uid" --regid="$uid" --clear-groups --no-new-privs --inh-caps=-all \
    sh -c 'umask "$0" && exec "$@"' "$(unit_value UMask)" "${command[@]}" \
    >"$work/stdout" 2>"$work/stderr" &
service=$!
for _ in $(seq 300); do
    grep -qs '^Listening on ' "$work/stdout" && break
    kill -0 "$service" 2>/dev/null || break
    sleep 0.1
done
origin=$(sed -n 's/^Listening on //p' "$work/stdout")
[ -n "$origin" ] || fail "the service did not start: $(cat "$work/stderr")"
reply=$(curl -sS --max-time 20 --data version=1.0 "$origin/vantrel/api/checkForUpdates.php") ||
    fail "the update check was not answered"
[[ $reply == *'"UpToDate"'* ]] || fail "the update check answered $reply"
database=$($sudo find "$state" -name '*.sqlite')
[ -n "$database" ] || fail "no SQLite database in $state"
[ "$($sudo stat -c %a "$database")" = 600 ] || fail "the database is readable by others"

$sudo kill -TERM "$service" 2>/dev/null || true
status=0
wait "$service" || status=$?
service=""
if "${command[0]}" --version >/dev/null 2>&1; then
    [ "$status" -eq 0 ] || fail "the service exited with status $status on SIGTERM"
fi

# A purge leaves nothing but the state folder, which holds the database.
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
echo "packages: ok"

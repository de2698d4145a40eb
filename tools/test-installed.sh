#!/usr/bin/env bash
# Builds the release preset, installs it into a temporary prefix and checks the
# installed tree with the build tree moved aside: the installed program runs
# the installed stand-in tools, which keep a property list in a temporary home,
# and the installed service starts.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release -DVANTREL_WERROR="${VANTREL_WERROR:-OFF}" >/dev/null
cmake --build --preset release -j "$(nproc)"

work=$(mktemp -d)
prefix="$work/prefix"
home="$work/home"
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -d build/release.aside ] && mv build/release.aside build/release
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "installed tree: $*" >&2; exit 1; }

# Installing writes nothing into the build tree, where it would be root's
# after a `sudo cmake --install`; only CMake's own list of what it installed,
# whose writing touches the folder it is in, so folders are not compared.
snapshot() { find build/release ! -type d ! -name install_manifest.txt -printf '%p %T@\n' | sort; }
snapshot >"$work/before"
cmake --install build/release --prefix "$prefix" >/dev/null
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "installing wrote the files above into the build tree"
mv build/release build/release.aside

tools="$prefix/libexec/vantrel"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' build/release.aside/CMakeCache.txt)
for file in bin/vantrel bin/vantrel-service libexec/vantrel/defaults libexec/vantrel/killall \
    "$libdir/vantrel/libvantrel_sound.so" share/applications/vantrel.desktop \
    share/metainfo/app.vantrel.Vantrel.metainfo.xml share/icons/hicolor/scalable/apps/vantrel.svg \
    share/icons/hicolor/48x48/apps/vantrel.png lib/systemd/system/vantrel-service.service \
    lib/systemd/system/vantrel-service@.service etc/default/vantrel-service \
    share/man/man1/vantrel.1.gz share/man/man1/vantrel-service.1.gz \
    share/doc/vantrel-service/README.md share/doc/vantrel/copyright share/doc/vantrel-service/copyright; do
    [ -f "$prefix/$file" ] || fail "$file is missing"
done
if grep -rlF "$PWD/build" "$prefix"; then
    fail "the files above name the build tree"
fi

# The program opens its main window at once after the onboarding, which reads
# the Dock's keys through its shell; each zsh records which defaults it finds.
mkdir -p "$home/.config/Vantrel" "$home/run"
chmod 700 "$home/run"
printf '[General]\nFinishedSetup=true\nWebServiceURL=http://127.0.0.1:9\nThemeServiceURL=http://127.0.0.1:9\n' \
    >"$home/.config/Vantrel/Vantrel.conf"
echo 'print -r -- "$(whence -p defaults)" >>~/lookups' >"$home/.zshenv"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/vantrel" >/dev/null 2>&1 &
program=$!
for _ in $(seq 200); do
    [ -s "$home/lookups" ] && break
    sleep 0.1
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""
[ -s "$home/lookups" ] || fail "the program ran no shell command"
if grep -vxF "$tools/defaults" "$home/lookups"; then
    fail "the program's shell found the defaults above instead of $tools/defaults"
fi

export HOME="$home"
"$tools/defaults" write com.apple.dock tilesize -int 48
"$tools/defaults" write com.apple.dock orientation -string left
[ "$("$tools/defaults" read com.apple.dock tilesize)" = 48 ] || fail "defaults did not read back what it wrote"
[ "$(head -c 8 "$home/Library/Preferences/com.apple.dock.plist")" = bplist00 ] || fail "defaults wrote no property list"
"$tools/killall" Dock || fail "killall did not record the Dock's restart"

"$prefix/bin/vantrel-service" --help >/dev/null || fail "vantrel-service --help failed"

# Answered on the command line alone: with no display to open, the GUI would fail.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$prefix/bin/vantrel" --version) ||
    fail "vantrel --version failed without a display"
[ "$version" = "vantrel $(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' build/release.aside/CMakeCache.txt)" ] ||
    fail "vantrel --version printed \"$version\""
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$prefix/bin/vantrel" --help | grep -q -- --version ||
    fail "vantrel --help did not list its options without a display"
echo "installed tree: ok"

#!/usr/bin/env bash
# Installs the release build, the one the Debian packages are built from
# (tools/build-packages.sh builds it if need be), into a temporary prefix and
# checks the installed tree with the build tree moved aside: the installed
# program runs the installed stand-in tools, which keep a property list in a
# temporary home, the installed service starts, and each manual page lists
# its program's options. A tree configured for /usr/local installs nothing
# of Debian's and names its own folders.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(tools/build-packages.sh)
build=$(echo "$build"/vantrel-*/build/release)

work=$(mktemp -d)
prefix="$work/prefix"
home="$work/home"
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -d "$build.aside" ] && mv "$build.aside" "$build"
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "installed tree: $*" >&2; exit 1; }

# Installing writes nothing into the build tree, where it would be root's
# after a `sudo cmake --install`; only CMake's own list of what it installed,
# whose writing touches the folder it is in, so folders are not compared.
snapshot() { find "$build" ! -type d ! -name install_manifest.txt -printf '%p %T@\n' | sort; }
snapshot >"$work/before"
cmake --install "$build" --prefix "$prefix" >/dev/null
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "installing wrote the files above into the build tree"
mv "$build" "$build.aside"

tools="$prefix/libexec/vantrel"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build.aside/CMakeCache.txt")
for file in bin/vantrel bin/vantrel-service libexec/vantrel/defaults libexec/vantrel/killall \
    "$libdir/vantrel/libvantrel_sound.so" share/applications/vantrel.desktop \
    share/metainfo/app.vantrel.Vantrel.metainfo.xml share/icons/hicolor/scalable/apps/vantrel.svg \
    share/icons/hicolor/48x48/apps/vantrel.png lib/systemd/system/vantrel-service.service \
    lib/systemd/system/vantrel-service@.service etc/default/vantrel-service \
    share/man/man1/vantrel.1 share/man/man1/vantrel-service.1 share/doc/vantrel-service/README.md; do
    [ -f "$prefix/$file" ] || fail "$file is missing"
done
if grep -rlF "${build%/build/release}" "$prefix"; then
    fail "the files above name the build tree"
fi
# What only a Debian package holds comes from debian/.
if find "$prefix" -path '*/lintian/*' -o -name 'changelog.Debian*' -o -name copyright | grep .; then
    fail "the Debian files above were installed"
fi

# Each manual page lists the options its program's --help does.
help_options() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$1" --help | grep -E '^ +-' |
        sed -E 's/^ +//; s/  .*//; s/ <[^>]*>//g' | tr ',' '\n' | tr -d ' ' | sort -u
}
man_options() {
    awk 'previous == ".TP" { print } { previous = $0 }' "$1" | sed 's/\\-/-/g; s/\\f[BIRP]//g' |
        grep -oE '(^|[ "])--?[a-zA-Z][a-zA-Z-]*' | tr -d ' "' | sort -u
}
for program in vantrel vantrel-service; do
    diff <(help_options "$prefix/bin/$program") \
        <(man_options "$prefix/share/man/man1/$program.1") >&2 ||
        fail "$program(1) lists other options than $program --help (< --help, > the manual page)"
done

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
[ "$version" = "vantrel $(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build.aside/CMakeCache.txt")" ] ||
    fail "vantrel --version printed \"$version\""
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$prefix/bin/vantrel" --help | grep -q -- --version ||
    fail "vantrel --help did not list its options without a display"
# Configured for /usr/local, as the README shows: the manual page and the
# units name that prefix's settings file, and nothing of Debian's is installed.
cmake -S . -B "$work/local" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr/local >/dev/null
for file in packaging/man/vantrel-service.1 service/vantrel-service.service service/vantrel-service@.service; do
    sed 's/\\-/-/g' "$work/local/$file" >"$work/text"
    grep -q '/usr/local/etc/default/vantrel-service' "$work/text" ||
        fail "$file names no /usr/local/etc/default/vantrel-service"
    if grep -n '[^l]/etc/default' "$work/text"; then
        fail "$file names the settings file outside /usr/local, above"
    fi
done
if grep -rlE 'lintian|changelog\.Debian|copyright' --include=cmake_install.cmake "$work/local"; then
    fail "the install scripts above install Debian's files"
fi
echo "installed tree: ok"

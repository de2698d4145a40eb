#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from a
# copy of the project's files in build/deb/vantrel-VERSION (what a clone
# holds, with uncommitted changes), so that the results stay in build/deb
# rather than beside the work tree. The copy's build/release is the one
# release build: tools/test-installed.sh checks it. The upstream tarball is
# made from the same files. The build runs the tests unless DEB_BUILD_OPTIONS
# holds nocheck. A second call with nothing changed builds nothing.
# With --again, builds the binary packages once more from the copy the last
# build made, over the first ones (log in build/deb/again.log).
# Prints the folder of the results.
set -euo pipefail
cd "$(dirname "$0")/.."

# debhelper gives the build a home of its own, where ccache would start an
# empty cache each time: the build keeps the caller's cache, so that a second
# build of unchanged sources compiles nothing. Only where the cache is and
# its size are kept, not the caller's other settings (base_dir would make the
# compiler write other paths into the objects).
keep_compiler_cache() {
    command -v ccache >/dev/null || return 0
    CCACHE_DIR=$(ccache -k cache_dir)
    CCACHE_MAXSIZE=$(ccache -k max_size)
    export CCACHE_DIR CCACHE_MAXSIZE
}

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
out=build/deb
tree="$out/vantrel-$upstream"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
keep_compiler_cache

if [ "${1:-}" = --again ]; then
    [ -d "$tree/debian" ] || { echo "packages: nothing was built to build again" >&2; exit 1; }
    (cd "$tree" && dpkg-buildpackage -us -uc -b) >"$out/again.log" 2>&1 || {
        tail -n 40 "$out/again.log" >&2
        echo "packages: the second dpkg-buildpackage failed; the whole log is $out/again.log" >&2
        exit 1
    }
    echo "$PWD/$out"
    exit 0
fi

case " $DEB_BUILD_OPTIONS ${DEB_BUILD_PROFILES:-} " in
*" nocheck "*) tests=unchecked ;;
*) tests=checked ;;
esac
files=$(mktemp)
trap 'rm -f "$files"' EXIT
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
done >"$files"
sources=$(xargs -0 sha256sum <"$files" | sha256sum | cut -d' ' -f1)
# The compiler's flags as the caller's environment leaves them (CI's build
# has no debug information).
stamp="$sources ${VANTREL_WERROR:-OFF} $tests $(dpkg-buildflags --get CXXFLAGS)"
built=$(cat "$out/built" 2>/dev/null || true)
if [ "$built" = "$stamp" ] && [ -d "$tree/build/release" ]; then
    echo "$PWD/$out"
    exit 0
fi

# The copy keeps each file's time, so that an unchanged file is not built again.
mkdir -p "$tree"
find "$tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
tar --null -T "$files" -cf - | tar -C "$tree" -xpf -
rm -f "$out"/*.orig.tar.* "$out"/*.debian.tar.* "$out"/*.dsc "$out"/*.deb "$out"/*.ddeb \
    "$out"/*.changes "$out"/*.buildinfo "$out/built"

epoch=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)
tar -C "$out" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --exclude="vantrel-$upstream/debian" --exclude="vantrel-$upstream/build" \
    -cf - "vantrel-$upstream" | xz -6 -T1 >"$out/vantrel_$upstream.orig.tar.xz"

# The upstream tarball goes with this source package, the first: the earlier
# releases were binary packages alone.
(cd "$tree" && dpkg-buildpackage -us -uc -sa) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "packages: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
echo "$stamp" >"$out/built"
echo "$PWD/$out"

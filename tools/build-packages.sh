#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from a
# copy of the project's files in build/deb/vantrel-VERSION (what a clone
# holds, with uncommitted changes), so that the results stay in build/deb
# rather than beside the work tree. The copy's build/release is the one
# release build: tools/test-installed.sh checks it. The upstream tarball is
# made from the same files. A second call with nothing changed builds nothing.
# Prints the folder of the results.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
out=build/deb
tree="$out/vantrel-$upstream"

files=$(mktemp)
trap 'rm -f "$files"' EXIT
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [ -e "$file" ] && printf '%s\0' "$file"
done >"$files"
sources=$(xargs -0 sha256sum <"$files" | sha256sum | cut -d' ' -f1)
built=$(cat "$out/built" 2>/dev/null || true)
if [ "$built" = "$sources ${VANTREL_WERROR:-OFF}" ] && [ -d "$tree/build/release" ]; then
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

export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
(cd "$tree" && dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "packages: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
echo "$sources ${VANTREL_WERROR:-OFF}" >"$out/built"
echo "$PWD/$out"

#!/usr/bin/env bash
# Builds the Debian source package (tools/build-packages.sh's) in a clean
# Debian 12 chroot, from the mirror this machine's apt uses: debootstrap
# bookworm (kept in build/chroot for later runs), the control file's
# build-dependencies, dpkg-buildpackage, and lintian on the results there.
# Not part of CI: it takes a while and a network. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

root="$PWD/build/chroot"
mirror=$(apt-get indextargets --format '$(SITE)' 'Release: bookworm' 'Label: Debian' 2>/dev/null | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
# The source package given, or the one tools/build-packages.sh makes.
if [ $# -gt 0 ]; then
    dsc=$(realpath "$1")
else
    dsc=$(echo "$(tools/build-packages.sh)"/vantrel_*.dsc)
fi

if [ ! -x "$root/usr/bin/dpkg-buildpackage" ]; then
    rm -rf "$root"
    debootstrap --variant=buildd bookworm "$root" "$mirror"
fi
mounts=()
cleanup() {
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
    mounts+=("$root/$fs")
done

rm -rf "$root/build" && mkdir -p "$root/build"
dcmd cp "$dsc" "$root/build/"
chroot "$root" /bin/sh -euc "
    export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
    cd /build
    dpkg-source -x $(basename "$dsc") source
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends devscripts equivs lintian >/dev/null
    mk-build-deps -i -r -t 'apt-get -y -qq --no-install-recommends' source/debian/control >/dev/null
    (cd source && DEB_BUILD_OPTIONS=parallel=${JOBS:-3} dpkg-buildpackage -us -uc) >build.log 2>&1 || { tail -n 40 build.log; exit 1; }
    lintian --fail-on error,warning --pedantic --info *.changes
    ls -l *.deb
"
echo "chroot build: ok ($root/build)"

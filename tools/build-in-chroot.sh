#!/usr/bin/env bash
# Builds the source package that tools/build-packages.sh made in a clean
# Debian 12 chroot, from the mirror this machine's apt uses: debootstrap
# bookworm (kept in build/chroot for later runs), the control file's
# build-dependencies, dpkg-buildpackage, and lintian on the results there.
# Not part of CI: it takes a while and a network. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

root="$PWD/build/chroot"
mirror=$(apt-get indextargets --format '$(SITE)' 'Release: bookworm' 'Label: Debian' 2>/dev/null | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
out=$(tools/build-packages.sh)
dsc=$(echo "$out"/vantrel_*.dsc)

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
cp "$dsc" "$out"/vantrel_*.orig.tar.xz "$out"/vantrel_*.debian.tar.xz "$root/build/"
chroot "$root" /bin/sh -euc "
    export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
    cd /build
    dpkg-source -x $(basename "$dsc") source
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends devscripts equivs lintian >/dev/null
    (cd source && mk-build-deps -i -r -t 'apt-get install -y -qq --no-install-recommends' debian/control >/dev/null)
    (cd source && DEB_BUILD_OPTIONS=parallel=${JOBS:-3} dpkg-buildpackage -us -uc) >build.log 2>&1 || { tail -n 40 build.log; exit 1; }
    lintian --fail-on error,warning --pedantic --info *.changes
    ls -l *.deb
"
echo "chroot build: ok ($root/build)"

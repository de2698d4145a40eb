#!/usr/bin/env bash
# Builds the Debian source package (tools/build-packages.sh's, or the .dsc
# given) in a clean Debian 12 chroot, from the mirror this machine's apt
# uses: a copy of a debootstrapped bookworm (kept in build/chroot/base for
# later runs) that gets the control file's build-dependencies alone, then
# dpkg-buildpackage as a user of its own, without fakeroot, with the tests
# unless DEB_BUILD_OPTIONS holds nocheck; lintian comes only after the build,
# so that it cannot stand in for a missing build-dependency. Not part of CI:
# it takes a while and a network. Needs root and debootstrap.
set -euo pipefail
cd "$(dirname "$0")/.."

chroots="$(pwd -P)/build/chroot"
base="$chroots/base"
root="$chroots/root"
mirror=$(apt-get indextargets --format '$(SITE)' 'Release: bookworm' 'Label: Debian' 2>/dev/null | head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
command -v debootstrap >/dev/null || { echo "chroot build: needs debootstrap" >&2; exit 1; }

# A run killed before its clean-up leaves /proc, /dev and /sys mounted in the
# chroot, where rm -rf would go on into the machine's own: whatever is
# mounted below build/chroot is unmounted first, and nothing is deleted while
# a mount stays.
mounted() { findmnt -rn -o TARGET | awk -v top="$chroots/" 'index($0, top) == 1' | sort -r; }
unmount_all() {
    local target
    while IFS= read -r target; do
        [ -n "$target" ] && { umount "$target" || umount --lazy "$target"; }
    done < <(mounted)
    if [ -n "$(mounted)" ]; then
        echo "chroot build: still mounted below $chroots, where nothing is deleted:" >&2
        mounted >&2
        exit 1
    fi
}
trap unmount_all EXIT
unmount_all

# The source package given, or the one tools/build-packages.sh makes.
if [ $# -gt 0 ]; then
    dsc=$(realpath "$1")
else
    dsc=$(echo "$(tools/build-packages.sh)"/vantrel_*.dsc)
fi

if [ ! -x "$base/usr/bin/dpkg-buildpackage" ]; then
    rm -rf --one-file-system "$base"
    debootstrap --variant=buildd bookworm "$base" "$mirror"
fi
rm -rf --one-file-system "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for fs in proc sys dev dev/pts; do
    mount --bind "/$fs" "$root/$fs"
done

mkdir -p "$root/build"
dcmd cp "$dsc" "$root/build/"
chroot "$root" /bin/sh -euc "
    export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
    useradd --create-home builder
    chown -R builder: /build
    cd /build
    runuser -u builder -- dpkg-source -x $(basename "$dsc") source >/dev/null
    apt-get update -qq
    apt-get build-dep -y -qq --no-install-recommends ./source >/dev/null
    runuser -u builder -- env DEB_BUILD_OPTIONS='parallel=${JOBS:-3} ${DEB_BUILD_OPTIONS:-}' \
        sh -c 'cd source && dpkg-buildpackage -us -uc' >build.log 2>&1 || { tail -n 40 build.log; exit 1; }
    grep -E '^[0-9]+% tests passed' build.log || true
    apt-get install -y -qq --no-install-recommends lintian >/dev/null
    lintian --fail-on error,warning,pedantic --pedantic --info *.changes
    ls -l *.deb
"
echo "chroot build: ok ($root/build)"

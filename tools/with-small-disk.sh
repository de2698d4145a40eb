#!/usr/bin/env bash
# Runs a command beside a file system of its own, 256 KiB of memory mounted
# in a mount namespace that only the command sees, so that a test can fill
# it: VANTREL_SMALL_DISK names its folder. Needs no privilege where user
# namespaces are allowed, as on Debian; where they are not (a chroot, as a
# package is built in), it exits with 77, which the tests take for skipped.
#
#   tools/with-small-disk.sh COMMAND [ARGUMENT...]
set -euo pipefail

if [[ -z "${VANTREL_SMALL_DISK:-}" ]]; then
    if ! unshare --map-root-user --mount true 2>/dev/null; then
        echo "$(basename "$0"): no user namespace can be made here; skipped" >&2
        exit 77
    fi
    folder=$(mktemp -d)
    trap 'rmdir "$folder"' EXIT
    status=0
    VANTREL_SMALL_DISK=$folder unshare --map-root-user --mount "$0" "$@" || status=$?
    exit "$status"
fi

mount -t tmpfs -o size=256k,mode=0755 vantrel-small-disk "$VANTREL_SMALL_DISK"
exec "$@"

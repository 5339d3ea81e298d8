#!/bin/sh
# Runs a command with TUNARA_SMALL_DISK naming a folder on a small tmpfs of its own, mounted in a
# private mount namespace, so that a test can fill a disk without touching any other. Exits with
# 77 (skipped) where no such namespace can be made.
#
# Usage: on_small_disk.sh COMMAND [ARGUMENTS...]
set -eu
if ! unshare -rm true 2>/dev/null; then
    echo "no private mount namespace (unshare -rm) for a small tmpfs: skipped"
    exit 77
fi
folder=$(mktemp -d)
status=0
unshare -rm sh -c 'mount -t tmpfs -o size=256k tmpfs "$0" && TUNARA_SMALL_DISK="$0" exec "$@"' \
    "$folder" "$@" || status=$?
rmdir "$folder"
exit "$status"

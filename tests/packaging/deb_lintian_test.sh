#!/usr/bin/env bash
# Builds the .deb and runs lintian on it, as a distribution's maintainer would before taking the
# package: an error or a warning fails; the informational tags that remain are printed.
# Usage: deb_lintian_test.sh CPACK CPACK_CONFIG WORK_BASE
# Each run works in its own new folder under WORK_BASE, removed at the end.
set -euo pipefail
cpack=$1 config=$2 base=$3

command -v lintian >/dev/null || { echo "lintian is not installed (scripts/install-dependencies.sh)"; exit 1; }
# Without man, lintian skips its rendering checks of the manual pages and passes them silently.
command -v man >/dev/null || { echo "man is not installed (scripts/install-dependencies.sh)"; exit 1; }

mkdir -p "$base"
work=$(mktemp -d "$base/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB -B "$work/out" --config "$config" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in $work/out"; exit 1; }

status=0
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[0]}" >"$work/lintian.log" 2>&1 ||
    status=$?
cat "$work/lintian.log"
if [ $status -ne 0 ]; then
    echo "lintian found errors or warnings (status $status)"
    exit 1
fi

#!/usr/bin/env bash
# Builds the .deb, checks its dependencies and contents, what a file manager does with a design
# file once it is installed, and starts the unpacked program headless: it must still be running
# its event loop when timeout stops it.
# Usage: deb_package_test.sh CPACK CPACK_CONFIG WORK_BASE [EMULATOR...]
# A cross build names its emulator (qemu): the program then starts under it, given more time.
# Each run works in its own new folder under WORK_BASE, removed at the end, so runs never
# share leftovers.
set -euo pipefail
cpack=$1 config=$2 base=$3
emulator=("${@:4}")
start_seconds=2
[ ${#emulator[@]} -eq 0 ] || start_seconds=15

mkdir -p "$base"
work=$(mktemp -d "$base/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB -B "$work/out" --config "$config" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }

debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in $work/out"; exit 1; }
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -Eq '(^|, )fonts-wine( |,|$)' <<<"$depends" || { echo "Depends lacks fonts-wine"; exit 1; }
grep -Eq '(^|, )libqt6[a-z]*6( |,|$)' <<<"$depends" || { echo "Depends lacks a Qt 6 library"; exit 1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
# The installed metainfo, desktop file and icons must agree with each other.
appstreamcli validate-tree --no-net "$root"

# What a file manager makes of a design file once the package is installed: its type, and the
# desktop entry that a double-click runs, with the file. Debian's own interpreter holds python3-gi.
tests=$(dirname "$0")/..
/usr/bin/python3 -B "$tests/packaging/file_association_check.py" "$root" "$work/association" \
    "$tests/windows/designs/varactor.tunara"

# One version throughout: the package's, the program's answer, the newest release of the
# metainfo and the newest changelog entry, whose day is also the release's.
version=$(dpkg-deb -f "$deb" Version)
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "${emulator[@]}" "$root/usr/bin/tunara" --version)
release=$(grep -o -m1 '<release version="[^"]*" date="[^"]*"' \
    "$root/usr/share/metainfo/io.github.tunara.Tunara.metainfo.xml")
zcat "$root/usr/share/doc/tunara/changelog.gz" >"$work/changelog"
entry_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
entry_day=$(date -u -d "@$(dpkg-parsechangelog -l "$work/changelog" -S Timestamp)" +%F)
echo "package $version; tunara --version: $answer; metainfo: $release; changelog: $entry_version of $entry_day"
[ "$answer" = "Tunara+ $version" ] || { echo "the program names another version"; exit 1; }
[ "$release" = "<release version=\"$version\" date=\"$entry_day\"" ] ||
    { echo "the metainfo's newest release is not the changelog's newest entry"; exit 1; }
[ "$entry_version" = "$version" ] || { echo "the newest changelog entry is for another version"; exit 1; }

status=0
QT_QPA_PLATFORM=offscreen timeout -s TERM "$start_seconds" "${emulator[@]}" "$root/usr/bin/tunara" \
    >"$work/run.log" 2>&1 ||
    status=$?
cat "$work/run.log"
if grep -q "Could not load the Qt platform plugin" "$work/run.log"; then
    echo "the unpacked program found no Qt platform plugin"
    exit 1
fi
if [ $status -ne 124 ]; then
    echo "the unpacked program ended with status $status before the timeout"
    exit 1
fi

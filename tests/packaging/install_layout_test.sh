#!/usr/bin/env bash
# Installs the build into a fresh folder and checks that every file lands where desktops look.
# Usage: install_layout_test.sh CMAKE BUILD_DIR WORK_BASE
# Each run works in its own new folder under WORK_BASE, removed at the end, so runs never
# share leftovers.
set -euo pipefail
cmake=$1 build=$2 base=$3

mkdir -p "$base"
work=$(mktemp -d "$base/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
"$cmake" --install "$build" --prefix "$stage" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }

failed=0
for file in \
    bin/tunara \
    share/applications/io.github.tunara.Tunara.desktop \
    share/metainfo/io.github.tunara.Tunara.metainfo.xml \
    share/mime/packages/io.github.tunara.Tunara.xml \
    share/icons/hicolor/scalable/apps/io.github.tunara.Tunara.svg \
    share/icons/hicolor/48x48/apps/io.github.tunara.Tunara.png \
    share/doc/tunara/copyright \
    share/doc/tunara/changelog.gz \
    share/man/man1/tunara.1.gz \
    share/man/ru/man1/tunara.1.gz; do
    if [ ! -f "$stage/$file" ]; then
        echo "missing: $file"
        failed=1
    fi
done
[ -x "$stage/bin/tunara" ] || { echo "bin/tunara is not executable"; failed=1; }

png=$stage/share/icons/hicolor/48x48/apps/io.github.tunara.Tunara.png
if [ -f "$png" ]; then
    kind=$(file -b "$png")
    case $kind in
        "PNG image data, 48 x 48, "*) ;;
        *) echo "the 48x48 icon is: $kind"; failed=1 ;;
    esac
fi
exit $failed

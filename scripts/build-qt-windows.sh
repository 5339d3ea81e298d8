#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source, once.
#
# The result lands in a cache folder outside the clone, named after Qt's version and a hash of
# everything that shapes the build (the Debian source version, the configure options, the
# toolchain and the changes made to the source), so a second run, or a fresh clone on the same
# machine, finds it and exits at once. Prints the folder (the Qt prefix) on its last line.
#
#   scripts/build-qt-windows.sh            # build when missing, print the prefix
#   scripts/build-qt-windows.sh --print    # print the prefix only, build nothing
#
# TUNARA_QT_WINDOWS_CACHE overrides the cache root (default: $XDG_CACHE_HOME/tunara).
# The system's apt sources are never changed: the source package comes through a private apt
# configuration in a temporary folder.
set -euo pipefail

cache_root=${TUNARA_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tunara}
jobs=$(nproc)

# What the program needs (Core, Gui, Widgets, PrintSupport, Test; the windows and offscreen
# platforms) and little more: everything cut here is a module, library, plugin or widget the
# program never uses, and each cut is that much less to compile. The direct2d feature itself
# stays: the windows platform plugin's DirectWrite code needs it. The print dialog needs the
# date editor, so the calendar stays; the print preview goes with the graphics view.
configure_options=(
    -xplatform win32-g++ -qt-host-path /usr -release -static -static-runtime
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-vulkan
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-libjpeg -no-gif -no-feature-direct2d1_1  # image formats and the Direct2D platform plugin
    -no-feature-graphicsview -no-feature-mdiarea -no-feature-dial -no-feature-lcdnumber
    -no-feature-keysequenceedit -no-feature-splashscreen -no-feature-wizard -no-feature-columnview
    -no-feature-undoview -no-feature-undogroup -no-feature-undostack -no-feature-undocommand
    -no-feature-fontdialog -no-feature-colordialog
)
# The compilers of the project's own toolchain. The cache key takes its settings without the
# comments and blank lines, so that rewording them rebuilds nothing.
toolchain_file="$(cd "$(dirname "$0")/.." && pwd)/cmake/toolchains/x86_64-w64-mingw32-compilers.cmake"
toolchain_text="$(grep -v -e '^#' -e '^$' "$toolchain_file")"$'\n'
# Changes to Debian's source, named so that a new one changes the hash.
source_changes="wintab headers from Wine's libwine-dev; no HarfBuzz subsetter; -O1"

packages=(
    cmake ninja-build perl dpkg-dev xz-utils
    g++-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
)

log() { echo "build-qt-windows: $*" >&2; }

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    log "installing ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2 ||
        { $sudo apt-get update -o DPkg::Lock::Timeout=600 >&2 &&
            $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
                -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2; }
}

# The host Qt's Debian version decides which source is built: moc, rcc and uic come from the
# host and must be of the same release. Before qt6-base-dev is installed, the version apt would
# install stands in, so that the source download need not wait for the installation.
host_qt_version() {
    dpkg-query -W -f='${Status} ${Version}\n' "qt6-base-dev:$(dpkg --print-architecture)" 2>/dev/null |
        sed -n 's/^install ok installed //p' | grep . ||
        apt-cache policy qt6-base-dev 2>/dev/null | sed -n 's/^ *Candidate: //p'
}

prefix_for() {
    local debian_version=$1 upstream hash
    upstream=${debian_version%%+*}
    upstream=${upstream%%-*}
    hash=$( {
        echo "$debian_version"
        printf '%s\n' "${configure_options[@]}"
        echo "$toolchain_text"
        echo "$source_changes"
    } | sha256sum | cut -c1-12)
    echo "$cache_root/qt-windows-$upstream-$hash"
}

if [ "${1:-}" = "--print" ]; then
    version=$(host_qt_version)
    prefix_for "$version"
    exit 0
fi

version=$(host_qt_version)
[ -n "$version" ] && [ "$version" != "(none)" ] || { log "apt knows no qt6-base-dev"; exit 1; }
prefix=$(prefix_for "$version")
# One build at a time per prefix: a second run (another clone's tests, say) waits for the first
# and then finds its result.
mkdir -p "$cache_root"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$prefix.work"  # source and build tree; kept until the install is complete, so a rerun resumes
mkdir -p "$work"
started=$(date +%s)

# A private apt configuration: the machine's own sources (whatever archive, mirror or proxy it
# names), each with deb-src added, and their own lists and cache. The system's files are read
# only.
private_sources() {
    local parts=$1 file
    local etc_apt
    etc_apt=$(apt-config shell etc_apt Dir::Etc/d | sed -n "s/^etc_apt='\(.*\)'$/\1/p")
    etc_apt=${etc_apt:-/etc/apt/}
    # One-line sources: each deb line once more as deb-src.
    for file in "$etc_apt"sources.list "$etc_apt"sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*\)$/deb \1\ndeb-src \1/p' "$file" \
            >"$parts/$(basename "$file")"
    done
    # deb822 sources: the types of every stanza widened by deb-src.
    for file in "$etc_apt"sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        sed 's/^Types:.*$/Types: deb deb-src/I' "$file" >"$parts/$(basename "$file")"
    done
}

fetch_sources() {
    local apt_dir="$work/apt"
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    : >"$apt_dir/sources.list"
    private_sources "$apt_dir/parts"
    apt_private=(
        -o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
        -o "Debug::NoLocking=1"
    )
    # A source of the machine's that has no Sources index (a vendor's binary-only archive)
    # makes update complain; what counts is whether the download below finds the package.
    apt-get "${apt_private[@]}" update >&2 || log "apt-get update reported errors; trying the download"
    (cd "$work" && apt-get "${apt_private[@]}" source --download-only "qt6-base=$version" >&2 &&
        apt-get "${apt_private[@]}" download libwine-dev >&2)
}

if [ ! -d "$work/src" ]; then
    log "fetching Debian's qt6-base $version source"
    ls "$work"/qt6-base_*.dsc >/dev/null 2>&1 && ls "$work"/libwine-dev_*.deb >/dev/null 2>&1 ||
        fetch_sources
    rm -rf "$work/src.partial"
    dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src.partial" >&2
    # Debian's tarball leaves out the wintab headers the windows platform plugin includes;
    # Wine's (LGPL) declare the same interface, given the naming macros of Wine's own headers.
    mkdir -p "$work/wine"
    dpkg-deb -x "$work"/libwine-dev_*.deb "$work/wine"
    wine_headers="$work/wine/usr/include/wine/wine/windows"
    wintab="$work/src.partial/src/3rdparty/wintab"
    mkdir -p "$wintab"
    cp "$wine_headers/pktdef.h" "$wintab/"
    cat - "$wine_headers/wintab.h" >"$wintab/wintab.h" <<'EOF'
/* Wine's wintab.h (LGPL), with the naming macros of Wine's own headers that it relies on. */
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(name) name##W
# else
#  define WINELIB_NAME_AW(name) name##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
EOF
    # HarfBuzz's font subsetter is compiled with the rest of it, but nothing in Qt calls it; its
    # files are among the slowest of the whole build.
    sed -i '/src\/hb-subset[-a-z0-9]*\.cc/d' "$work/src.partial/src/3rdparty/harfbuzz-ng/CMakeLists.txt"
    # -O1 instead of -O2 (and -O3 for Qt Gui): compiled a tenth faster, and a calculator's
    # windows draw no faster for the difference.
    sed -i 's/set(QT_CFLAGS_OPTIMIZE\(_FULL\)\{0,1\} "-O[23]")/set(QT_CFLAGS_OPTIMIZE\1 "-O1")/' \
        "$work/src.partial/cmake/QtCompilerOptimization.cmake"
    mv "$work/src.partial" "$work/src"
fi

install_missing "${packages[@]}"
[ "$(host_qt_version)" = "$version" ] ||
    { log "the host Qt is $(host_qt_version), not $version as expected: run again"; exit 1; }

# A copy beside the build tree: a build resumed from another clone must not depend on this one.
printf '%s' "$toolchain_text" >"$work/toolchain.cmake"
if [ ! -f "$work/build/build.ninja" ]; then
    log "configuring"
    rm -rf "$work/build"
    mkdir -p "$work/build"
    (cd "$work/build" && nice -n 10 "$work/src/configure" -prefix "$prefix" "${configure_options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2)
fi

log "building with $jobs jobs"
nice -n 10 cmake --build "$work/build" --parallel "$jobs" >&2
rm -rf "$prefix"
cmake --install "$work/build" >&2

# The licences of Qt and of the third-party code compiled into it, for the packages.
licences="$prefix/licenses"
mkdir -p "$licences/3rdparty"
cp "$work"/src/LICENSE.* "$licences/" 2>/dev/null || true
cp "$work"/src/LICENSES/* "$licences/" 2>/dev/null || true
(cd "$work/src/src/3rdparty" && for dir in */; do
    dir=${dir%/}
    find "$dir" -maxdepth 2 -type f \( -iname 'LICENSE*' -o -iname 'LICENCE*' -o -iname 'COPYING*' \
        -o -iname 'FTL.TXT' -o -iname 'qt_attribution.json' \) -print0 |
        while IFS= read -r -d '' file; do
            mkdir -p "$licences/3rdparty/$(dirname "$file")"
            cp "$file" "$licences/3rdparty/$file"
        done
done)
# zlib states its licence in its header only.
[ -f "$licences/3rdparty/zlib/LICENSE" ] ||
    { mkdir -p "$licences/3rdparty/zlib" && sed -n '/Copyright (C)/,/\*\//p' \
        "$work/src/src/3rdparty/zlib/src/zlib.h" >"$licences/3rdparty/zlib/LICENSE"; }

seconds=$(($(date +%s) - started))
echo "$version $seconds" >"$prefix/.complete"
log "done in $((seconds / 60)) min $((seconds % 60)) s"
rm -rf "$work"
echo "$prefix"

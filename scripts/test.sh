#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what is missing): once as released, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, once with the software 80-bit backend,
# and the number core's fuzz targets built with clang (a short run of each); then the cross
# builds, and the Windows program against a static Qt built once (scripts/build-qt-windows.sh;
# about an hour on two cores the first time, beside the other presets; kept outside the clone
# for later runs).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
# Qt for Windows is built meanwhile, when the cache outside the clone has none: the tests below
# leave the processors idle often enough. A run that stops early stops it too; the next run
# resumes where it stopped.
mkdir -p build
setsid -w scripts/build-qt-windows.sh >build/qt-windows.log 2>&1 &
qt_windows_build=$!
trap 'kill -- -"$qt_windows_build" 2>/dev/null || true' EXIT
for preset in default sanitize software fuzz; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
# Cross builds: the core on Windows under wine (x87 and software backends), and the arm64
# program with its core, window and package tests under qemu.
for preset in mingw arm64; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
# The Windows program, its window tests, a smoke test and its packages under wine.
echo "== windows =="
wait "$qt_windows_build" || { tail -n 40 build/qt-windows.log; exit 1; }
TUNARA_QT_WINDOWS=$(tail -n 1 build/qt-windows.log)
export TUNARA_QT_WINDOWS
cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows
